/*
 * Builds kYelan's lines, most of which scale with HP. The normal block is headed by the
 * Breakthrough Barb, and a separate sixth-constellation special-barb tile follows. There is a
 * Lingering Lifeline skill tile and three burst tiles, and every hydro head is followed by its
 * vaporize variant at factor 2. The physical hits, the aimed shot and the plunges have no vaporize
 * variant. The card pairs the skill with vaporize and adds the burst throw.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines yelanLines() {
  // The sixth constellation's barb: 156% of the barb's multiplier.
  const Ex yelanSpecialBarbRatio = 1.56 * V(yelanBreakthroughBarbRatio);

  const Line barb = B(key("Breakthrough Barb Damage") + R(), {hp(V(yelanBreakthroughBarbRatio))}, {}, hydro, charged);
  const Line chargedAim =
      B(key("Charged Aim Shoot Damage") + R(), {atk(V(yelanChargedAimShootRatio))}, {}, hydro, charged);
  const Line specialBarb =
      B(key("Special Breakthrough Barb Damage") + ":(" + num(V(yelanBreakthroughBarbRatio)) + "% * 156%)",
        {hp(yelanSpecialBarbRatio)}, {}, hydro, charged);
  // The special-barb tile, head and vaporize variant together, is shown only while yelanC6On
  // holds.
  Block normalBlock = {
      tile(barb,
           {
               vaporizeOf(barb, 2),
               hitLines(physical, {1, 1, 1, 1}),
               B(key("Aim Shoot Damage") + R(), {atk(V(aimShootRatio))}, {}, physical, AttackKind::normal),
               plungeLines(physical),
               chargedAim,
               vaporizeOf(chargedAim, 2),
           }),
      tile(specialBarb, {vaporizeOf(specialBarb, 2)}).when(V(yelanC6On)),
  };

  const Line lifeline =
      B(key("Lingering Lifeline Damage") + R(), {hp(V(yelanLingeringLifelineRatio))}, {}, hydro, skill);
  Block skillBlock = {tile(lifeline, {vaporizeOf(lifeline, 2)})};

  const Line dice = B(key("Depth-Clarion Dice Damage") + R(), {hp(V(yelanDepthClarionDiceRatio))}, {}, hydro, burst);
  const Line exquisite = B(key("Exquisite Throw Damage") + ":(" + num(V(yelanExquisiteThrowRatio)) + "% \u00d7 3)",
                           {hp(V(yelanExquisiteThrowRatio))}, {}, hydro, burst);
  // This is a fixed 14% HP share, shown in the burst block only under yelanC2On.
  const Line additional = B(key("Addtional Exquisite Throw Damage") + ":(14%)", {hp(14)}, {}, hydro, burst);
  Block burstBlock = {
      tile(dice, {vaporizeOf(dice, 2)}),
      tile(exquisite, {vaporizeOf(exquisite, 2)}),
      tile(additional, {vaporizeOf(additional, 2)}).when(V(yelanC2On)),
  };

  return {kYelan, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection yelanCard() {
  // The card builds the skill's vaporize line directly with vaporizeLabel and vaporizeFactor
  // instead of going through vaporizeOf.
  return {kYelan,
          {
              B(key("Lingering Lifeline Damage") + R() + vaporizeLabel(2), {hp(V(yelanLingeringLifelineRatio))}, {},
                hydro, skill, vaporizeFactor(2)),
              B(key("Exquisite Throw Damage") + ":(" + firstRatio() + "% \u00d7 3)", {hp(V(yelanExquisiteThrowRatio))},
                {}, hydro, burst),
          }};
}

}  // namespace talmora::lines
