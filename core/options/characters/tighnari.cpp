/*
 * Builds one character's options: an EM switch, an info chip that only describes the Scholarly
 * Blade scaling without computing it, and five constellation switches. The fourth constellation is
 * split into two flags, so each of its EM bonuses can be turned on by itself.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> tighnari() {
  constexpr Colour green300{Swatch::green, 300};
  return {
      row({sw(key("Keen Sight:EM +50"), W(tighnariKeenSightOn), green300)}),
      gap(10),
      row({infoChip(key("Scholarly Blade: Charged Attack and Elemental Burst DMG Bonus increase based on 0.06% EM"))
               .colours(green300)}),
  };
}

std::vector<Node> tighnariConstellation() {
  // The name says green, but the swatch is lightGreen at shade 700, shared by all five
  // constellation rows.
  constexpr Colour green700{Swatch::lightGreen, 700};
  return separated({
      row({sw(key("Constellation1: Tighnari's Charged Attack Crit Rate + 15%"), W(tighnariC1On), green700)}),
      row({sw(key("Constellation2: When there are Enemies in Vijnana-Khanda Field +20% Dendro DMG Bonus for 6s"),
              W(tighnariC2On), green700)}),
      row({sw(key("Constellation4-1: When Fashioner's Tanglevine Shaft unleashed, all members EM + 60 for 8s"),
              W(tighnariC4p1On), green700)}),
      row({sw(
          key("Constellation4-2: When Tanglevine Shaft triggers Burning,Bloom,Aggravate or spread reaction, EM + 60 "
              "and refresh buff duration"),
          W(tighnariC4p2On), green700)}),
      row({sw(key("Constellation6: Wreath Arrow charing time - 0.9s & produce additional Clusterbloom Arrow with 150% "
                  "ATK DMG"),
              W(tighnariC6On), green700)}),
  });
}

}  // namespace talmora::options::characters
