#include "lines/tables.h"

namespace talmora::lines {

CharacterLines noelleLines() {
    return {"10000034", {}, {}, {}};
}

}  // namespace talmora::lines
