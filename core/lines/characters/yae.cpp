#include "lines/tables.h"

namespace talmora::lines {

CharacterLines yaeLines() {
    return {"10000058", {}, {}, {}};
}

}  // namespace talmora::lines
