/*
 * Builds Fischl's damage lines and card. Normal attacks and aimed shots are physical, while the
 * charged aimed shot is electro. Oz's lines and several flag-gated extras with fixed ratios fill
 * the skill and burst blocks. The card shows only Oz's attack line.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines fischlLines() {
  // The second constellation adds 200% to the summoning hit; its label keeps the
  // talent multiplier.
  const Ex fischlOzSummoningTerm = when(V(fischlC2On), V(fischlOzSummoningRatio) + 200, V(fischlOzSummoningRatio));
  // Stellar Predator: 152.7% of the charged aimed shot's multiplier.
  const Ex fischlStellarPredatorRatio = V(fischlChargedAimShootRatio) * 152.7 / 100;

  // Five physical rows, one per hit, all with the default row arguments.
  const Line loop = L(key("Normal Attack Damage") + "/" + tr("per loop") + ":",
                      {
                          row({atk(V(hit1Ratio))}),
                          row({atk(V(hit2Ratio))}),
                          row({atk(V(hit3Ratio))}),
                          row({atk(V(hit4Ratio))}),
                          row({atk(V(hit5Ratio))}),
                      },
                      physical, AttackKind::normal);
  // The C1 joint attack sits outside the tile, as a 22% physical normal-attack line.
  Block normalBlock = {
      tile(loop,
           {
               hitLines(physical, {1, 1, 1, 1, 1}),
               B(key("Aim Shoot Damage") + R(), {atk(V(aimShootRatio))}, {}, physical, AttackKind::normal),
               plungeLines(physical),
               B(key("Charged Aim Shoot Damage") + R(), {atk(V(fischlChargedAimShootRatio))}, {}, electro, charged),
           }),
      B(key("Raven eyes Joint attack DMG") + ":(22%)", {atk(22)}, {}, physical, AttackKind::normal).when(V(fischlC1On)),
  };

  // Each fixed-ratio line after Oz's summoning shows only under its own flag.
  Block skillBlock = {
      B(key("Oz\u2019s ATK DMG") + R(), {atk(V(fischlOzAtkRatio))}, {}, electro, skill),
      B(key("Oz\u2019s Summoning DMG") + Req(V(fischlOzSummoningRatio)), {atk(fischlOzSummoningTerm)}, {}, electro,
        skill),
      B(key("Stellar Predator DMG") + ":(152.7%" + tr("Charged Aim Shoot Damage") + ")",
        {atk(fischlStellarPredatorRatio)}, {}, electro, skill)
          .when(V(fischlStellarPredatorOn)),
      B(key("Undone Be Thy Sinful Hex DMG") + ":(80%)", {atk(80)}, {}, electro, skill).when(V(fischlSinfulHexOn)),
      B(key("Oz\u2019s Joint attack DMG") + ":(30%)", {atk(30)}, {}, electro, skill).when(V(fischlC6On)),
  };

  // The 222% additional line shows only with the fourth constellation.
  Block burstBlock = {
      B(key("Falling Thunder DMG") + R(), {atk(V(fischlFallingThunderRatio))}, {}, electro, burst),
      B(key("Additional DMG") + ":(222%)", {atk(222)}, {}, electro, burst).when(V(fischlC4On)),
  };

  return {kFischl, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection fischlCard() {
  return {kFischl,
          {
              B(key("Oz\u2019s ATK DMG") + R(), {atk(V(fischlOzAtkRatio))}, {}, electro, skill),
          }};
}

}  // namespace talmora::lines
