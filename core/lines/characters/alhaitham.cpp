#include "lines/tables.h"

namespace talmora::lines {

CharacterLines alhaithamLines() {
    return {"10000078", {}, {}, {}};
}

}  // namespace talmora::lines
