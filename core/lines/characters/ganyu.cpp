/*
 * Builds the damage lines for the kGanyu character. ganyuLines groups Line values into blocks for
 * normal attacks, skill and burst, and ganyuCard picks one line and its Melt copy for the damage
 * card. Each tile pairs a head line with its child lines, here mostly a Melt copy at factor 1.5
 * that meltOf makes from the head.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines ganyuLines() {
  // This head's children hold the generic aim, hit and plunge lines, so those appear under the
  // charged aim and not in tiles of their own.
  const Line chargedAim =
      B(key("Charged Aim Shoot Damage") + R(), {atk(V(ganyuChargedAimShootRatio))}, {}, cryo, charged);
  const Line frostflake = B(key("Frostflake Arrow") + R(), {atk(V(ganyuFrostflakeArrowRatio))}, {}, cryo, charged);
  // Only the bloom line carries the Amos extra bonus; the other cryo heads pass an empty extras
  // list.
  const Line bloom = B(key("Frostflake Bloom") + R(), {atk(V(ganyuFrostflakeArrowBloomRatio))},
                       {V(amosExtraChargedDmgBonus)}, cryo, charged);
  // The two rows are the arrow and the bloom, and the bloom row carries the same Amos extra as the
  // single bloom line.
  const Line all = L(key("Frostflake Arrow All") + ":",
                     {row({atk(V(ganyuFrostflakeArrowRatio))}),
                      row({atk(V(ganyuFrostflakeArrowBloomRatio))}, {V(amosExtraChargedDmgBonus)})},
                     cryo, charged);

  Block normalBlock = {
      tile(chargedAim,
           {
               meltOf(chargedAim, 1.5),
               hitLines(physical, {1, 1, 1, 1, 1, 1}),
               B(key("Aim Shoot Damage") + R(), {atk(V(aimShootRatio))}, {}, physical, AttackKind::normal),
               plungeLines(physical),
           }),
      tile(frostflake, {meltOf(frostflake, 1.5)}),
      tile(bloom, {meltOf(bloom, 1.5)}),
      tile(all, {meltOf(all, 1.5)}),
  };

  // The skill HP figure is shown with one decimal as a value line on the perFiveHundred scale, in
  // its own block ahead of the damage tile.
  Block skillValue = {
      valueLine(key("Trail of the Qilin HP") + ":(" + num(V(ganyuTrailOfTheQilinHp), f1) + ")",
                V(ganyuTrailOfTheQilinHp), grey900, perFiveHundred),
  };
  const Line qilin = B(key("Trail of the Qilin DMG") + R(), {atk(V(ganyuTrailOfTheQilinRatio))}, {}, cryo, skill);
  Block skillTiles = {tile(qilin, {meltOf(qilin, 1.5)})};

  const Line shower =
      B(key("Celestial Shower/per Ice Shard") + R(), {atk(V(ganyuCelestialShowerRatio))}, {}, cryo, burst);
  Block burstBlock = {tile(shower, {meltOf(shower, 1.5)})};

  // The blocks are ordered normal, skill and burst, and the skill entry holds two blocks.
  return {kGanyu, {normalBlock}, {skillValue, skillTiles}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection ganyuCard() {
  // This rebuilds the same "All" line as ganyuLines instead of sharing it, so a change to one has
  // to be copied to the other.
  const Line all = L(key("Frostflake Arrow All") + ":",
                     {row({atk(V(ganyuFrostflakeArrowRatio))}),
                      row({atk(V(ganyuFrostflakeArrowBloomRatio))}, {V(amosExtraChargedDmgBonus)})},
                     cryo, charged);
  // The Melt copy gets a new label, the key plus meltLabel(1.5), so the card names the reaction.
  return {kGanyu, {all, meltOf(all, 1.5).withLabel(key("Frostflake Arrow All") + meltLabel(1.5))}};
}

}  // namespace talmora::lines
