#include "lines/tables.h"

namespace talmora::lines {

CharacterLines ayatoLines() {
    return {"10000066", {}, {}, {}};
}

}  // namespace talmora::lines
