/*
 * Builds Dehya's constellation block: three red switches, plus stack chips for C6.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> dehyaConstellation() {
  constexpr Colour red500{Swatch::red, 500};
  // C6 adds 15% Crit Damage per stack, so chips 1 to 4 show 15% up to 60%; the chips come after
  // the C6 row.
  return separated({
      row({sw(key("Constellation") + "1: " + key("HP") + " +20% & " + key("Molten Inferno DMG") + " +3.6" +
                  key("% of Max HP") + " & " + key("The Lioness' Bite DMG") + " +6" + key("% of Max HP"),
              W(dehyaC1On), red500)}),
      row({sw(key("Constellation") + "2: " + key("Molten Inferno:Field DMG") + " +50%", W(dehyaC2On), red500)}),
      row({sw(key("Constellation") + "6: " + key("The Lioness' Bite") + key("Crit Rate") + " +10% & " +
                  key("Crit Damage") + " +" + num(15 * V(dehyaC6Stack)) + "%",
              W(dehyaC6On), red500)}),
      choices(W(dehyaC6Stack), {1, 2, 3, 4}),
  });
}

}  // namespace talmora::options::characters
