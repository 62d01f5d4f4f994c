/*
 * Builds the damage lines for the kKeqing character. An infusion switch picks electro or physical
 * for normal, charged and plunge attacks. The burst tile sums a ten-row Starward Sword line made
 * of first attack, eight slashes and last attack, and lists the three single parts as children.
 * keqingCard repeats that ten-row line.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines keqingLines() {
  // The one switch changes the element of the charged head, the hits and the plunges together.
  const ElemSpec infused = elemIf(V(keqingElectroInfusionOn), electro, physical);
  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, infused, charged),
           {
               hitLines(infused, {1, 1, 1, 1, 1}),
               plungeLines(infused),
           }),
  };

  // The last skill line is a fixed 50% ATK hit that shows only while C1 is on.
  Block skillBlock = {
      B(key("Lightning Stiletto DMG") + R(), {atk(V(keqingLightningStilettoRatio))}, {}, electro, skill),
      B(key("Stellar Restoration Slashing DMG") + R(), {atk(V(keqingStellarRestorationSlashingRatio))}, {}, electro,
        skill),
      B(key("Thunderclap Slash DMG") + R(), {atk(V(keqingThunderclapSlashRatio))}, {}, electro, skill),
      B(key("AoE Electro DMG") + ":(50%)", {atk(50)}, {}, electro, skill).when(V(keqingC1On)),
  };

  // First attack, eight slashes, last attack; every third hit applies the element.
  const auto slash = [](bool ignoreReaction) {
    // The flag marks a row whose reaction is ignored. The first and last attacks pass none.
    // Counting the first attack as hit 1, the false slashes fall on hits 4 and 7.
    return row({atk(V(keqingStarwardSwordConsecutiveSlashRatio))}, {}, ignoreReaction);
  };
  const Line whole = L(key("Starward Sword whole DMG") + ":",
                       {
                           row({atk(V(keqingStarwardSwordFirstAttackRatio))}),
                           slash(true),
                           slash(true),
                           slash(false),
                           slash(true),
                           slash(true),
                           slash(false),
                           slash(true),
                           slash(true),
                           row({atk(V(keqingStarwardSwordLastAttackRatio))}),
                       },
                       electro, burst);
  // Only this tile calls .opened() in this file.
  Block burstBlock = {
      tile(whole,
           {
               B(key("Starward Sword First Attack DMG") + R(), {atk(V(keqingStarwardSwordFirstAttackRatio))}, {},
                 electro, burst),
               B(key("Starward Sword Consecutive Slash DMG") + R(), {atk(V(keqingStarwardSwordConsecutiveSlashRatio))},
                 {}, electro, burst),
               B(key("Starward Sword Last Attack DMG") + R(), {atk(V(keqingStarwardSwordLastAttackRatio))}, {}, electro,
                 burst),
           })
          .opened(),
  };

  return {kKeqing, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection keqingCard() {
  // The card defines the lambda again and repeats the same true/true/false pattern, so both copies
  // must change together.
  const auto slash = [](bool ignoreReaction) {
    return row({atk(V(keqingStarwardSwordConsecutiveSlashRatio))}, {}, ignoreReaction);
  };
  return {
      kKeqing,
      {
          B(key("Stellar Restoration Slashing DMG") + R(), {atk(V(keqingStellarRestorationSlashingRatio))}, {}, electro,
            skill),
          L(key("Starward Sword whole DMG") + ":",
            {row({atk(V(keqingStarwardSwordFirstAttackRatio))}), slash(true), slash(true), slash(false), slash(true),
             slash(true), slash(false), slash(true), slash(true), row({atk(V(keqingStarwardSwordLastAttackRatio))})},
            electro, burst),
      }};
}

}  // namespace talmora::lines
