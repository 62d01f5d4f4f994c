#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> ayato() {
  constexpr Colour blue{Swatch::blue, 500}, blue300{Swatch::blue, 300};
  const Ex top = when(V(ayatoC2On), 5, 4);
  return {
      row({infoChip(key("Namisen:Shunsuiken DMG +") + num(V(ayatoNamisenBonusRatio), f1) + key("% Max HP/Stack"))
               .colours(blue300)}),
      gap(10),
      slider(key("Namisen Stack") + ": " + num(V(ayatoNamisenStack)), W(ayatoNamisenStack), 0, top, top)
          .sliderColours(blue, blue300),
      gap(10),
      row({sw(key("Kamisato Art:Suiyuu:Chara within Normal ATK DMG +") + num(V(ayatoSuiyuuNormalAtkBonus), f1) + "%",
              W(ayatoSuiyuuOn), blue300)}),
  };
}

}  // namespace talmora::options::characters
