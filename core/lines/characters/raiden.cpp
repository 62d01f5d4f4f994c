#include "lines/tables.h"

namespace talmora::lines {

CharacterLines raidenLines() {
    return {"10000052", {}, {}, {}};
}

}  // namespace talmora::lines
