#include "lines/tables.h"

namespace talmora::lines {

CharacterLines cynoLines() {
    return {"10000071", {}, {}, {}};
}

}  // namespace talmora::lines
