#pragma once

// The damage of one hit: a damage line's terms against the enemy of a calculation
// context (the live state or a snapshot), as its non-crit, crit or expectation value.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calc/variables.h"

namespace talmora {

struct Snapshot;

// One term of a damage line: ratio percent of a total stat ("allatk", "alldef",
// "allHP", "allEM"), or a flat amount ("fix"). Any other type counts for nothing.
struct BaseSectionItem {
  double ratio = 0.0;
  std::string type;

  BaseSectionItem() = default;
  BaseSectionItem(double ratio, std::string type) : ratio(ratio), type(std::move(type)) {}
};

// The element of a hit; none deals no damage.
enum class Element : unsigned char { cryo, pyro, hydro, electro, anemo, geo, dendro, physical, none };
// The attack kind of a hit; other has no kind bonus.
enum class AttackKind : unsigned char { normal, charged, plunge, skill, burst, other };
// Which value of a hit: without crit, as a crit, or the expectation.
enum class DamageMode : unsigned char { nonCrit, crit, exp };

// The word of an element ("cryo", ..., "physical"; "" for none) and back (none for any
// other word).
std::string_view elementKey(Element e);
Element elementFromKey(std::string_view key);
// The word of an attack kind ("normal", ..., "burst", "other") and back (other for any
// other word).
std::string_view attackKindKey(AttackKind k);
AttackKind attackKindFromKey(std::string_view key);
// "nc", "c" or "exp" and back (nonCrit for any other word).
std::string_view damageModeKey(DamageMode m);
DamageMode damageModeFromKey(std::string_view key);

// What the formula reads: the top-level values (results of a stat engine run) and four
// fields of the calculation state. A view: the values and the weapon text must outlive it.
struct DamageContext {
  const Values& v;
  Int level = 0;
  Int enemyLevel = 0;
  std::string_view weaponSelect;
  Int weaponRef = 0;

  DamageContext(const Values& values, Int level, Int enemyLevel, std::string_view weaponSelect, Int weaponRef)
      : v(values), level(level), enemyLevel(enemyLevel), weaponSelect(weaponSelect), weaponRef(weaponRef) {}
  // The values and fields of a snapshot.
  DamageContext(const Snapshot& s);  // NOLINT: a snapshot is evaluated as it is
};

// The context of the live state: vals() and GlobalState::instance().
DamageContext liveDamageContext();

// The optional parameters of calcDMG.
struct DamageOptions {
  double alonebonusCD = 0.0;          // crit DMG percent added for this line
  double alonebonusCR = 0.0;          // crit rate percent added for this line ("exp" only)
  std::string_view bonusstring = {};  // analysis word: atk10, atk58, hp10, hp58, em100,
                                      // em23, cd10, cd78, cr10, cr39, dmg10; "" for none
  double ignoreDef = 0.0;             // percent of the enemy's DEF this hit ignores
  bool ignorereaction = false;        // no Aggravate or Spread flat damage
};

// The damage of one hit in the given context. Reads the results of a stat engine run
// through the context; writes nothing. Not rounded.
double calcDMG(const DamageContext& ctx, std::span<const BaseSectionItem> sections,
               std::span<const double> extraBonuses, Element element, AttackKind attackKind, DamageMode mode,
               const DamageOptions& options = {});
// The same on the live state.
double calcDMG(std::span<const BaseSectionItem> sections, std::span<const double> extraBonuses, Element element,
               AttackKind attackKind, DamageMode mode, const DamageOptions& options = {});

// The non-crit, expectation and crit values of one hit.
struct DamageTriplet {
  double nonCrit = 0.0;
  double exp = 0.0;
  double crit = 0.0;
};

// calcDMG in the three modes, in a context and on the live state.
DamageTriplet calcDMGTriplet(const DamageContext& ctx, std::span<const BaseSectionItem> sections,
                             std::span<const double> extraBonuses, Element element, AttackKind attackKind,
                             const DamageOptions& options = {});
DamageTriplet calcDMGTriplet(std::span<const BaseSectionItem> sections, std::span<const double> extraBonuses,
                             Element element, AttackKind attackKind, const DamageOptions& options = {});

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
