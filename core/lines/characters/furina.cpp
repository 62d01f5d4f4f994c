/*
 * Builds Furina's damage and healing lines and card. Two sixth-constellation flags add HP terms to
 * every normal-attack line. The first flag also turns those lines hydro and adds a blue Vaporize
 * copy of each. Salon lines scale their HP ratio by the number of party members above half HP and
 * take a bonus capped at 28. The healing bars share one healing multiplier.
 */
#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines furinaLines() {
  // Example: 20% and 10% bonuses give a multiplier of 1.3.
  const Ex healingMultiplier = 1 + V(totalHealingBonus) / 100 + V(incomingHealingBonus) / 100;
  // HP terms after the first term of every normal-attack line; absent while off.
  const Term c6p1Term = hp(onlyIf(V(furinaC6p1On), 18));
  const Term c6p2Term = hp(onlyIf(V(furinaC6p2On), 25));
  // Builds the three-term list for a loop row or the charged hit: the ATK ratio, then both C6 HP
  // terms.
  const auto withFurinaC6Terms = [&](const Ex& ratio) { return std::vector<Term>{atk(ratio), c6p1Term, c6p2Term}; };
  // The salon members' ratio grows by a tenth per party member above half HP.
  const Ex salonMultiplier = 1 + V(furinaHpOver50Count) * 0.1;
  const Ex salonX = V(totalHp) * 0.7 / 1000;
  // Example: 30000 HP gives 21. 50000 HP gives 35, so the bonus stays at 28.
  const Ex furinaSalonBonus = when(salonX <= 28, salonX, 28);
  // 4% of max HP scaled by the healing multiplier; its bar shows only with the second C6 part.
  const Ex furinaExtraHealing = V(totalHp) * 0.04 * healingMultiplier;
  const Ex furinaSingerHealing =
      (V(totalHp) * V(furinaSingerHealingRatio) / 100 + V(furinaSingerHealingFlat)) * healingMultiplier;

  const ElemSpec infused = elemIf(V(furinaC6p1On), hydro, physical);
  // A normal-attack line and, while the first C6 part holds, its hydro Vaporize
  // variant, which takes no attack-kind bonus.
  const auto withVariant = [&](std::vector<Line>& out, const Line& line) {
    out.push_back(line);
    // Each copy is typed other, recoloured blue and gated on the first C6 flag, so with that flag
    // off only the original lines remain.
    out.push_back(vaporizeOf(line, 2).withElem(hydro).withType(other).col(blue).when(V(furinaC6p1On)));
  };
  std::vector<Line> children;
  // Passing the C6 terms to hitLines, and to plungeLines below, keeps the single hits in step with
  // the loop rows.
  for (const Line& hit : hitLines(infused, {1, 1, 1, 1}, {}, {c6p1Term, c6p2Term})) withVariant(children, hit);
  withVariant(children,
              B(key("Charged Attack Damage") + R(), withFurinaC6Terms(V(chargedRatio)), {}, infused, charged));
  for (const Line& p : plungeLines(infused, {}, {c6p1Term, c6p2Term})) withVariant(children, p);

  const Line surging =
      B(key("Spiritbreath Thorn/Surging Blade DMG") + R(), {atk(V(surgingBladeRatio))}, {}, hydro, other);
  // The Vaporize variant drops its extras, so the salon bonus does not reach it.
  const auto hydroTile = [](const Line& head) { return tile(head, {vaporizeOf(head, 2).withExtras({}).col(blue)}); };
  Block normalBlock = {
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":",
             {row(withFurinaC6Terms(V(hit1Ratio))), row(withFurinaC6Terms(V(hit2Ratio))),
              row(withFurinaC6Terms(V(hit3Ratio))), row(withFurinaC6Terms(V(hit4Ratio)))},
             infused, AttackKind::normal),
           children),
      hydroTile(surging),
      statBar(key("Extra Healing") + ":" + num(furinaExtraHealing, f2) + "(4%HP)", furinaExtraHealing, greenAccent400)
          .when(V(furinaC6p2On)),
  };

  // The label shows the base ratio, while the damage term uses that ratio times salonMultiplier.
  const auto salonTile = [&](const char* k, const Ex& ratio) {
    return hydroTile(
        B(key(k) + ":(" + num(ratio) + "%HP)", {hp(ratio * salonMultiplier)}, {furinaSalonBonus}, hydro, skill));
  };
  Block skillBlock = {
      salonTile("Ousia Bubble DMG", V(furinaOusiaBubbleRatio)),
      salonTile("Gentilhomme Usher DMG", V(furinaGentilhommeUsherRatio)),
      salonTile("Surintendante Chevalmarin DMG", V(furinaSurintendanteChevalmarinRatio)),
      salonTile("Mademoiselle Crabaletta DMG", V(furinaMademoiselleCrabalettaRatio)),
      statBar(key("Singer of Many Waters Healing") + ":" + num(furinaSingerHealing, f2) + "(" +
                  num(V(furinaSingerHealingRatio)) + "%HP+" + num(V(furinaSingerHealingFlat)) + ")",
              furinaSingerHealing, greenAccent400),
  };

  Block burstBlock = {
      hydroTile(B(key("Let the People Rejoice DMG") + ":(" + firstRatio() + "%HP)",
                  {hp(V(furinaLetThePeopleRejoiceRatio))}, {}, hydro, burst)),
  };

  return {kFurina, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection furinaCard() {
  // The card rebuilds the loop rows and the Crabaletta line inline, writing the 28 cap through
  // capped.
  const auto hit = [](int n) {
    return row({atk(hitRatio(n)), hp(onlyIf(V(furinaC6p1On), 15)), hp(onlyIf(V(furinaC6p2On), 20))});
  };
  const Ex crab = V(furinaMademoiselleCrabalettaRatio);
  return {kFurina,
          {
              L(key("Normal Attack Damage") + "/" + tr("per loop") + ":", {hit(1), hit(2), hit(3), hit(4)},
                elemIf(V(furinaC6p1On), hydro, physical), AttackKind::normal),
              B(key("Mademoiselle Crabaletta DMG") + ":(" + num(crab) + "%HP)",
                {hp(crab * (1 + 0.1 * V(furinaHpOver50Count)))}, {capped(V(totalHp) * 0.7 / 1000, 28.0)}, hydro, skill),
          }};
}

}  // namespace talmora::lines
