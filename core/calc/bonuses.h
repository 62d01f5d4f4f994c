#pragma once

// Crit damage, shield strength, healing, damage bonuses by attack kind and by element,
// and the enemy RES multipliers.

#include <cstdint>

namespace talmora {

struct StatInputs;
struct Values;

// Damage factor of an enemy RES in percent.
double resMultiplier(std::int64_t res);

// Steps 12 to 18 on given inputs; reads the stat totals already in v.
void computeBonuses(const StatInputs& in, Values& v);

// Section 3 of buildcalc: computeBonuses(gatherStatInputs(), vals()).
void applyBonuses();

}  // namespace talmora
