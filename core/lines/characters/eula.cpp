#include "lines/tables.h"

namespace talmora::lines {

CharacterLines eulaLines() {
    return {"10000051", {}, {}, {}};
}

}  // namespace talmora::lines
