#pragma once

// A copy of the calculation state that the damage formula and the line rules read: every
// top-level value and GlobalState's own fields (as state_fields.inc declares them). It
// stays as it was taken while the live state moves on, so a panel can evaluate it later
// or change a copy of it to compare. It holds no listeners and no artifact slots.

#include <string>

#include "calc/global_state.h"
#include "calc/variables.h"

namespace talmora {

struct Snapshot : StateFields {
  Values values;
  // The current character's weapon type key ("" when the catalogue lacks the character).
  std::string weaponType;
};

// The state as it is now: vals() and the fields of `gs`.
Snapshot captureSnapshot(const GlobalState& gs);

}  // namespace talmora
