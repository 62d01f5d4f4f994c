#include "lines/tables.h"

namespace talmora::lines {

CharacterLines xingqiuLines() {
    return {"10000025", {}, {}, {}};
}

}  // namespace talmora::lines
