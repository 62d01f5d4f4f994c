#include "lines/tables.h"

namespace talmora::lines {

CharacterLines zhongliLines() {
    return {"10000030", {}, {}, {}};
}

}  // namespace talmora::lines
