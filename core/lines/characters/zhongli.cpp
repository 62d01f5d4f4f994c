/*
 * Builds kZhongli's lines, in which every damage line adds an HP share to its ATK ratio. There is
 * a physical normal tile with a per-loop line, three geo skill lines with a shield-absorption bar,
 * and a burst line. The card repeats the burst line with its 33% HP share written inline.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines zhongliLines() {
  // HP shares added to the talent ratios.
  const Term normalHp = hp(1.39);
  const Term skillHp = hp(1.9);
  const Term burstHp = hp(33);

  std::vector<LoopRow> loopRows;
  // Hit 5 appears four times, matching the count of 4 given to hitLines, and each row adds
  // normalHp after its ATK term.
  for (int n : {1, 2, 3, 4, 5, 5, 5, 5, 6}) loopRows.push_back(row({atk(hitRatio(n)), normalHp}));
  std::vector<Line> normalChildren = hitLines(physical, {1, 1, 1, 1, 4, 1}, {}, {normalHp});
  normalChildren.push_back(
      B(key("Charged Attack Damage") + R(), {atk(V(chargedRatio)), normalHp}, {}, physical, charged));
  append(normalChildren, plungeLines(physical, {}, {normalHp}));
  Block normalBlock = {
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":", loopRows, physical, AttackKind::normal),
           normalChildren),
  };

  // The Jade Shield bar uses zhongliJadeShieldAbsorption both as its bar value and, formatted with
  // f1, in its label.
  Block skillBlock = {
      B(key("Stone Stele Press DMG") + R(), {atk(V(zhongliStoneStelePressRatio)), skillHp}, {}, geo, skill)
          .gapAfter(10),
      B(key("Stone Stele Hold DMG") + R(), {atk(V(zhongliStoneSteleHoldRatio)), skillHp}, {}, geo, skill).gapAfter(10),
      B(key("Resonance DMG") + R(), {atk(V(zhongliResonanceRatio)), skillHp}, {}, geo, skill).gapAfter(10),
      statBar(key("Jade Shield Absorption") + ":(" + num(V(zhongliJadeShieldAbsorption), f1) + ")",
              V(zhongliJadeShieldAbsorption), grey900),
  };

  Block burstBlock = {
      B(key("Planet Befall DMG") + R(), {atk(V(zhongliPlanetBefallRatio)), burstHp}, {}, geo, burst).gapAfter(10),
  };

  return {kZhongli, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection zhongliCard() {
  return {kZhongli,
          {
              B(key("Planet Befall DMG") + R(), {atk(V(zhongliPlanetBefallRatio)), hp(33)}, {}, geo, burst),
          }};
}

}  // namespace talmora::lines
