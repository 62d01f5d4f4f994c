#include "calc/buildcalc.h"

namespace talmora {

void buildcalc() {}

}  // namespace talmora
