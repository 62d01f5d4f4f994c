#include "lines/tables.h"

namespace talmora::lines {

CharacterLines xiaoLines() {
    return {"10000026", {}, {}, {}};
}

}  // namespace talmora::lines
