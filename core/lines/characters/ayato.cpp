/*
 * Builds Ayato's damage lines and card. The normal block sums a physical per-loop line over six
 * rows. The skill block gives Shunsuiken hits that add a Namisen HP share and a C1 bonus. Every
 * skill and burst line is tiled with its Vaporize variant at factor 2.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines ayatoLines() {
  // Percent of max HP added by the Namisen stacks.
  const Ex ayatoNamisenHpTerm = V(ayatoNamisenBonusRatio) * real(V(ayatoNamisenStack));
  // Extra bonus of 40 with the first constellation, else 0; it goes to every Shunsuiken line and
  // the C6 extra line.
  const Ex c1Bonus = when(V(ayatoC1On), 40, 0);

  std::vector<LoopRow> loopRows;
  // Hit 4 appears twice, matching the count of 2 for the fourth hit in hitLines below. Every row
  // passes true as its third argument.
  for (int n : {1, 2, 3, 4, 4, 5}) loopRows.push_back(row({atk(hitRatio(n))}, {}, true));
  std::vector<Line> normalChildren = hitLines(physical, {1, 1, 1, 2, 1});
  normalChildren.push_back(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, physical, charged));
  append(normalChildren, plungeLines(physical, {}, {}, PlungeLabel::physical));
  Block normalBlock = {
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":", loopRows, physical, AttackKind::normal),
           normalChildren),
  };

  const auto withVaporize = [](const Line& head) { return tile(head, {vaporizeOf(head, 2)}); };
  // Shunsuiken hits use the normal attack kind even though they sit in the skill block.
  const auto shunsuiken = [&](const char* k, const Ex& r) {
    return B(key(k) + R(), {atk(r), hp(ayatoNamisenHpTerm)}, {c1Bonus}, hydro, AttackKind::normal);
  };
  // The fixed 450% extra line shows only with the sixth constellation. The water illusion line
  // takes neither the HP share nor the C1 bonus.
  Block skillBlock = {
      withVaporize(shunsuiken("Shunsuiken 1-Hit Damage", V(ayatoShunsuikenHit1Ratio))),
      withVaporize(shunsuiken("Shunsuiken 2-Hit Damage", V(ayatoShunsuikenHit2Ratio))),
      withVaporize(shunsuiken("Shunsuiken 3-Hit Damage", V(ayatoShunsuikenHit3Ratio))),
      withVaporize(
          B(key("Shunsuiken Extra Damage") + ":(450% \u00d7 2)", {atk(450)}, {c1Bonus}, hydro, AttackKind::normal))
          .when(V(ayatoC6On)),
      withVaporize(B(key("WaterIllusion Damage") + R(), {atk(V(ayatoWaterIllusionRatio))}, {}, hydro, skill)),
  };

  Block burstBlock = {
      withVaporize(B(key("Bloomwater Blade DMG") + R(), {atk(V(ayatoBloomwaterBladeRatio))}, {}, hydro, burst)),
  };

  return {kAyato, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection ayatoCard() {
  // The card keeps only the first Shunsuiken hit.
  return {kAyato,
          {
              B(key("Shunsuiken 1-Hit Damage") + R(),
                {atk(V(ayatoShunsuikenHit1Ratio)), hp(V(ayatoNamisenBonusRatio) * V(ayatoNamisenStack))},
                {when(V(ayatoC1On), 40, 0)}, hydro, AttackKind::normal),
          }};
}

}  // namespace talmora::lines
