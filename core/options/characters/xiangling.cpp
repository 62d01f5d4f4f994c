/*
 * Lists one character's single talent switch and three constellation switches, each row writing
 * its own Values flag. No amount is computed here; every figure is fixed text inside the keys.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> xiangling() {
  return {row({sw(key("Beware,It's Super Hot:Picking up a chili pepper ATK + 10% for 10s"), W(xianglingSuperHotOn),
                  {Swatch::red, 300})})};
}

std::vector<Node> xianglingConstellation() {
  constexpr Colour red300{Swatch::red, 300};
  return separated({
      row({sw(key("Constellation1: Enemies hit by Guoba Attack Pyro RES - 15% for 6s"), W(xianglingC1On), red300)}),
      row({sw(key("Constellation2: Last Normal Attack applies 75% ATK AoE Pyro DMG"), W(xianglingC2On), red300)}),
      row({sw(key("Constellation6:For the duration of Pyronado all member + 15% Pyro DMG Bonus"), W(xianglingC6On),
              red300)}),
  });
}

}  // namespace talmora::options::characters
