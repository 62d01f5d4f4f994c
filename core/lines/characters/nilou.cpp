/*
 * Builds the HP-scaled hydro lines for the kNilou character. hpLine makes each skill and burst
 * line from a key, an HP ratio and extras, and the C1 and C4 switches add constant extras.
 * nilouCard does not use these lines and shows a Bountiful Cores Bloom figure in one of two forms,
 * chosen by a condition.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines nilouLines() {
  // Constellation bonuses: always one entry, 0 while the switch is off.
  const Ex nilouC1Bonus = when(V(nilouC1On), 65, 0);
  const Ex nilouC4Bonus = when(V(nilouC4On), 50, 0);

  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, physical, charged),
           {
               hitLines(physical, {1, 1, 1}),
               plungeLines(physical, {}, {}, PlungeLabel::physical),
           }),
  };

  // The percentage in the label comes from firstRatio(). Each line is hydro and HP-scaled, with
  // the caller's extras moved in.
  const auto hpLine = [](const char* k, const Ex& ratio, std::vector<Ex> extras, AttackKind type) {
    return B(key(k) + ":(" + firstRatio() + "%HP)", {hp(ratio)}, std::move(extras), hydro, type);
  };
  Block skillBlock = {
      hpLine("Dance of Haftkarsvar DMG", V(nilouDanceOfHaftkarsvarRatio), {}, skill),
      hpLine("Sword Dance 1Hit DMG", V(nilouSwordDanceHit1Ratio), {}, skill),
      hpLine("Whirling Steps 1Hit DMG", V(nilouWhirlingStepsHit1Ratio), {}, skill),
      hpLine("Sword Dance 2Hit DMG", V(nilouSwordDanceHit2Ratio), {}, skill),
      hpLine("Whirling Steps 2Hit DMG", V(nilouWhirlingStepsHit2Ratio), {}, skill),
      hpLine("Luminous Illusion DMG", V(nilouLuminousIllusionRatio), {nilouC1Bonus}, skill),
      hpLine("Water Wheel DMG", V(nilouWaterWheelRatio), {}, skill),
  };

  // Both burst heads take the C4 extra of 50, and each gets a Vaporize copy at factor 2.
  const Line abzendegi = hpLine("Dance of Abzendegi DMG", V(nilouDanceOfAbzendegiRatio), {nilouC4Bonus}, burst);
  const Line aeon = hpLine("Lingering Aeon DMG", V(nilouLingeringAeonRatio), {nilouC4Bonus}, burst);
  Block burstBlock = {
      tile(abzendegi, {vaporizeOf(abzendegi, 2)}),
      tile(aeon, {vaporizeOf(aeon, 2)}),
  };

  return {kNilou, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection nilouCard() {
  const Ex d = V(bountifulCoresBloomDmg);
  const Cond critForm = V(nahidaconstellation2On2);
  // The title shows 4 × the bloom bonus to one decimal and the damage d rounded to one decimal.
  const Label title = key("Bountiful Cores Bloom") + ":(" + num(4 * V(bountifulCoresBloomBonus), f1) + "%) " +
                      key("DMG") + ":" + num(d, NumFmt::Round1);
  // The condition read from nahidaconstellation2On2 picks the form. While it holds, T gets d, 1.2
  // × d and 2 × d. For example, d = 10000 gives 10000, 12000 and 20000. Otherwise the green
  // plainBar is shown.
  return {kNilou,
          {
              plainBar(title, 800.0, 10.0, Colour{Swatch::green, 500}, 10.0).when(!critForm),
              T(title, d, 1.2 * d, 2 * d, Swatch::lightGreen).when(critForm),
          }};
}

}  // namespace talmora::lines
