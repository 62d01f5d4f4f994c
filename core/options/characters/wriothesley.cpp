#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> wriothesley() {
  constexpr Colour blue300{Swatch::blue, 300};
  std::vector<Node> out = spaced({
      row({sw(key("Icefang Rush"), W(wriothesleyIcefangRushOn), blue300)}),
      row({sw(key("There Shall Be a Plea for Justice") + ": " + key("Charged Attack DMG") + "+50%",
              W(wriothesleyPleaOn), blue300)}),
      row({sw(key("There Shall Be a Reckoning for Sin") + ":" + key("ATK") + "+" +
                  num(6 * V(wriothesleyReckoningStack), f1) + "%",
              W(wriothesleyReckoningOn), blue300)}),
  });
  out.emplace_back(choices(W(wriothesleyReckoningStack), {0, 1, 2, 3, 4, 5}));
  return out;
}

}  // namespace talmora::options::characters
