/*
 * Lists one character's talent switch and three constellation switches, each bound to its own
 * Values flag. The constellation rows go through separated and the talent row through spaced, and
 * every percentage shown is fixed text.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> noelle() {
  return spaced({row({sw(key("Sweeping Time"), W(noelleSweepingTimeOn), {Swatch::yellow, 500})})});
}

std::vector<Node> noelleConstellation() {
  constexpr Colour yellow500{Swatch::yellow, 500};
  return separated({
      row({sw(key("Constellation") + "2: " + key("Charged Attack DMG") + " +15%", W(noelleC2On), yellow500)}),
      row({sw(key("Constellation") + "4: " + key("Addtional 400%ATK DMG when Breastplate destroyed"), W(noelleC4On),
              yellow500)}),
      row({sw(key("Constellation") + "6: " + key("Sweeping Time addtionally increases ATK be 50%DEF"), W(noelleC6On),
              yellow500)}),
  });
}

}  // namespace talmora::options::characters
