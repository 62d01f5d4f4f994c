/*
 * Builds the damage lines for the kNahida character. Two Tri-Karma lines share extras built from a
 * pyro-count bonus and an Elemental Mastery bonus, plus a crit rate that also comes from mastery
 * above 200. Normal attacks are plain dendro lines. nahidaCard builds the same Tri-Karma line with
 * capped.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines nahidaLines() {
  // Illusory Heart's bonus for one or two pyro members; absent for any other count.
  const Ex pyroCount = V(nahidaPyroCount);
  // A count of 1 gives the one-pyro bonus and 2 gives the two-pyro bonus. The inner onlyIf leaves
  // the bonus absent for any other count, and the outer onlyIf does the same while the switch is
  // off.
  const Ex nahidaTriKarmaPyroBonus = onlyIf(
      V(nahidaIllusoryHeartOn),
      when(pyroCount == 1, V(nahidaIllusoryHeart1PyroBonus), onlyIf(pyroCount == 2, V(nahidaIllusoryHeart2PyroBonus))));
  // Mastery above 200: 0.1% bonus and 0.03% crit rate per point, capped at 80 and 24.
  const Ex aboveThreshold = V(totalEm) > 200;
  const Ex emBonus = (V(totalEm) - 200) * 0.1;
  const Ex critRate = (V(totalEm) - 200) * 0.03;
  // Example: EM 600 gives (600 − 200) × 0.1 = 40 bonus and × 0.03 = 12 crit rate. EM 1200 gives
  // 100 and 30, capped to 80 and 24. At 200 or below the bonus is absent and the crit rate is 0.
  const Ex nahidaTriKarmaEmBonus = onlyIf(aboveThreshold, when(emBonus > 80, 80, emBonus));
  const Ex nahidaTriKarmaCritRate = when(aboveThreshold, when(critRate > 24, 24, critRate), 0);
  // Both Tri-Karma lines take these extras and the same .CR crit rate.
  const std::vector<Ex> triKarmaExtras = {nahidaTriKarmaPyroBonus, nahidaTriKarmaEmBonus};

  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, dendro, charged),
           {
               hitLines(dendro, {1, 1, 1, 1}),
               plungeLines(dendro),
           }),
  };

  Block skillBlock = {
      B(key("All Schemes to Know Press DMG") + R(), {atk(V(nahidaAllSchemesToKnowPressRatio))}, {}, dendro, skill),
      B(key("All Schemes to Know Hold DMG") + R(), {atk(V(nahidaAllSchemesToKnowHoldRatio))}, {}, dendro, skill),
      B(key("Tri-Karma Purification DMG") + ":(" + num(V(nahidaTriKarmaPurificationAtkRatio)) + "%ATK+" +
            num(V(nahidaTriKarmaPurificationEmRatio)) + "%EM)",
        {atk(V(nahidaTriKarmaPurificationAtkRatio)), em(V(nahidaTriKarmaPurificationEmRatio))}, triKarmaExtras, dendro,
        skill)
          .CR(nahidaTriKarmaCritRate),
      B(key("Tri-Karma Purification: Karmic Oblivion DMG") + ":(200%ATK+400%EM)", {atk(200), em(400)}, triKarmaExtras,
        dendro, skill)
          .CR(nahidaTriKarmaCritRate)
          .when(V(nahidaC6On)),
  };

  return {kNahida, {normalBlock}, {skillBlock}, {}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection nahidaCard() {
  // Here the mastery caps use capped() rather than nested when; the thresholds and factors match
  // those in nahidaLines.
  const Ex overEm = V(totalEm) - 200;
  const Cond above200 = V(totalEm) > 200;
  const Ex heart =
      onlyIf(V(nahidaIllusoryHeartOn), when(V(nahidaPyroCount) == 1, V(nahidaIllusoryHeart1PyroBonus),
                                            onlyIf(V(nahidaPyroCount) == 2, V(nahidaIllusoryHeart2PyroBonus))));
  // This label has no ratio suffix, unlike the Tri-Karma line in nahidaLines.
  return {kNahida,
          {
              B(key("Tri-Karma Purification DMG"),
                {atk(V(nahidaTriKarmaPurificationAtkRatio)), em(V(nahidaTriKarmaPurificationEmRatio))},
                {heart, onlyIf(above200, capped(overEm * 0.1, 80.0))}, dendro, skill)
                  .CR(when(above200, capped(overEm * 0.03, 24.0), 0)),
          }};
}

}  // namespace talmora::lines
