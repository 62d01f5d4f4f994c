#include "lines/tables.h"

namespace talmora::lines {

CharacterLines ittoLines() {
    return {"10000057", {}, {}, {}};
}

}  // namespace talmora::lines
