/*
 * Builds one character's options, where one stack value, wriothesleyReckoningStack, drives two
 * labels: the ATK bonus of the Reckoning talent and the Darkgold Wolfbite bonus of the second
 * constellation. The talent table ends with the picker that sets this stack.
 */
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
  // The picker is appended after spaced() has built the three rows. Its values 0 to 5 make the
  // Reckoning label above show ATK +0% up to +30%.
  out.emplace_back(choices(W(wriothesleyReckoningStack), {0, 1, 2, 3, 4, 5}));
  return out;
}

std::vector<Node> wriothesleyConstellation() {
  constexpr Colour blue300{Swatch::blue, 300};
  // Constellation 2 reads the talent's stack at 40 per stack, so the picker's top value of 5 shows
  // 200%.
  return separated({
      row({sw(key("Constellation") + "1: " + key("Rebuke: Vaulting Fist DMG") + key(" bonus up to") + " 200%",
              W(wriothesleyC1On), blue300)}),
      row({sw(key("Constellation") + "2: " + key("Darkgold Wolfbite DMG") + "+" +
                  num(40 * V(wriothesleyReckoningStack), f1) + "%",
              W(wriothesleyC2On), blue300)}),
      row({sw(key("Constellation") + "6: " + key("Rebuke: Vaulting Fist") + key("Crit Rate") + " + 10% &" +
                  key("Crit Damage") + " + 80% & " + key("Addtional icicle"),
              W(wriothesleyC6On), blue300)}),
  });
}

}  // namespace talmora::options::characters
