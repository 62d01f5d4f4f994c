/*
 * Builds Neuvillette's talent block, made of two switches, stack chips and a stack slider, and his
 * two constellation switches; the heir stack feeds both blocks.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> neuvillette() {
  constexpr Colour blue300{Swatch::blue, 300};
  const Ex s = V(neuvilletteHeirStack);
  // Stack 0 gives 100, 1 gives 110, 2 gives 125, and any other value gives 160.
  const Ex heir = when(s == 0, 100, when(s == 1, 110, when(s == 2, 125, 160)));
  // These switches are placed directly, not inside rows. Discipline shows 0.6% Hydro per stack,
  // and the slider runs from 0 to 50, so 50 stacks show 30.0%.
  return {
      sw(key("Heir to the Ancient Sea's Authority") + ": " + key("ChargedAttack:Equitable Judgment DMG") + num(heir) +
             "%",
         W(neuvilletteHeirOn), blue300),
      gap(10),
      choices(W(neuvilletteHeirStack), {0, 1, 2, 3}),
      gap(10),
      sw(key("Discipline of the Supreme Arbitration") + ":" + key("Hydro Damage") + "+" +
             num(V(neuvilletteOver30HpStack) * 0.6, f1) + "%",
         W(neuvilletteDisciplineOn), blue300),
      gap(10),
      slider(key("Over30%HPStack") + ": " + num(V(neuvilletteOver30HpStack)), W(neuvilletteOver30HpStack), 0, 50, 50)
          .sliderColours(blue300, {Swatch::blue, 500}),
  };
}

std::vector<Node> neuvilletteConstellation() {
  constexpr Colour blue300{Swatch::blue, 300};
  // C2 reads the talent block's heir stack at 14% Crit Damage per stack, so stack 3 shows +42%.
  return separated({
      row({sw(key("Constellation") + "2: " + key("ChargedAttack:Equitable Judgment") + key("Crit Damage") + " +" +
                  num(14 * V(neuvilletteHeirStack)) + "%",
              W(neuvilletteC2On), blue300)}),
      row({sw(key("Constellation") + "6: " + key("Equitable Judgment cause Addtional Current"), W(neuvilletteC6On),
              blue300)}),
  });
}

}  // namespace talmora::options::characters
