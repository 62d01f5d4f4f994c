/*
 * Computes elemental-mastery factors and every reaction bonus and damage from the totals in
 * vals(), writing the results back there. Conditional terms from artifact sets, Baizhu and Nilou
 * are worked out once up front as fractions and stay 0 when their switch fails. Each bonus is
 * stored in percent as (1 + factors) × 100. Each damage is the level base times a reaction
 * multiplier times bonus / 100 times the matching element's RES multiplier.
 */
#include "calc/reactions.h"

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/character_ids.h"

namespace talmora {

namespace {

// Integer inputs take part as doubles: the whole-number numerators and denominators
// stay exact, and nothing can overflow.
double d(std::int64_t x) { return static_cast<double>(x); }

// Mastery below 0 counts as 0, so no factor's denominator reaches zero.
double mastery(std::int64_t em) { return em < 0 ? 0.0 : d(em); }

// Example: 100 EM gives 5 × 100 / 1300 ≈ 0.385.
double quicken(double em) { return em < 0 ? 0.0 : 5 * em / (em + 1200); }

}  // namespace

// 100 EM gives 2500 / 13500 ≈ 0.185; with mastery clamped at 0, the denominator stays at least
// 12600.
double amplifyingEmFactor(std::int64_t em) { return 25 * mastery(em) / (9 * mastery(em) + 12600); }

// 100 EM gives 1600 / 2100 ≈ 0.762.
double transformativeEmFactor(std::int64_t em) { return 16 * mastery(em) / (mastery(em) + 2000); }

double quickenEmFactor(std::int64_t em) { return quicken(d(em)); }

void applyReactions() {
  Values& v = vals();
  const GlobalState& gs = GlobalState::instance();
  const std::int64_t em = v.totalEm;
  const double base = electroReactionBaseBYlv.atOrBelow(gs.level());
  const bool baizhuCurrent = v.currentcharacter == kBaizhu;

  // 1. Elemental-mastery factors.
  v.amplifyingEmBonus = amplifyingEmFactor(em);
  v.transformativeEmBonus = transformativeEmFactor(em);
  v.quickenEmBonus = quickenEmFactor(em);

  // 2. Terms shared by several bonuses; 0 while their condition fails.
  const double thunderbird = v.thunderbird4pOn ? 0.4 : 0.0;
  const double thunderbirdQuicken = v.thunderbird4pOn ? 0.2 : 0.0;
  const double witch = v.witch4pOn ? 0.4 : 0.0;
  const double witchAmplifying = v.witch4pOn ? 0.15 : 0.0;
  const double flower = v.flower4pOn ? 0.4 + 0.1 * d(v.flower4pStack) : 0.0;
  double baizhuOwnStrong = 0.0;
  double baizhuPartyStrong = 0.0;
  double baizhuOwnWeak = 0.0;
  double baizhuPartyWeak = 0.0;
  if (v.allthingsareoftheearthOn) {
    if (baizhuCurrent) {
      // Both values grow linearly up to 50000 HP and meet their caps there: 40000 HP gives 0.8 and
      // 0.32.
      baizhuOwnStrong = v.totalHp >= 50000 ? 1.0 : v.totalHp * 2 / 100000;
      baizhuOwnWeak = v.totalHp >= 50000 ? 0.4 : v.totalHp * 0.8 / 100000;
    } else {
      // When someone else is current, the stored baizhuhp drives the party terms instead of
      // totalHp.
      baizhuPartyStrong = v.baizhuhp >= 50000 ? 1.0 : 2 * d(v.baizhuhp) / 100000;
      baizhuPartyWeak = v.baizhuhp >= 50000 ? 0.4 : d(v.baizhuhp) * 0.8 / 100000;
    }
  }
  double nilou = 0.0;
  if (v.nilouDreamyDanceOn && v.totalHp - 30000 > 0) {
    // 50000 HP gives 20000 × 0.00009 = 1.8; the cap of 4 is reached near 74444 HP.
    nilou = (v.totalHp - 30000) * 0.00009;
    if (nilou > 4) nilou = 4;
  }

  const double transformative = v.transformativeEmBonus;

  // 3-6. Bonuses and damage, each damage right after the bonus it reads.
  v.aggravateBonus = (1 + v.quickenEmBonus + thunderbirdQuicken + baizhuOwnWeak + baizhuPartyWeak) * 100;
  if (v.aggravateOn) {
    // Flat damage is the base times 2 times 1.15 times the bonus; the Em100 and Em23 variants redo
    // the quicken factor with that much more EM and leave the Baizhu terms out.
    v.aggravateFlatDmg = base * 2 * 1.15 * v.aggravateBonus / 100;
    v.aggravateFlatDmgEm100 = base * 2 * 1.15 * (1 + quicken(d(em) + 100) + thunderbirdQuicken);
    v.aggravateFlatDmgEm23 = base * 2 * 1.15 * (1 + quicken(d(em) + 23) + thunderbirdQuicken);
  } else {
    // Switched off, all three flat values are zeroed rather than left at an earlier result.
    v.aggravateFlatDmg = 0.0;
    v.aggravateFlatDmgEm100 = 0.0;
    v.aggravateFlatDmgEm23 = 0.0;
  }
  v.spreadBonus = (1 + v.quickenEmBonus + baizhuOwnWeak + baizhuPartyWeak) * 100;
  if (v.spreadOn) {
    v.spreadFlatDmg = base * 2 * 1.25 * v.spreadBonus / 100;
    v.spreadFlatDmgEm100 = base * 2 * 1.25 * (1 + quicken(d(em) + 100));
    v.spreadFlatDmgEm23 = base * 2 * 1.25 * (1 + quicken(d(em) + 23));
  } else {
    v.spreadFlatDmg = 0.0;
    v.spreadFlatDmgEm100 = 0.0;
    v.spreadFlatDmgEm23 = 0.0;
  }

  v.superconductBonus = (1 + transformative + thunderbird) * 100;
  v.superconductDmg = base * 1 * v.superconductBonus / 100 * v.cryoResMultiplier;
  v.overloadedBonus = (1 + transformative + thunderbird + witch) * 100;
  v.overloadedDmg = base * 4 * v.overloadedBonus / 100 * v.pyroResMultiplier;
  // Bloom, hyperbloom and burgeon take Baizhu's own and party terms, while bountiful cores takes
  // only the party term plus Nilou's.
  v.bloomBonus = (1 + transformative + flower + baizhuOwnStrong + baizhuPartyStrong) * 100;
  v.bloomDmg = base * 4 * v.bloomBonus / 100 * v.dendroResMultiplier;
  v.bountifulCoresBloomBonus = (1 + transformative + nilou + flower + baizhuPartyStrong) * 100;
  v.bountifulCoresBloomDmg = base * 4 * v.bountifulCoresBloomBonus / 100 * v.dendroResMultiplier;
  v.hyperbloomBonus = (1 + transformative + thunderbird + flower + baizhuOwnStrong + baizhuPartyStrong) * 100;
  v.hyperbloomDmg = base * 6 * v.hyperbloomBonus / 100 * v.dendroResMultiplier;
  v.burgeonBonus = (1 + transformative + witch + flower + baizhuOwnStrong + baizhuPartyStrong) * 100;
  v.burgeonDmg = base * 6 * v.burgeonBonus / 100 * v.dendroResMultiplier;
  v.burningBonus = (1 + transformative + witch + baizhuOwnStrong + baizhuPartyStrong) * 100;
  v.burningDmg = base * 0.5 * v.burningBonus / 100 * v.pyroResMultiplier;
  v.electroChargedBonus = (1 + transformative + thunderbird) * 100;
  v.electroChargedDmg = base * 2.4 * v.electroChargedBonus / 100 * v.electroResMultiplier;
  v.shatteredBonus = (1 + transformative) * 100;
  v.shatteredDmg = base * 3 * v.shatteredBonus / 100 * v.physicalResMultiplier;

  // Written only while the switch is on; otherwise the last value stays.
  if (v.oceanhued4pOn) v.oceanhuedFoamDmg = 27000 * v.physicalResMultiplier;

  v.vaporizeBonus = (1 + v.amplifyingEmBonus + witchAmplifying) * 100;
  // Vaporize and melt share the same formula.
  v.meltBonus = (1 + v.amplifyingEmBonus + witchAmplifying) * 100;
  v.swirlBonus = (1 + transformative) * 100;

  // Swirl damage has no switch and is recomputed on every call for four elements.
  v.swirlHydroDmg = base * 1.2 * v.swirlBonus / 100 * v.hydroResMultiplier;
  v.swirlPyroDmg = base * 1.2 * v.swirlBonus / 100 * v.pyroResMultiplier;
  v.swirlElectroDmg = base * 1.2 * v.swirlBonus / 100 * v.electroResMultiplier;
  v.swirlCryoDmg = base * 1.2 * v.swirlBonus / 100 * v.cryoResMultiplier;
}

}  // namespace talmora
