#include "lines/tables.h"

namespace talmora::lines {

CharacterLines fischlLines() {
    return {"10000031", {}, {}, {}};
}

}  // namespace talmora::lines
