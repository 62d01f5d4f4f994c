#include <string>

#include "calc/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines yaeLines() {
  std::vector<Line> normalChildren;
  for (int n = 1; n <= 3; ++n) {
    normalChildren.push_back(
        B(key(std::to_string(n) + "-Hit Damage") + R(), {atk(hitRatio(n))}, {}, electro, AttackKind::normal));
  }
  normalChildren.push_back(B(key("Plunge Damage") + R(), {atk(V(plungeRatio))}, {}, electro, plunge));
  normalChildren.push_back(B(key("Low Plunge Damage") + R(), {atk(V(lowPlungeRatio))}, {}, electro, plunge));
  normalChildren.push_back(B(key("High Plunge Damage") + R(), {atk(V(highPlungeRatio))}, {}, electro, plunge));
  Block normalBlock = {
      tile(B(key("Charged Attack Damage") + R(), {atk(V(chargedRatio))}, {}, electro, charged), normalChildren),
  };

  Block skillBlock = {
      B(key("Yakan Evocation: Sesshou Sakura DMG") + R(), {atk(V(yaeSesshouSakuraRatio))}, {}, electro, skill)
          .ignoreDef(when(V(yaeC6On), 60, 0)),
  };

  Block burstBlock = {
      B(key("Great Secret Art:Tenko Kenshin DMG") + R(), {atk(V(yaeTenkoKenshinRatio))}, {}, electro, burst)
          .gapAfter(10),
      B(key("Tenko Thunderbolt DMG") + R(), {atk(V(yaeTenkoThunderboltRatio))}, {}, electro, burst).gapAfter(10),
  };

  return {kYae, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection yaeCard() {
  return {kYae,
          {
              B(key("Yakan Evocation: Sesshou Sakura DMG") + R(), {atk(V(yaeSesshouSakuraRatio))}, {}, electro, skill)
                  .ignoreDef(when(V(yaeC6On), 60, 0)),
              B(key("Tenko Thunderbolt DMG") + R(), {atk(V(yaeTenkoThunderboltRatio))}, {}, electro, burst),
          }};
}

}  // namespace talmora::lines
