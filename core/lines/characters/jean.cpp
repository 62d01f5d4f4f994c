#include "lines/tables.h"

namespace talmora::lines {

CharacterLines jeanLines() {
    return {"10000003", {}, {}, {}};
}

}  // namespace talmora::lines
