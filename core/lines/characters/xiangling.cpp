/*
 * Builds kXiangling's lines. The physical normal tile is headed by a per-loop line, and the
 * second-constellation Oil Meets Fire hit and its vaporize variant are appended to it. There is a
 * Guoba skill tile, and a Pyronado burst tile in which each line is followed by its vaporize
 * variant at 1.5. The card shows Pyronado with vaporize.
 */
#include <string>

#include "catalogue/character_ids.h"
#include "lines/card_table.h"
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

CharacterLines xianglingLines() {
  std::vector<LoopRow> loopRows;
  // The repeats in the loop, hit 3 twice and hit 4 four times, match the counts passed to hitLines
  // on the next line.
  for (int n : {1, 2, 3, 3, 4, 4, 4, 4, 5}) loopRows.push_back(row({atk(hitRatio(n))}));
  std::vector<Line> normalChildren = hitLines(physical, {1, 1, 2, 4, 1});
  normalChildren.push_back(B(key("Charged Attack Damage") + R(s2), {atk(V(chargedRatio))}, {}, physical, charged));
  append(normalChildren, plungeLines(physical));
  const Cond c2 = V(xianglingC2On);
  const Line oilMeetsFire = B(key("Oil Meets Fire Damage") + ":(75%)", {atk(75)}, {}, pyro, other);
  // oilMeetsFire is kept ungated so that vaporizeOf builds from it. The base line and its variant
  // are each gated on c2 separately.
  normalChildren.push_back(oilMeetsFire.when(c2));
  normalChildren.push_back(vaporizeOf(oilMeetsFire, 1.5).when(c2));
  Block normalBlock = {
      tile(L(key("Normal Attack Damage") + "/" + tr("per loop") + ":", loopRows, physical, AttackKind::normal),
           normalChildren),
  };

  const Line guoba = B(key("Guoba Attack Damage") + R(), {atk(V(xianglingGuobaAttackRatio))}, {}, pyro, skill);
  Block skillBlock = {tile(guoba, {vaporizeOf(guoba, 1.5)})};

  const Line pyronado = B(key("Pyronado Damage") + R(), {atk(V(xianglingPyronadoRatio))}, {}, pyro, burst);
  const auto swing = [](const char* k, const Ex& r) { return B(key(k) + R(), {atk(r)}, {}, pyro, burst); };
  const Line swing1 = swing("Pyronado 1hit Swing Damage", V(xianglingPyronadoHit1SwingRatio));
  const Line swing2 = swing("Pyronado 2hit Swing Damage", V(xianglingPyronadoHit2SwingRatio));
  const Line swing3 = swing("Pyronado 3hit Swing Damage", V(xianglingPyronadoHit3SwingRatio));
  // The order is each line followed by its vaporize variant, for the main Pyronado and for each of
  // the three swings.
  Block burstBlock = {
      tile(pyronado,
           {
               vaporizeOf(pyronado, 1.5),
               swing1,
               vaporizeOf(swing1, 1.5),
               swing2,
               vaporizeOf(swing2, 1.5),
               swing3,
               vaporizeOf(swing3, 1.5),
           }),
  };

  return {kXiangling, {normalBlock}, {skillBlock}, {burstBlock}};
}

// ---- Damage card -----------------------------------------------------------------

CardSection xianglingCard() {
  return {kXiangling,
          {
              B(key("Pyronado Damage") + ":(" + firstRatio() + "%) " + vaporizeLabel(1.5),
                {atk(V(xianglingPyronadoRatio))}, {}, pyro, burst, vaporizeFactor(1.5)),
          }};
}

}  // namespace talmora::lines
