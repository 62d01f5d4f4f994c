#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> yelan() {
  constexpr Colour blue{Swatch::blue, 500}, blue300{Swatch::blue, 300};
  return spaced({
      row({infoChip(key("Turn Control:When the party has 1/2/3/4 Elemental Types, Yelan's Max HP + 6%/12%/18%/30%"))
               .colours(blue300)}),
      centredRow({dropDown(key("Party Elemental Types"), W(yelanElementTypesCount), 1, 4)}),
      row({sw(key("Adapt With Ease:As Exquisite Throw is in play + 1% DMG at first, +3.5% DMG every second, up to 50% "
                  "DMG"),
              W(yelanAdaptWithEaseOn), blue300)}),
      slider(key("DMG Bonus") + ": " + num(V(yelanAdaptWithEaseBonus)) + "%", W(yelanAdaptWithEaseSeconds), 0, 14, 14)
          .also(W(yelanAdaptWithEaseBonus), 1 + V(yelanAdaptWithEaseSeconds) * 3.5)
          .withIndicator(num(V(yelanAdaptWithEaseBonus)))
          .sliderColours(blue, blue300),
  });
}

}  // namespace talmora::options::characters
