#include "lines/tables.h"

namespace talmora::lines {

CharacterLines keqingLines() {
    return {"10000042", {}, {}, {}};
}

}  // namespace talmora::lines
