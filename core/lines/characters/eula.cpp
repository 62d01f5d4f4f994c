/*
 * Builds Eula's damage lines and card. The normal block sums seven physical rows. The skill block
 * holds the cryo vortex lines and the physical Roiling Rime. The burst block holds Glacial
 * Illumination and Lightfall Sword, whose ratio grows with stacks. Both physical burst-kind lines
 * take the same C4 bonus.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines eulaLines() {
  // Lightfall Sword grows with each Glacial Illumination stack.
  const Ex eulaLightfallSwordRatio =
      V(eulaLightfallSwordBaseRatio) + V(eulaLightfallSwordPerStackRatio) * real(V(eulaGlacialIlluminationStack));
  // Half the Lightfall base ratio; the stack count has no effect on it.
  const Ex roilingRimeRatio = V(eulaLightfallSwordBaseRatio) / 2;
  const Ex c4Bonus = when(V(eulaC4On), 25, 0);

  std::vector<LoopRow> loopRows;
  // Hits 3 and 5 appear twice, matching the counts of 2 passed to hitLines below.
  for (int n : {1, 2, 3, 3, 4, 5, 5}) loopRows.push_back(row({atk(hitRatio(n))}));
  std::vector<Line> normalChildren;
  append(normalChildren, hitLines(physical, {1, 1, 2, 1, 2}));
  normalChildren.push_back(
      B(key("Charged Attack Spinning Damage") + R(), {atk(V(chargedCyclicRatio))}, {}, physical, charged));
  normalChildren.push_back(
      B(key("Charged Attack Final Damage") + R(), {atk(V(chargedFinalRatio))}, {}, physical, charged));
  append(normalChildren, plungeLines(physical));
  Block normalBlock = {
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":", loopRows, physical, AttackKind::normal),
           normalChildren),
  };

  // Roiling Rime sits in the skill block but is a physical line of burst kind with the C4 bonus.
  // gapAfter(10) spaces it from the next block.
  Block skillBlock = {
      tile(B(key("IceTide Vortex(press)") + R(), {atk(V(eulaIcetideVortexPressRatio))}, {}, cryo, skill),
           {
               B(key("IceTide Vortex(hold)") + R(), {atk(V(eulaIcetideVortexHoldRatio))}, {}, cryo, skill),
               B(key("Icewhirl Brand") + R(), {atk(V(eulaIcewhirlBrandRatio))}, {}, cryo, skill),
           }),
      B(key("Roiling Rime") + Req(roilingRimeRatio, s2), {atk(roilingRimeRatio)}, {c4Bonus}, physical, burst)
          .gapAfter(10),
  };

  // The label and the damage both take the full burst multiplier.
  Block burstBlock = {
      B(key("Glacial Illumination") + R(), {atk(V(eulaGlacialIlluminationRatio))}, {}, cryo, burst).gapAfter(10),
      B(key("Lightfall Sword") + Req(eulaLightfallSwordRatio, s2), {atk(eulaLightfallSwordRatio)}, {c4Bonus}, physical,
        burst)
          .gapAfter(10),
  };

  return {kEula, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection eulaCard() {
  // The card rebuilds the stacked ratio and keeps only Lightfall Sword.
  const Ex lightfall =
      V(eulaLightfallSwordBaseRatio) + V(eulaLightfallSwordPerStackRatio) * V(eulaGlacialIlluminationStack);
  return {
      kEula,
      {
          B(key("Lightfall Sword") + Req(lightfall, s2), {atk(lightfall)}, {when(V(eulaC4On), 25, 0)}, physical, burst),
      }};
}

}  // namespace talmora::lines
