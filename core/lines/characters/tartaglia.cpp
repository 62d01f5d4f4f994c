#include "lines/tables.h"

namespace talmora::lines {

CharacterLines tartagliaLines() {
    return {"10000033", {}, {}, {}};
}

}  // namespace talmora::lines
