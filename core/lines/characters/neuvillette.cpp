/*
 * Builds the HP-scaled hydro lines for the kNeuvillette character. A stack count sets a multiplier
 * on the two charged HP lines and, with C2, extra crit damage. hydroTile pairs heads with a blue
 * Vaporize copy at factor 2. neuvilletteCard rebuilds the charged line with its own stack mapping
 * and adds one burst line.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines neuvilletteLines() {
  const Ex stack = V(neuvilletteHeirStack);
  // Stacks 0, 1 and 2 give 1, 1.1 and 1.25. Any other value, including 3 or more, gives 1.6.
  const Ex neuvilletteHeirMultiplier = when(stack == 0, 1, when(stack == 1, 1.1, when(stack == 2, 1.25, 1.6)));
  // C2 adds 14 crit damage per stack. For example, 3 stacks give 42. While C2 is off the bonus is
  // 0.0.
  const Ex neuvilletteHeirCritDamage = when(V(neuvilletteC2On), real(14 * stack), 0.0);

  const auto hydroTile = [](const Line& head) { return tile(head, {vaporizeOf(head, 2).col(blue)}); };

  const Line judgment =
      B(key("ChargedAttack:Equitable Judgment DMG") + ":(" + num(V(neuvilletteEquitableJudgmentRatio)) + "%HP)",
        {hp(V(neuvilletteEquitableJudgmentRatio) * neuvilletteHeirMultiplier)}, {}, hydro, charged)
          .CD(neuvilletteHeirCritDamage);
  const Line current =
      B(key("Additional Current DMG") + ":(10%HP)", {hp(10 * neuvilletteHeirMultiplier)}, {}, hydro, charged)
          .CD(neuvilletteHeirCritDamage);
  // The judgment tile is built with tile directly so that its children can hold the hits, the ATK
  // charged line and the plunges next to the blue copy.
  Block normalBlock = {
      tile(judgment,
           {
               vaporizeOf(judgment, 2).col(blue),
               hitLines(hydro, {1, 1, 2}),
               B(key("Charged Attack Damage") + R(), {atk(V(chargedRatio))}, {}, hydro, charged),
               plungeLines(hydro),
           }),
      hydroTile(current).when(V(neuvilletteC6On)),
  };

  Block skillBlock = {
      hydroTile(B(key("O Tears, I Shall Repay DMG") + ":(" + num(V(neuvilletteOTearsIShallRepayRatio)) + "%HP)",
                  {hp(V(neuvilletteOTearsIShallRepayRatio))}, {}, hydro, skill)),
      hydroTile(B(key("Spiritbreath Thorn DMG") + R(), {atk(V(spiritbreathThornRatio))}, {}, hydro, skill)),
  };

  Block burstBlock = {
      hydroTile(B(key("O Tides, I Have Returned DMG") + ":(" + num(V(neuvilletteOTidesIHaveReturnedRatio)) + "%HP)",
                  {hp(V(neuvilletteOTidesIHaveReturnedRatio))}, {}, hydro, burst)),
      hydroTile(B(key("Waterfall DMG") + R(), {hp(V(neuvilletteWaterfallRatio))}, {}, hydro, burst)),
  };

  return {kNeuvillette, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection neuvilletteCard() {
  const Ex heir = V(neuvilletteHeirStack);
  // In the card, stacks 1, 2 and 3 map to 1.1, 1.25 and 1.6, and every other value, 0 included,
  // maps to 1.
  const Ex scale = when(heir == 1, 1.1, when(heir == 2, 1.25, when(heir == 3, 1.6, 1)));
  const Ex judgment = V(neuvilletteEquitableJudgmentRatio);
  return {kNeuvillette,
          {
              B(key("ChargedAttack:Equitable Judgment DMG") + ":(" + num(judgment) + "%HP)", {hp(judgment * scale)}, {},
                hydro, charged)
                  .CD(when(V(neuvilletteC2On), 14 * heir, 0)),
              B(key("O Tides, I Have Returned DMG") + ":(" + firstRatio() + "%HP)",
                {hp(V(neuvilletteOTidesIHaveReturnedRatio))}, {}, hydro, burst),
          }};
}

}  // namespace talmora::lines
