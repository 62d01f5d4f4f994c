/*
 * Builds Baizhu's talent block, made of two Five Fortunes switches and two HP-scaled reaction
 * bonuses, and his three constellation switches.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> baizhu() {
  constexpr Colour green500{Swatch::green, 500};
  // Both reaction bonuses scale with total HP and stop at 50000: HP 30000 shows 60.00% and 24.00%,
  // and 50000 or more shows 100% and 40%.
  const Ex hp = V(totalHp);
  const Label earth = key("All Things Are of the Earth");
  // The two Five Fortunes switches each carry the other with negated(), which ties them in
  // opposition; both earth rows write the same allthingsareoftheearthOn target, so they switch
  // together.
  return {
      row({sw(key("Five Fortunes Forever") + "1: " + key("Healing Bonus") + "+20%", W(baizhuFiveFortunes1On), green500)
               .also(W(baizhuFiveFortunes2On), negated())}),
      gap(10),
      row({sw(key("Five Fortunes Forever") + "2: " + key("Dendro DMG") + "+25%", W(baizhuFiveFortunes2On), green500)
               .also(W(baizhuFiveFortunes1On), negated())}),
      gap(10),
      row({sw(earth + "1: " + key("Burning") + "," + key("Bloom") + "," + key("Hyperbloom") + "," + key("Burgeon") +
                  key("DMG") + " +" + num(when(hp >= 50000, 100, 2 * hp / 1000), f2) + "%",
              W(allthingsareoftheearthOn), green500)}),
      gap(10),
      row({sw(earth + "2: " + key("Aggravate") + "," + key("Spread") + key("DMG") + " +" +
                  num(when(hp >= 50000, 40, 0.8 * hp / 1000), f2) + "%",
              W(allthingsareoftheearthOn), green500)}),
  };
}

std::vector<Node> baizhuConstellation() {
  constexpr Colour green500{Swatch::green, 500};
  return separated({
      row({sw(key("Constellation") + "2: " + key("Gossamer Sprite: Splice"), W(baizhuC2On), green500)}),
      row({sw(key("Constellation") + "4: " + key("EM") + " +80", W(baizhuC4On), green500)}),
      row({sw(key("Constellation") + "6: " + key("Spiritvein DMG") + " +8%" + key("HP"), W(baizhuC6On), green500)}),
  });
}

}  // namespace talmora::options::characters
