/*
 * Builds Baizhu's damage and healing lines and card. One healing multiplier, built from the
 * healing and incoming-healing bonuses, scales the skill and burst healing; shield absorption does
 * not use it. Healing values appear as stat bars whose labels show the total and its HP and flat
 * parts. Constellation flags gate the Splice lines and add an HP term to Spiritvein.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines baizhuLines() {
  // Example: a 20% healing bonus and 10% incoming healing give 1 + 0.2 + 0.1 = 1.3.
  const Ex healingMultiplier = 1 + V(totalHealingBonus) / 100 + V(incomingHealingBonus) / 100;
  // Example: 30000 HP, ratio 8 and flat 1000 give (2400 + 1000) × 1.3 = 4420.
  const Ex baizhuUniversalDiagnosisHealing =
      (V(baizhuUniversalDiagnosisHealingRatio) * V(totalHp) / 100 + V(baizhuUniversalDiagnosisHealingFlat)) *
      healingMultiplier;
  const Ex baizhuSeamlessShieldHealing =
      (V(baizhuSeamlessShieldHealingRatio) * V(totalHp) / 100 + V(baizhuSeamlessShieldHealingFlat)) * healingMultiplier;
  const Ex baizhuSeamlessShieldAbsorption =
      V(baizhuSeamlessShieldAbsorptionRatio) * V(totalHp) / 100 + V(baizhuSeamlessShieldAbsorptionFlat);
  // A fifth of the diagnosis healing, so 4420 becomes 884. The Splice label marks this with ×20%.
  const Ex spliceHealing = baizhuUniversalDiagnosisHealing * 0.2;

  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, dendro, charged),
           {
               hitLines(dendro, {1, 1, 1, 1}),
               plungeLines(dendro),
           }),
  };

  // Shared by both skill healing bars, so the diagnosis and Splice labels show the same ratio and
  // flat parts.
  const Label diagnosisParts =
      "(" + num(V(baizhuUniversalDiagnosisHealingRatio)) + "%HP+" + num(V(baizhuUniversalDiagnosisHealingFlat)) + ")";
  Block skillBlock = {
      B(key("Universal Diagnosis DMG") + R(), {atk(V(baizhuUniversalDiagnosisRatio))}, {}, dendro, skill),
      statBar(key("Universal Diagnosis Healing") + ":" + num(baizhuUniversalDiagnosisHealing, f2) + diagnosisParts,
              baizhuUniversalDiagnosisHealing, greenAccent400),
      B(key("Gossamer Sprite: Splice DMG") + ":(250%)", {atk(250)}, {}, dendro, skill).when(V(baizhuC2On)),
      statBar(key("Gossamer Sprite: Splice Healing") + ":" + num(spliceHealing, f2) + diagnosisParts + "\u00d720\uff05",
              spliceHealing, greenAccent400)
          .when(V(baizhuC2On)),
  };

  // Spiritvein adds an 8% HP term only with the sixth constellation, and its label appends +8%HP
  // only then.
  Block burstBlock = {
      B(key("Spiritvein DMG") + ":(" + firstRatio() + "%" + choose(V(baizhuC6On), "+8%HP") + ")",
        {atk(V(baizhuSpiritveinRatio)), hp(when(V(baizhuC6On), 8, 0))}, {}, dendro, burst),
      statBar(key("Seamless Shield Healing") + ":" + num(baizhuSeamlessShieldHealing, f2) + "(" +
                  num(V(baizhuSeamlessShieldHealingRatio)) + "%HP+" + num(V(baizhuSeamlessShieldHealingFlat)) + ")",
              baizhuSeamlessShieldHealing, greenAccent400),
      statBar(key("Seamless Shield Absorption") + ":" + num(baizhuSeamlessShieldAbsorption, f2) + "(" +
                  num(V(baizhuSeamlessShieldAbsorptionRatio)) + "%HP+" + num(V(baizhuSeamlessShieldAbsorptionFlat)) +
                  ")",
              baizhuSeamlessShieldAbsorption, grey900),
  };

  return {kBaizhu, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection baizhuCard() {
  const Ex ratio = V(baizhuSeamlessShieldHealingRatio);
  const Ex flat = V(baizhuSeamlessShieldHealingFlat);
  // Recomputes the shield healing with the same multiplier formula as baizhuLines. healingLine
  // receives only the label and the colour.
  const Ex healing =
      (ratio * V(totalHp) / 100 + flat) * (1 + V(totalHealingBonus) / 100 + V(incomingHealingBonus) / 100);
  const Cond c6 = V(baizhuC6On);
  return {kBaizhu,
          {
              B(key("Spiritvein DMG") + ":(" + num(V(baizhuSpiritveinRatio)) + "%" + choose(c6, "+8%HP") + ")",
                {atk(V(baizhuSpiritveinRatio)), hp(when(c6, 8, 0))}, {}, dendro, burst),
              healingLine(
                  key("Seamless Shield Healing") + ":" + num(healing, f2) + "(" + num(ratio) + "%HP+" + num(flat) + ")",
                  greenAccent400),
          }};
}

}  // namespace talmora::lines
