#include <string>

#include "calc/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines xiaoLines() {
  const ElemSpec infused = elemIf(V(xiaoBaneOfAllEvilOn), anemo, physical);

  std::vector<Line> normalChildren;
  for (int n = 1; n <= 6; ++n) {
    normalChildren.push_back(B(key(std::to_string(n) + "-Hit Damage") + (n >= 3 ? Rx(2) : R()), {atk(hitRatio(n))}, {},
                               infused, AttackKind::normal));
  }
  normalChildren.push_back(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, infused, charged));
  normalChildren.push_back(B(key("Plunge Damage") + R(), {atk(V(plungeRatio))}, {}, infused, plunge));
  normalChildren.push_back(B(key("Low Plunge Damage") + R(), {atk(V(lowPlungeRatio))}, {}, infused, plunge));
  Block normalBlock = {
      tile(B(key("High Plunge Damage") + R(), {atk(V(highPlungeRatio))}, {}, infused, plunge), normalChildren),
  };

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
