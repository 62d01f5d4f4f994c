#pragma once

// Stat totals of the stat engine: energy recharge, HP, DEF, elemental mastery, ATK and
// crit rate, with the talent values and the enemy DEF reduction they need first.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/enums.h"
#include "text/trunc_int.h"

namespace talmora {

struct Values;
class KeyedTable;

inline constexpr std::size_t kArtifactAttrCount = 19;
inline constexpr std::size_t kResistanceCount = 8;

// What one engine run reads from the calculation state and the catalogue records.
struct StatInputs {
  std::int64_t level = 0;  // character level L
  std::int64_t eskillLv = 0;
  std::int64_t eburstLv = 0;
  std::int64_t weaponLv = 0;    // W
  std::int64_t refinement = 1;  // r
  std::int64_t enemyDefence = 0;

  // Current weapon's catalogue id ("" without a weapon record).
  std::string weaponId;
  // Element of the current character's record.
  ElementType element = ElementType::diy;

  // Character record at L.
  std::int64_t characterBaseHp = 0;
  std::int64_t characterBaseAtk = 0;
  std::int64_t characterBaseDef = 0;
  double characterAtkPercent = 0.0;
  double characterEr = 100.0;

  // Weapon record at W.
  std::int64_t weaponAtk = 0;
  std::int64_t weaponEm = 0;
  double weaponAtkPercent = 0.0;
  double weaponHpPercent = 0.0;
  double weaponDefPercent = 0.0;
  double weaponCritRate = 0.0;
  double weaponCritDmg = 0.0;
  double weaponEr = 0.0;
  double weaponPhysicalDmg = 0.0;
  double weaponCryoDmg = 0.0;

  // Artifact sums by ArtifactAttr: main stats and switched-on sub-stats.
  std::array<double, kArtifactAttrCount> mainSum{};
  std::array<double, kArtifactAttrCount> subSum{};

  // Enemy RES after reductions, in the order physical, pyro, hydro, dendro, electro,
  // anemo, cryo, geo.
  std::array<std::int64_t, kResistanceCount> resistance{};

  double main(ArtifactAttr a) const { return mainSum[static_cast<std::size_t>(a)]; }
  double sub(ArtifactAttr a) const { return subSum[static_cast<std::size_t>(a)]; }
};

// Number helpers of the engine: rounding and integer sums that stay defined for any
// input (saturating instead of overflowing; NaN rounds to 0). Truncation is truncInt.
namespace engine {

// Nearest integer, halves away from zero.
inline std::int64_t roundInt(double x) { return truncInt(std::round(x)); }

inline std::int64_t add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) return a < 0 ? INT64_MIN : INT64_MAX;
  return out;
}

inline std::int64_t mul(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out)) return ((a < 0) != (b < 0)) ? INT64_MIN : INT64_MAX;
  return out;
}

}  // namespace engine

// One engine step's run over given inputs and values, with the current character, weapon
// and refinement at hand for the step's functions (one function per stat).
struct EngineRun {
  EngineRun(const StatInputs& inputs, Values& values);

  bool isCharacter(std::string_view id) const { return character == id; }
  bool isWeapon(std::string_view id) const { return in.weaponId == id; }

  const StatInputs& in;
  Values& v;
  const std::string_view character;  // the current character's id
  const std::int64_t ri;             // refinement
  const double r;                    // refinement as a real
  const std::int64_t level;          // character level
};

// Reads the calculation state and the current character and weapon records. A record
// that the catalogue does not hold reads like an empty level row (0, energy recharge
// 100 for the character).
StatInputs gatherStatInputs();

// Steps 2 to 11 of a run on given inputs; writes the results into v.
void computeStatTotals(const StatInputs& in, Values& v);

// Section 2 of buildcalc: computeStatTotals(gatherStatInputs(), vals()).
void applyStatTotals();

}  // namespace talmora
