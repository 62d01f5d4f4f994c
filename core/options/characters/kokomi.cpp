/*
 * Builds Kokomi's talent rows and her three fixed-label constellation switches in blue 300.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> kokomi() {
  constexpr Colour blue300{Swatch::blue, 300};
  // Both talent switches write kokomiNereidsAscensionOn, so Song of Pearls turns on and off with
  // Nereid's Ascension; the list puts a gap only between them.
  return {
      row({sw(key("Nereid's Ascension"), W(kokomiNereidsAscensionOn), blue300)}),
      gap(10),
      row({sw(key("Song of Pearls: during Nereid's Ascension Normal and Charged Attack DMG Bonus increase based on 15% "
                  "Healing Bonus"),
              W(kokomiNereidsAscensionOn), blue300)}),
  };
}

std::vector<Node> kokomiConstellation() {
  constexpr Colour blue300{Swatch::blue, 300};
  // The constellation rows are separated, so no gap follows the last one.
  return separated({
      row({sw(key("Constellation1: During Nereid's Ascension final Normal Attack will unleash a swimming fish as Hydro "
                  "DMG with 30% of Max HP"),
              W(kokomiC1On), blue300)}),
      row({sw(key("Constellation2: Gains Healing Bonuses when Healing character with 50% or less HP"), W(kokomiC2On),
              blue300)}),
      row({sw(key("Constellation6: After heal character with 80% or less HP by Nereid's Ascension Normal and Charged "
                  "Attack, Hydro DMG Bonus + 40%"),
              W(kokomiC6On), blue300)}),
  });
}

}  // namespace talmora::options::characters
