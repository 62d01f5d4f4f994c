#include "lines/tables.h"

namespace talmora::lines {

CharacterLines kokomiLines() {
    return {"10000054", {}, {}, {}};
}

}  // namespace talmora::lines
