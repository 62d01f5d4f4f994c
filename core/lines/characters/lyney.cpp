#include "lines/tables.h"

namespace talmora::lines {

CharacterLines lyneyLines() {
    return {"10000084", {}, {}, {}};
}

}  // namespace talmora::lines
