/*
 * Builds Alhaitham's talent and constellation blocks as lists of nodes for the character tile,
 * with each label computed from the shown values.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> alhaitham() {
  // A tenth of total EM, capped at 100: EM 800 gives 80.0 and EM 1200 gives 100.
  const Ex bonus = when(V(totalEm) * 0.1 > 100, 100, V(totalEm) * 0.1);
  return {
      slider(key("Chisel-Light Mirror Number") + ": " + num(V(alhaithamMirrorCount)), W(alhaithamMirrorCount), 0, 3, 3)
          .sliderColours({Swatch::green, 500}, {Swatch::green, 200}),
      row({sw(key("Mysteries Laid Bare: Mirror Projection/Particular Field: Fetters of Phenomena DMG +") +
                  num(bonus, f1) + "%",
              W(alhaithamMysteriesLaidBareOn), {Swatch::green, 500})}),
      gap(10),
  };
}

std::vector<Node> alhaithamConstellation() {
  constexpr Colour green500{Swatch::green, 500};
  // Each stack chip scales its label: C2 adds 50 EM per stack, so 4 stacks show +200, and C4 adds
  // 10% Dendro per stack.
  return separated({
      row({sw(key("Constellation") + "2: " + key("EM") + "+" + num(50 * V(alhaithamC2Stack)), W(alhaithamC2On),
              green500)}),
      choices(W(alhaithamC2Stack), {1, 2, 3, 4}),
      row({sw(key("Constellation") + "4: " + key("Dendro DMG") + "+" + num(10 * V(alhaithamC4Stack)) + "%",
              W(alhaithamC4On), green500)}),
      choices(W(alhaithamC4Stack), {1, 2, 3}),
      row({sw(key("Constellation") + "6: " + key("Crit Rate") + " +10% & " + key("Crit Damage") + " +70%",
              W(alhaithamC6On), green500)}),
  });
}

}  // namespace talmora::options::characters
