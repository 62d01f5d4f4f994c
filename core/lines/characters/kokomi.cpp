/*
 * Builds the damage and regeneration lines for the kKokomi character. A burst switch adds HP terms
 * to normal, charged and Kurage damage, and only the normal and charged terms include part of the
 * healing bonus. Regeneration figures are value lines on the damageScale. kokomiCard repeats the
 * charged HP term and draws the Kurage figure as a plain bar.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines kokomiLines() {
  // HP shares that the burst adds to her attacks; the integer 0 while it is off.
  const Ex burstOn = V(kokomiNereidsAscensionOn);
  // 15% of the healing bonus is added to the normal and charged HP ratios. For example, a healing
  // bonus of 20 adds 3. The Kurage term does not get this part.
  const Ex healingPart = 0.15 * V(totalHealingBonus);
  const Ex kokomiChargedHpTerm = when(burstOn, V(kokomiNereidsAscensionChargedHpRatio) + healingPart, 0);
  const Ex kokomiNormalHpTerm = when(burstOn, V(kokomiNereidsAscensionNormalHpRatio) + healingPart, 0);
  const Ex kokomiKurageHpTerm = when(burstOn, V(kokomiNereidsAscensionKurageHpRatio), 0);

  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + R(), {atk(V(chargedRatio)), hp(kokomiChargedHpTerm)}, {}, hydro, charged),
           {
               hitLines(hydro, {1, 1, 1}, {}, {hp(kokomiNormalHpTerm)}),
               plungeLines(hydro),
               B(key("Swimming Fish Damage") + ":(30%HP)", {hp(30)}, {}, hydro, other).when(V(kokomiC1On)).gapAfter(0),
           }),
  };

  Block skillBlock = {
      B(key("Bake Kurage Damage") + R(), {atk(V(kokomiKurageRatio)), hp(kokomiKurageHpTerm)}, {}, hydro, skill)
          .gapAfter(10),
      valueLine(key("Bake Kurage Regeneration") + ":(" + num(V(kokomiKurageRegeneration), f1) + ")",
                V(kokomiKurageRegeneration), greenAccent400, damageScale),
  };

  Block burstBlock = {
      B(key("Nereid's Ascension") + R(), {hp(V(kokomiNereidsAscensionRatio))}, {}, hydro, burst).gapAfter(10),
      valueLine(key("HP Regeneration Per Hit") + ":(" + num(V(kokomiNereidsAscensionRegeneration), f1) + ")",
                V(kokomiNereidsAscensionRegeneration), greenAccent400, damageScale),
  };

  return {kKokomi, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection kokomiCard() {
  // This is the same expression as kokomiChargedHpTerm in kokomiLines, so the two must be kept in
  // step.
  const Ex nereid =
      when(V(kokomiNereidsAscensionOn), V(kokomiNereidsAscensionChargedHpRatio) + 0.15 * V(totalHealingBonus), 0);
  return {kKokomi,
          {
              B(key("Charged Attack Damage") + R(), {atk(V(chargedRatio)), hp(nereid)}, {}, hydro, charged),
              plainBar(key("Bake Kurage Regeneration") + ":(" + num(V(kokomiKurageRegeneration), f1) + ")", 400.0, 10.0,
                       greenAccent400, 10.0),
          }};
}

}  // namespace talmora::lines
