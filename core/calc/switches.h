#pragma once

// Starting values of the set-effect and weapon-passive switches after a new choice.
// Neither operation notifies or runs the stat engine; callers recalculate afterwards.

#include <string>

namespace talmora {

// Stores setKey as the last key of slot "A" or "B" (any other slot word stores
// nothing), then derives every set's 2-piece and 4-piece switches from both keys.
void artifactstatcontrol(const std::string& slot, const std::string& setKey);

// Switches the passives of GlobalState::weaponSelect on with their default stacks
// and those of every other listed weapon off.
void weaponstatcontrol();

}  // namespace talmora
