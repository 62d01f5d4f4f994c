#include "lines/tables.h"

namespace talmora::lines {

CharacterLines nilouLines() {
    return {"10000070", {}, {}, {}};
}

}  // namespace talmora::lines
