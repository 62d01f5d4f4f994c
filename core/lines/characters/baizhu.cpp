#include "lines/tables.h"

namespace talmora::lines {

CharacterLines baizhuLines() {
    return {"10000082", {}, {}, {}};
}

}  // namespace talmora::lines
