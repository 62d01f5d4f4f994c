/*
 * Builds kWanderer's damage lines. Normal, charged and plunge lines are anemo. In the skill block
 * the normal and charged ratios are scaled by the skill's Fushoudan and Toufukai percents. The
 * burst line carries a second-constellation bonus, and there is also a two-line card. The scaled
 * ratios are derived once at the top and reused by the labels and by the sixth-constellation extra
 * hits.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines wandererLines() {
  // The normal and charged attacks under the skill: talent ratio times the skill's
  // percent, left to right.
  const Ex fushoudan = V(wandererFushoudanRatio);
  const Ex toufukai = V(wandererToufukaiRatio);
  // Worked example: hit1Ratio 70 and wandererFushoudanRatio 150 give 70 × 150 / 100 = 105.
  const Ex wandererFushoudanHit1Ratio = V(hit1Ratio) * fushoudan / 100;
  const Ex wandererFushoudanHit2Ratio = V(hit2Ratio) * fushoudan / 100;
  const Ex wandererFushoudanHit3Ratio = V(hit3Ratio) * fushoudan / 100;
  const Ex wandererToufukaiChargedRatio = V(chargedRatio) * toufukai / 100;
  // Burst bonus of the second constellation; absent while it is off.
  const Ex wandererC2Bonus = onlyIf(V(wandererC2On), 4 * V(wandererC2Stack));

  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, anemo, charged),
           {
               hitLines(anemo, {1, 1, 2}),
               plungeLines(anemo),
           }),
  };

  // The label is the key, then the skill percent and the translated hit name. The tail closes the
  // bracket and adds ×2 for the third hit.
  const auto fushoudanLabel = [&](const char* k, const char* hit, const char* tail) {
    return key(k) + ":(" + num(fushoudan) + "%" + tr(hit) + tail;
  };
  // Each extra hit deals 40% of the Fushoudan ratio it receives and appears only under
  // wandererC6On. From the ratio of 105 above, the ATK share is 42.
  const auto additional = [&](const char* k, const Ex& ratio) {
    return B(key(k) + ":(40%" + tr("Base Damage") + ")", {atk(ratio * 0.4)}, {}, anemo, AttackKind::normal)
        .when(V(wandererC6On));
  };
  // The wind-arrow line reads 60 while wandererC1On holds and 35 otherwise, in both its label and
  // its ATK term. It is shown only while wandererGalesOfReverieOn holds.
  Block skillBlock = {
      B(key("Hanega: Song of the Wind DMG") + R(), {atk(V(wandererSongOfTheWindRatio))}, {}, anemo, skill),
      B(fushoudanLabel("Kuugo: Fushoudan 1-Hit DMG", "1-Hit Damage", ")"), {atk(wandererFushoudanHit1Ratio)}, {}, anemo,
        AttackKind::normal),
      B(fushoudanLabel("Kuugo: Fushoudan 2-Hit DMG", "2-Hit Damage", ")"), {atk(wandererFushoudanHit2Ratio)}, {}, anemo,
        AttackKind::normal),
      B(fushoudanLabel("Kuugo: Fushoudan 3-Hit DMG", "3-Hit Damage", "\u00d72)"), {atk(wandererFushoudanHit3Ratio)}, {},
        anemo, AttackKind::normal),
      additional("Kuugo: Fushoudan 1-Hit additional DMG", wandererFushoudanHit1Ratio),
      additional("Kuugo: Fushoudan 2-Hit additional DMG", wandererFushoudanHit2Ratio),
      additional("Kuugo: Fushoudan 3-Hit additional DMG", wandererFushoudanHit3Ratio),
      B(key("Kuugo: Toufukai DMG") + ":(" + num(toufukai) + "%" + tr("Charged Attack Damage") + ")",
        {atk(wandererToufukaiChargedRatio)}, {}, anemo, charged),
      B(key("Wind arrow DMG") + choose(V(wandererC1On), ":(60% \u00d74)", ":(35% \u00d74)"),
        {atk(when(V(wandererC1On), 60, 35))}, {}, anemo, other)
          .when(V(wandererGalesOfReverieOn)),
  };

  // wandererC2Bonus goes in the bonus list. With four stacks it adds 4 × 4 = 16.
  Block burstBlock = {
      B(key("Kyougen: Five Ceremonial Plays DMG") + Rx(5), {atk(V(wandererFiveCeremonialPlaysRatio))},
        {wandererC2Bonus}, anemo, burst),
  };

  return {kWanderer, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection wandererCard() {
  // The card writes the first Fushoudan ratio and the C2 bonus inline instead of using the locals,
  // so a change must be made in both places.
  return {
      kWanderer,
      {
          B(key("Kuugo: Fushoudan 1-Hit DMG") + ":(" + num(V(wandererFushoudanRatio)) + "%" + key("1-Hit Damage") + ")",
            {atk(V(hit1Ratio) * V(wandererFushoudanRatio) / 100)}, {}, anemo, AttackKind::normal),
          B(key("Kyougen: Five Ceremonial Plays DMG") + Rx(5), {atk(V(wandererFiveCeremonialPlaysRatio))},
            {onlyIf(V(wandererC2On), 4 * V(wandererC2Stack))}, anemo, burst),
      }};
}

}  // namespace talmora::lines
