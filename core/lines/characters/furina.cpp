#include "lines/tables.h"

namespace talmora::lines {

CharacterLines furinaLines() {
    return {"10000089", {}, {}, {}};
}

}  // namespace talmora::lines
