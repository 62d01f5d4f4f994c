/*
 * Lists one character's talent switch and two constellation switches. Each row writes only its own
 * Values flag, and the percentages shown are fixed text inside the keys.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> xingqiu() {
  return {row({sw(key("Blades Amidst Raindrops: Xingqiu gains 20% Hydro DMG Bonus"), W(xingqiuBladesOn),
                  {Swatch::blue, 300})})};
}

std::vector<Node> xingqiuConstellation() {
  constexpr Colour blue300{Swatch::blue, 300};
  return separated({
      row({sw(key("Constellation2: sword rain - 15% Hydro RES for 4s"), W(xingqiuC2On), blue300)}),
      row({sw(key("Constellation4:For the duration of Guhua Sword:Raincutter, Guhua Sword:Fatal Rainscreen DMG + 50%"),
              W(xingqiuC4On), blue300)}),
  });
}

}  // namespace talmora::options::characters
