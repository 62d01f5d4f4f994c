#pragma once

// Section 5 of the stat engine: the elemental-mastery factors, the reaction bonuses,
// the transformative reaction damage and the Aggravate and Spread flat additions.

#include <cstdint>

namespace talmora {

// Amplifying (Vaporize, Melt) factor: 25·EM / (9·EM + 12600).
double amplifyingEmFactor(std::int64_t em);
// Transformative factor: 16·EM / (EM + 2000).
double transformativeEmFactor(std::int64_t em);
// Quicken (Aggravate, Spread) factor: 5·EM / (EM + 1200).
double quickenEmFactor(std::int64_t em);

// Writes the reaction results into the top-level values from the totals and RES
// multipliers of this run, GlobalState's character level and the reaction switches.
void applyReactions();

}  // namespace talmora
