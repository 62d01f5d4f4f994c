#include "lines/tables.h"

namespace talmora::lines {

CharacterLines wriothesleyLines() {
    return {"10000086", {}, {}, {}};
}

}  // namespace talmora::lines
