/*
 * Turns the totals already in vals() into character extras and separate physical hit damages.
 * applyProcHits first writes the current character's extra values. It then packs the physical-hit
 * inputs once into ProcInputs and hands each proc's percent to procTriplet, whose result ProcSlots
 * copies into three referenced Values fields. The Skyward Harp, Blade and Spine triplets are
 * written on every call; the others only when the weapon id matches.
 */
#include "calc/proc_hits.h"

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/character_ids.h"
#include "catalogue/managers.h"
#include "catalogue/weapon_ids.h"

namespace talmora {

namespace {

double d(std::int64_t x) { return static_cast<double>(x); }

// Holds references, so a braced list of three Values fields binds directly and store writes them
// in place; the order is non-crit, expectation, crit.
struct ProcSlots {
  double& nonCrit;
  double& exp;
  double& crit;

  void store(const DamageTriplet& t) const {
    crit = t.crit;
    nonCrit = t.nonCrit;
    exp = t.exp;
  }
};

void applyCharacterExtras(Values& v) {
  const std::string& c = v.currentcharacter;
  if (c == kGanyu) {
    v.ganyuTrailOfTheQilinHp = v.totalHp * v.ganyuTrailOfTheQilinHpRatio / 100;
  }
  if (c == kRaiden) {
    // With 250 % ER: (250 − 100) × 0.6 = 90, so the restoration total below becomes 1.9 times the
    // base restoration.
    v.raidenEnergyRestorationBonus = (v.totalEr - 100) * 0.6;
    v.raidenMusouIsshinEnergyRestorationTotal =
        (1 + v.raidenEnergyRestorationBonus / 100) * v.raidenMusouIsshinEnergyRestoration;
  }
  if (c == kZhongli) {
    v.zhongliJadeShieldAbsorption =
        (v.zhongliShieldBaseAbsorptionFlat + v.zhongliAdditionalShieldAbsorptionRatio / 100 * v.totalHp) *
        (1 + v.shieldStrength / 100) * 1.5;
  }
  if (c == kKokomi) {
    const double healing = 1 + v.totalHealingBonus / 100 + v.incomingHealingBonus / 100;
    // The constellation switch adds 4.5 points to the regeneration ratio here and 0.6 below,
    // before the healing factor multiplies both.
    v.kokomiKurageRegeneration = (v.totalHp * (v.kokomiKurageRegenerationRatio + (v.kokomiC2On ? 4.5 : 0.0)) / 100 +
                                  v.kokomiKurageRegenerationFlat) *
                                 healing;
    v.kokomiNereidsAscensionRegeneration =
        (v.totalHp * (v.kokomiNereidsAscensionRegenerationRatio + (v.kokomiC2On ? 0.6 : 0.0)) / 100 +
         v.kokomiNereidsAscensionRegenerationFlat) *
        healing;
  }
  if (c == kLyney) {
    v.lyneyGrinMalkinHatHp = v.totalHp * v.lyneyGrinMalkinHatHpRatio / 100;
  }
}

}  // namespace

DamageTriplet procTriplet(const ProcInputs& in, double percent) {
  const double a = in.totalAtk * (percent / 100);
  const double b = in.bonusFactor;
  const double n = d(in.level) + 100;
  const double m = defenceDenominator(in.level, in.enemyLevel, in.defenceDebuff);
  // The negated test also rejects a NaN denominator.
  if (!(m > 0)) return {};
  const double cd = in.totalCritDmg;
  // Crit rate is clamped, so 120 counts as 100 and −5 as 0, while crit DMG is used as is.
  const double rate = in.totalCritRate > 100 ? 100.0 : (in.totalCritRate < 0 ? 0.0 : in.totalCritRate);
  DamageTriplet t;
  t.crit = a * (1 + cd / 100) * b * n / m * in.resMultiplier;
  t.nonCrit = a * b * n / m * in.resMultiplier;
  // Example: non-crit 1000, CD 150 and CR 60 give 1000 × (1 + 1.5 × 0.6) = 1900.
  t.exp = a * b * n / m * in.resMultiplier * (1 + cd / 100 * rate / 100);
  return t;
}

void applyProcHits(std::string_view weaponId) {
  Values& v = vals();
  const GlobalState& gs = GlobalState::instance();
  applyCharacterExtras(v);

  ProcInputs in;
  in.totalAtk = v.totalAtk;
  in.totalCritRate = v.totalCritRate;
  in.totalCritDmg = v.totalCritDmg;
  in.bonusFactor = 1 + v.physicalDmgBonus / 100 + v.allDmgBonus / 100;
  in.level = gs.level();
  in.enemyLevel = gs.enemyLevel();
  in.defenceDebuff = v.totalEnemyDefenceDebuff;
  in.resMultiplier = v.physicalResMultiplier;
  const double r = d(gs.weaponRef());

  const auto proc = [&](ProcSlots slots, double percent) { slots.store(procTriplet(in, percent)); };

  proc({v.skywardharpDmgNonCrit, v.skywardharpDmgExp, v.skywardharpDmgCrit}, 125);
  // At r = 5 this proc is 20 × 5 + 60 = 160 % of ATK.
  if (weaponId == weapon_id::kSkywardPride)
    proc({v.skywardprideDmgNonCrit, v.skywardprideDmgExp, v.skywardprideDmgCrit}, 20 * r + 60);
  if (weaponId == weapon_id::kSkywardAtlas) {
    // The weapon's own 3r + 9 all-DMG bonus does not reach its proc.
    ProcInputs atlas = in;
    // With r = 1 this removes 0.12 from the factor, and the proc deals 40 + 120 = 160 % of ATK.
    atlas.bonusFactor = in.bonusFactor - (3 * r + 9) / 100;
    ProcSlots{v.skywardatlasDmgNonCrit, v.skywardatlasDmgExp, v.skywardatlasDmgCrit}.store(
        procTriplet(atlas, 40 * r + 120));
  }
  if (weaponId == weapon_id::kLuxuriousSeaLord)
    proc({v.sealordDmgNonCrit, v.sealordDmgExp, v.sealordDmgCrit}, 25 * r + 75);
  if (weaponId == weapon_id::kTheViridescentHunt)
    proc({v.theviridescenthuntDmgNonCrit, v.theviridescenthuntDmgExp, v.theviridescenthuntDmgCrit}, 10 * r + 30);
  if (weaponId == weapon_id::kCrescentPike)
    proc({v.crescentpikeDmgNonCrit, v.crescentpikeDmgExp, v.crescentpikeDmgCrit}, 5 * r + 15);
  if (weaponId == weapon_id::kDragonspineSpear) {
    // Two triplets are written here; both reuse the same physical inputs.
    proc({v.dragonspineDmgNonCrit, v.dragonspineDmgExp, v.dragonspineDmgCrit}, 15 * r + 65);
    proc({v.dragonspineCryoDmgNonCrit, v.dragonspineCryoDmgExp, v.dragonspineCryoDmgCrit}, 40 * r + 160);
  }
  if (weaponId == weapon_id::kSnowTombedStarsilver) {
    proc({v.snowtombDmgNonCrit, v.snowtombDmgExp, v.snowtombDmgCrit}, 15 * r + 65);
    proc({v.snowtombCryoDmgNonCrit, v.snowtombCryoDmgExp, v.snowtombCryoDmgCrit}, 40 * r + 160);
  }
  proc({v.skywardbladeDmgNonCrit, v.skywardbladeDmgExp, v.skywardbladeDmgCrit}, 5 * r + 15);
  proc({v.skywardspineDmgNonCrit, v.skywardspineDmgExp, v.skywardspineDmgCrit}, 15 * r + 25);
}

void applyProcHits() {
  // The catalogue id of the selected weapon: an old short name maps to its id.
  const std::string& selected = GlobalState::instance().weaponSelect();
  // find yields a pointer, null when the selection is no short name, and then the selection itself
  // serves as the id.
  const std::string* id = weaponIdByShortName().find(selected);
  applyProcHits(id ? *id : selected);
}

}  // namespace talmora
