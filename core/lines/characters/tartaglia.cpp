/*
 * Builds the damage lines shown for kTartaglia: normal, skill and burst blocks and a one-line card
 * section. Each block is a list of tiles, and each tile is a head line followed by child lines.
 * Every line pairs a label, made from a key and a ratio suffix, with an ATK share of a talent
 * value, an element and an attack kind. In the skill block the Raging Tide hits become hydro lines
 * under one per-loop line. Each burst tile carries a vaporize variant at factor 2. The card
 * function shares none of these locals.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines tartagliaLines() {
  Block normalBlock = {
      tile(
          B(key("Charged Aim Shoot Damage") + R(), {atk(V(tartagliaChargedAimShootRatio))}, {}, hydro, charged),
          {
              hitLines(physical, {1, 1, 1, 1, 1, 1}),
              B(key("Aim Shoot Damage") + R(), {atk(V(aimShootRatio))}, {}, physical, AttackKind::normal),
              plungeLines(physical),
              B(key("Riptide Flash Damage") + ":(" + num(V(tartagliaRiptideFlashRatio)) + "% \u00d7 3)",
                {atk(V(tartagliaRiptideFlashRatio))}, {}, hydro, AttackKind::normal),
              B(key("Riptide Burst Damage") + R(), {atk(V(tartagliaRiptideBurstRatio))}, {}, hydro, AttackKind::normal),
          }),
  };

  // One row for each Raging Tide hit, first to sixth, in the same order as the 1-Hit to 6-Hit
  // lines in the tile below, so the per-loop line and its children read the same ratios.
  const Line stance = L(key("Raging Tide Normal Attack Damage") + "/" + tr("per loop") + ":",
                        {
                            row({atk(V(tartagliaRagingTideHit1Ratio))}),
                            row({atk(V(tartagliaRagingTideHit2Ratio))}),
                            row({atk(V(tartagliaRagingTideHit3Ratio))}),
                            row({atk(V(tartagliaRagingTideHit4Ratio))}),
                            row({atk(V(tartagliaRagingTideHit5Ratio))}),
                            row({atk(V(tartagliaRagingTideHit6Ratio))}),
                        },
                        hydro, AttackKind::normal);
  Block skillBlock = {
      tile(stance,
           {
               B(key("Raging Tide Stance Change Damage") + R(), {atk(V(tartagliaRagingTideStanceChangeRatio))}, {},
                 hydro, skill),
               B(key("1-Hit Damage") + R(), {atk(V(tartagliaRagingTideHit1Ratio))}, {}, hydro, AttackKind::normal),
               B(key("2-Hit Damage") + R(), {atk(V(tartagliaRagingTideHit2Ratio))}, {}, hydro, AttackKind::normal),
               B(key("3-Hit Damage") + R(), {atk(V(tartagliaRagingTideHit3Ratio))}, {}, hydro, AttackKind::normal),
               B(key("4-Hit Damage") + R(), {atk(V(tartagliaRagingTideHit4Ratio))}, {}, hydro, AttackKind::normal),
               B(key("5-Hit Damage") + R(), {atk(V(tartagliaRagingTideHit5Ratio))}, {}, hydro, AttackKind::normal),
               B(key("6-Hit Damage") + R(), {atk(V(tartagliaRagingTideHit6Ratio))}, {}, hydro, AttackKind::normal),
               B(key("Charged Attack Damage") + R(), {atk(V(tartagliaRagingTideChargedRatio))}, {}, hydro, charged),
               B(key("Riptide Slash Damage") + R(), {atk(V(tartagliaRiptideSlashRatio))}, {}, hydro, skill),
           }),
  };

  const Line melee =
      B(key("Havoc:Obliteration Melee Damage") + R(), {atk(V(tartagliaObliterationMeleeRatio))}, {}, hydro, burst);
  const Line ranged =
      B(key("Havoc:Obliteration Ranged Damage") + R(), {atk(V(tartagliaObliterationRangedRatio))}, {}, hydro, burst);
  const Line blast = B(key("Riptide Blast Damage") + R(), {atk(V(tartagliaRiptideBlastRatio))}, {}, hydro, burst);
  // Each burst line heads its own tile, and that tile's only child is vaporizeOf the same line at
  // factor 2.
  Block burstBlock = {
      tile(melee, {vaporizeOf(melee, 2)}),
      tile(ranged, {vaporizeOf(ranged, 2)}),
      tile(blast, {vaporizeOf(blast, 2)}),
  };

  return {kTartaglia, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection tartagliaCard() {
  // The card rebuilds the melee line inline, with vaporizeLabel and vaporizeFactor(2), instead of
  // reusing melee, so a ratio change in tartagliaLines has to be repeated here.
  return {kTartaglia,
          {
              B(key("Havoc:Obliteration Melee Damage") + ":(" + firstRatio() + "%) " + vaporizeLabel(2),
                {atk(V(tartagliaObliterationMeleeRatio))}, {}, hydro, burst, vaporizeFactor(2)),
          }};
}

}  // namespace talmora::lines
