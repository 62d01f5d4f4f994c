/*
 * Builds kTighnari's damage lines. The normal block holds dendro charged shots that all share one
 * first-constellation crit-rate expression. There is a one-line skill block, a burst block with
 * two shaft lines, and a card that shows the Clusterbloom line.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines tighnariLines() {
  // The first constellation's crit rate for his charged shots.
  const Ex tighnariChargedCritRate = when(V(tighnariC1On), 15, 0);

  // Every charged line in this block, including the 150% arrow, gets tighnariChargedCritRate,
  // which is 15 while tighnariC1On holds and 0 otherwise. The 150% arrow has a fixed ATK share and
  // is shown only under tighnariC6On.
  Block normalBlock = {
      tile(B(key("Charged Aim Shoot Damage") + R(), {atk(V(tighnariChargedAimShootRatio))}, {}, dendro, charged)
               .CR(tighnariChargedCritRate),
           {
               hitLines(physical, {1, 1, 2, 1}),
               B(key("Aim Shoot Damage") + R(), {atk(V(aimShootRatio))}, {}, physical, AttackKind::normal),
               plungeLines(physical),
           }),
      B(key("Wreath Arrow DMG") + R(), {atk(V(tighnariWreathArrowRatio))}, {}, dendro, charged)
          .CR(tighnariChargedCritRate),
      B(key("Clusterbloom Arrow DMG") + ":(" + firstRatio() + "%) \u00d74", {atk(V(tighnariClusterbloomArrowRatio))},
        {}, dendro, charged)
          .CR(tighnariChargedCritRate),
      B(key("Clusterbloom Arrow DMG") + ":(150%)", {atk(150)}, {}, dendro, charged)
          .CR(tighnariChargedCritRate)
          .when(V(tighnariC6On)),
  };

  Block skillBlock = {
      B(key("Vijnana-Phala Mine DMG") + R(), {atk(V(tighnariVijnanaPhalaMineRatio))}, {}, dendro, skill),
  };

  // Both shaft labels write the ratio times 6 by hand, while each ATK term holds a single ratio.
  Block burstBlock = {
      B(key("Tanglevine Shaft DMG") + ":(" + firstRatio() + "% * 6)", {atk(V(tighnariTanglevineShaftRatio))}, {},
        dendro, burst),
      B(key("Secondary Tanglevine Shaft DMG") + ":(" + firstRatio() + "% * 6)",
        {atk(V(tighnariSecondaryTanglevineShaftRatio))}, {}, dendro, burst),
  };

  return {kTighnari, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection tighnariCard() {
  // The card writes the crit-rate expression inline instead of using the local from tighnariLines,
  // so the two must be kept in step.
  return {kTighnari,
          {
              B(key("Clusterbloom Arrow DMG") + ":(" + firstRatio() + "%) \u00d74",
                {atk(V(tighnariClusterbloomArrowRatio))}, {}, dendro, charged)
                  .CR(when(V(tighnariC1On), 15, 0)),
          }};
}

}  // namespace talmora::lines
