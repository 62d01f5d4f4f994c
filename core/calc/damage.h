#pragma once

// The damage of one hit: a damage line's terms against the enemy of the calculation
// state, as its non-crit, crit or expectation value.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace talmora {

class KeyedTable;

// One term of a damage line: ratio percent of a total stat ("allatk", "alldef",
// "allHP", "allEM"), or a flat amount ("fix"). Any other type counts for nothing.
struct BaseSectionItem {
  double ratio = 0.0;
  std::string type;

  BaseSectionItem() = default;
  BaseSectionItem(double ratio, std::string type) : ratio(ratio), type(std::move(type)) {}
};

// The optional parameters of calcDMG.
struct DamageOptions {
  double alonebonusCD = 0.0;          // crit DMG percent added for this line
  double alonebonusCR = 0.0;          // crit rate percent added for this line ("exp" only)
  std::string_view bonusstring = {};  // analysis word: atk10, atk58, hp10, hp58, em100,
                                      // em23, cd10, cd78, cr10, cr39, dmg10; "" for none
  double ignoreDef = 0.0;             // percent of the enemy's DEF this hit ignores
  bool ignorereaction = false;        // no Aggravate or Spread flat damage
};

// The damage of one hit. element: "pyro", "hydro", "electro", "cryo", "anemo", "geo",
// "dendro" or "physical" (anything else deals 0). attackKind: "normal", "charged",
// "plunge", "skill" or "burst" (anything else has no kind bonus). mode: "nc", "c" or
// "exp" (anything else gives the non-crit value). Reads the results of the last stat
// engine run; writes nothing. Not rounded.
double calcDMG(std::span<const BaseSectionItem> sections, std::span<const double> extraBonuses,
               std::string_view element, std::string_view attackKind, std::string_view mode,
               const DamageOptions& options = {});

// The non-crit, expectation and crit values of one hit.
struct DamageTriplet {
  double nonCrit = 0.0;
  double exp = 0.0;
  double crit = 0.0;
};

// calcDMG in the three modes.
DamageTriplet calcDMGTriplet(std::span<const BaseSectionItem> sections, std::span<const double> extraBonuses,
                             std::string_view element, std::string_view attackKind, const DamageOptions& options = {});

// The crit factor of the expectation: 1 + critDmg / 100 × rate / 100, with the rate
// limited to 0..100.
double expectationFactor(double critDmg, double critRate);

// The denominator of the enemy DEF factor, (1 − debuff/100)(enemyLevel + 100)
// (1 − ignoreDef/100) + 100 + level, with each reduction counted as at most 100 %.
double defenceDenominator(std::int64_t level, std::int64_t enemyLevel, std::int64_t defenceDebuff,
                          double ignoreDef = 0.0);

// The enemy DEF factor (level + 100) / ((1 − debuff/100)(enemyLevel + 100)(1 − ignoreDef/100)
// + 100 + level). A reduction (debuff or ignoreDef) above 100 % counts as 100 %, so the
// factor stays finite and non-negative; a denominator that still is not positive (a level
// at or below −100) gives 0.
double defenceFactor(std::int64_t level, std::int64_t enemyLevel, std::int64_t defenceDebuff, double ignoreDef = 0.0);

}  // namespace talmora
