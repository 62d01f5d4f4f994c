#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> tighnari() {
  constexpr Colour green300{Swatch::green, 300};
  return {
      row({sw(key("Keen Sight:EM +50"), W(tighnariKeenSightOn), green300)}),
      gap(10),
      row({infoChip(key("Scholarly Blade: Charged Attack and Elemental Burst DMG Bonus increase based on 0.06% EM"))
               .colours(green300)}),
  };
}

}  // namespace talmora::options::characters
