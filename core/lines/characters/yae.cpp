/*
 * Builds kYae's electro lines. The normal tile is headed by the charged attack, with three single
 * hits and the plunges under it. The skill line ignores 60 defence when yaeC6On holds, and each of
 * the two burst lines is followed by a gap of 10. The card holds the skill and thunderbolt lines.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines yaeLines() {
  std::vector<Line> normalChildren = hitLines(electro, {1, 1, 1});
  append(normalChildren, plungeLines(electro));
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
  // The card lines have no gapAfter, and the skill line repeats the same ignoreDef expression.
  return {kYae,
          {
              B(key("Yakan Evocation: Sesshou Sakura DMG") + R(), {atk(V(yaeSesshouSakuraRatio))}, {}, electro, skill)
                  .ignoreDef(when(V(yaeC6On), 60, 0)),
              B(key("Tenko Thunderbolt DMG") + R(), {atk(V(yaeTenkoThunderboltRatio))}, {}, electro, burst),
          }};
}

}  // namespace talmora::lines
