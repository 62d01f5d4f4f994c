/*
 * Builds Jean's talent block and her two green constellation switches.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> jean() {
  // Using spaced over one row gives the row followed by one gap of 10, while the constellation
  // block uses separated and ends without a gap.
  return spaced({row({sw(key("Wind Companion: Jean's Normal Attacks have a 50% chance to regenerate HP equal to 15% of "
                             "Jean's ATK"),
                         W(jeanWindCompanionOn), {Swatch::green, 300})})});
}

std::vector<Node> jeanConstellation() {
  constexpr Colour green300{Swatch::green, 300};
  return separated({
      row({sw(key("Constellation") + "1: " + key("Gale Blade DMG") + " +40%", W(jeanC1On), green300)}),
      row({sw(key("Constellation") + "4: " + key("Enemies Anemo RES") + " -40%", W(jeanC4On), green300)}),
  });
}

}  // namespace talmora::options::characters
