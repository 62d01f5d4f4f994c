#include "lines/tables.h"

namespace talmora::lines {

CharacterLines wandererLines() {
    return {"10000075", {}, {}, {}};
}

}  // namespace talmora::lines
