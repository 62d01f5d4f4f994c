#include "lines/tables.h"

namespace talmora::lines {

CharacterLines yelanLines() {
    return {"10000060", {}, {}, {}};
}

}  // namespace talmora::lines
