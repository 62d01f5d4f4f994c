/*
 * Builds one character's options: an inert chip whose label reports energy and damage figures read
 * from V, a Resolve stack slider, and one constellation switch chip.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> raiden() {
  constexpr Colour purple{Swatch::purple, 500}, purple200{Swatch::purple, 200};
  // The Electro bonus is 0.4 per point of energy recharge above 100, so 250 shows 60%. The slider
  // after it runs from 0 to 60 in 60 divisions, one step per stack.
  return {
      row({inertChip(key("Enlightened One:Musou Isshin Energy restoration +") +
                     num(V(raidenEnergyRestorationBonus), f1) + "%(" +
                     num(V(raidenMusouIsshinEnergyRestorationTotal), f1) + key(") & Electro DMG +") +
                     num((V(totalEr) - 100) * 0.4, f1) + "%")
               .colours(purple200, purple200)}),
      slider(key("Resolve Stack") + ": " + num(V(raidenResolveStack)), W(raidenResolveStack), 0, 60, 60)
          .sliderColours(purple, purple200),
  };
}

std::vector<Node> raidenConstellation() {
  return {row({switchChip(key("Constellation2: Musou no Hitotachi and Musou Isshin ignore 60% of opponents' DEF"),
                          W(raidenC2On))})};
}

}  // namespace talmora::options::characters
