#include "lines/tables.h"

namespace talmora::lines {

CharacterLines nahidaLines() {
    return {"10000073", {}, {}, {}};
}

}  // namespace talmora::lines
