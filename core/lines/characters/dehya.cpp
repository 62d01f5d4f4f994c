#include "lines/tables.h"

namespace talmora::lines {

CharacterLines dehyaLines() {
    return {"10000079", {}, {}, {}};
}

}  // namespace talmora::lines
