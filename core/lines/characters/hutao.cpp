#include "lines/tables.h"

namespace talmora::lines {

CharacterLines hutaoLines() {
    return {"10000046", {}, {}, {}};
}

}  // namespace talmora::lines
