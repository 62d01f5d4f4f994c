#include "lines/tables.h"

namespace talmora::lines {

CharacterLines xianglingLines() {
    return {"10000023", {}, {}, {}};
}

}  // namespace talmora::lines
