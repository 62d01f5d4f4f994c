#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> fischl() {
  constexpr Colour purple300{Swatch::purple, 300};
  return spaced({
      row({sw(key("Stellar Predator: Hits Oz with charged Aim Shoot cause 152.7% of the arrow DMG"),
              W(fischlStellarPredatorOn), purple300)}),
      row({sw(key("Undone Be Thy Sinful Hex: Electro-related Elemental Reaction cause 80% ATK DMG"),
              W(fischlSinfulHexOn), purple300)}),
  });
}

}  // namespace talmora::options::characters
