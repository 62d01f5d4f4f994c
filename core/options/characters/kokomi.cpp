#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> kokomi() {
  constexpr Colour blue300{Swatch::blue, 300};
  return {
      row({sw(key("Nereid's Ascension"), W(kokomiNereidsAscensionOn), blue300)}),
      gap(10),
      row({sw(key("Song of Pearls: during Nereid's Ascension Normal and Charged Attack DMG Bonus increase based on 15% "
                  "Healing Bonus"),
              W(kokomiNereidsAscensionOn), blue300)}),
  };
}

}  // namespace talmora::options::characters
