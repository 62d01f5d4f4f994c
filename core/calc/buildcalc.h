#pragma once

namespace talmora {

// Recomputes every derived value from the calculation state and the top-level values.
// Runs its six sections in order, each whole; a failing section is logged and the run
// goes on, so nothing escapes to the caller.
void buildcalc() noexcept;

}  // namespace talmora
