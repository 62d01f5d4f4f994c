/*
 * Builds kXiao's lines. Normal, charged and plunge lines are anemo while xiaoBaneOfAllEvilOn holds
 * and physical otherwise. The skill line is always anemo, and there is no burst block. The card
 * shows the high plunge and the skill.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines xiaoLines() {
  const ElemSpec infused = elemIf(V(xiaoBaneOfAllEvilOn), anemo, physical);

  std::vector<Line> normalChildren = hitLines(infused, {1, 1, 2, 2, 2, 2});
  normalChildren.push_back(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, infused, charged));
  append(normalChildren, plungeLines(infused));
  // The high plunge heads the tile.
  const Line highPlunge = normalChildren.back();
  // back() copies the last line that plungeLines appended, and pop_back then removes it so it is
  // not listed twice. These two steps must stay in this order.
  normalChildren.pop_back();
  Block normalBlock = {tile(highPlunge, normalChildren)};

  Block skillBlock = {
      B(key("Lemniscatic Wind Cycling DMG") + R(s2), {atk(V(xiaoLemniscaticWindCyclingRatio))}, {}, anemo, skill),
  };

  return {kXiao, {normalBlock}, {skillBlock}, {}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection xiaoCard() {
  return {
      kXiao,
      {
          B(key("High Plunge Damage") + R(), {atk(V(highPlungeRatio))}, {},
            elemIf(V(xiaoBaneOfAllEvilOn), anemo, physical), plunge),
          B(key("Lemniscatic Wind Cycling DMG") + R(s2), {atk(V(xiaoLemniscaticWindCyclingRatio))}, {}, anemo, skill),
      }};
}

}  // namespace talmora::lines
