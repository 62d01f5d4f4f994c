#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> furina() {
  constexpr Colour blue{Swatch::blue, 500}, blue200{Swatch::blue, 200};
  const Ex salon = V(totalHp) * 0.7 / 1000;
  const Ex top = when(V(furinaC1On), 400, 300);
  return {
      row({infoChip(key("Unheard Confession") + ":" + key("Salon Member DMG") + "+" +
                    num(when(salon > 28, 28, salon), f1) + "%")
               .colours({Swatch::blue, 300})}),
      gap(10),
      slider(key("HP Over 50% Member") + ": " + num(V(furinaHpOver50Count)), W(furinaHpOver50Count), 0, 4, 4)
          .sliderColours(blue, blue200),
      gap(10),
      slider(key("Fanfare") + ": " + num(V(furinaFanfareStack)), W(furinaFanfareStack), 0, top, top)
          .sliderColours(blue, blue200),
  };
}

}  // namespace talmora::options::characters
