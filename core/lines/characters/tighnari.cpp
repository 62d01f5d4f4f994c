#include "lines/tables.h"

namespace talmora::lines {

CharacterLines tighnariLines() {
    return {"10000069", {}, {}, {}};
}

}  // namespace talmora::lines
