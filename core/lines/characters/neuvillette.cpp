#include "lines/tables.h"

namespace talmora::lines {

CharacterLines neuvilletteLines() {
    return {"10000087", {}, {}, {}};
}

}  // namespace talmora::lines
