/*
 * Builds the DEF-scaled healing and shield lines and the damage lines for the kNoelle character. A
 * Sweeping Time switch makes normal, charged and plunge attacks geo or physical. The skill block
 * shows damage, healing and absorption. noelleCard shows hit 4 and the four-hit loop.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines noelleLines() {
  // Example: ratio 40, DEF 2000 and flat 500 give 800 + 500 = 1300. A healing bonus of 20 then
  // gives 1300 × 1.2 = 1560.
  const Ex noelleBreastplateHealing =
      (V(noelleBreastplateHealingRatio) * V(totalDef) / 100 + V(noelleBreastplateHealingFlat)) *
      (1 + V(totalHealingBonus) / 100 + V(incomingHealingBonus) / 100);
  // Absorption uses the same base form but no healing multiplier.
  const Ex noelleBreastplateAbsorption =
      V(noelleBreastplateAbsorptionRatio) * V(totalDef) / 100 + V(noelleBreastplateAbsorptionFlat);
  // The one switch changes the loop line, the hits, both charged lines and the plunges together.
  const ElemSpec sweeping = elemIf(V(noelleSweepingTimeOn), geo, physical);

  Block normalBlock = {
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":",
             {row({atk(V(hit1Ratio))}), row({atk(V(hit2Ratio))}), row({atk(V(hit3Ratio))}), row({atk(V(hit4Ratio))})},
             sweeping, AttackKind::normal),
           {
               hitLines(sweeping, {1, 1, 2, 1}),
               B(key("Charged Attack Spinning Damage") + R(), {atk(V(chargedCyclicRatio))}, {}, sweeping, charged),
               B(key("Charged Attack Final Damage") + R(), {atk(V(chargedFinalRatio))}, {}, sweeping, charged),
               plungeLines(sweeping),
           }),
  };

  Block skillBlock = {
      B(key("Breastplate DMG") + R(), {atk(V(noelleBreastplateRatio))}, {}, geo, skill),
      statBar(key("Breastplate Healing") + ":" + num(noelleBreastplateHealing, f2) + "(" +
                  num(V(noelleBreastplateHealingRatio)) + "%DEF+" + num(V(noelleBreastplateHealingFlat)) + ")",
              noelleBreastplateHealing, greenAccent400),
      statBar(key("Breastplate Absorption") + ":" + num(noelleBreastplateAbsorption, f2) + "(" +
                  num(V(noelleBreastplateAbsorptionRatio)) + "%DEF+" + num(V(noelleBreastplateAbsorptionFlat)) + ")",
              noelleBreastplateAbsorption, grey900),
      B(key("Additional Breastplate DMG") + ":(400%)", {atk(400)}, {}, geo, skill).when(V(noelleC4On)),
  };

  Block burstBlock = {
      B(key("Sweeping Time Burst DMG") + R(), {atk(V(noelleSweepingTimeBurstRatio))}, {}, geo, burst),
      B(key("Sweeping Time Skill DMG") + R(), {atk(V(noelleSweepingTimeSkillRatio))}, {}, geo, burst),
  };

  return {kNoelle, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection noelleCard() {
  // The card builds its own copy of the element spec, so it must follow the same switch as
  // noelleLines.
  const ElemSpec sweeping = elemIf(V(noelleSweepingTimeOn), geo, physical);
  return {
      kNoelle,
      {
          B(key("4-Hit Damage") + R(), {atk(V(hit4Ratio))}, {}, sweeping, AttackKind::normal),
          L(key("Normal Attack Damage") + "/" + tr("per loop") + ":",
            {row({atk(V(hit1Ratio))}), row({atk(V(hit2Ratio))}), row({atk(V(hit3Ratio))}), row({atk(V(hit4Ratio))})},
            sweeping, AttackKind::normal),
      }};
}

}  // namespace talmora::lines
