#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> raiden() {
  constexpr Colour purple{Swatch::purple, 500}, purple200{Swatch::purple, 200};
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

}  // namespace talmora::options::characters
