#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> yae() {
  constexpr Colour purple{Swatch::purple, 500}, purple300{Swatch::purple, 300};
  const Ex c2 = V(yaeC2On);
  return {
      row({infoChip(key("Enlightened Blessing") + ":" + key("Elemental Skill DMG") + " +" + num(V(totalEm) * 0.15, f1) +
                    "%")
               .colours(purple300)}),
      gap(10),
      slider(key("Sesshou Sakura LV") + ": " + num(V(yaeSesshouSakuraLv)), W(yaeSesshouSakuraLv), when(c2, 2, 1),
             when(c2, 4, 3), 2)
          .sliderColours(purple, purple300),
  };
}

}  // namespace talmora::options::characters
