#pragma once

// Section 6 of the stat engine: the extra values of five characters and the damage
// triplets of the weapon procs that strike as a separate physical hit.

#include <cstdint>
#include <string_view>

#include "calc/damage.h"

namespace talmora {

// What a proc triplet reads besides its percent of ATK.
struct ProcInputs {
  double totalAtk = 0.0;
  double totalCritRate = 0.0;
  double totalCritDmg = 0.0;
  double bonusFactor = 1.0;  // 1 + physical DMG bonus / 100 + all DMG bonus / 100
  std::int64_t level = 0;
  std::int64_t enemyLevel = 0;
  std::int64_t defenceDebuff = 0;  // enemy DEF reduction in percent
  double resMultiplier = 0.0;      // physical RES multiplier
};

// One proc dealing `percent` % of ATK as a physical hit: A = ATK × percent / 100,
// crit = A(1 + CD/100)·B·N/M·R, non-crit = A·B·N/M·R, expectation = non-crit × (1 +
// CD/100 × CR/100) with CR limited to 0..100. N = level + 100 and M the DEF denominator
// (a reduction above 100 % counts as 100 %); a denominator that is not positive gives 0.
DamageTriplet procTriplet(const ProcInputs& in, double percent);

// Writes the character extra values of the current character and the proc triplets.
// weaponId is the catalogue id of the selected weapon; the procs of another weapon
// keep their last values.
void applyProcHits(std::string_view weaponId);

// The same with GlobalState's selected weapon (an old short name counts as its id).
void applyProcHits();

}  // namespace talmora
