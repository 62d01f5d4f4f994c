#pragma once

namespace talmora {

// Recomputes every derived value from the calculation state and the top-level values.
void buildcalc();

}  // namespace talmora
