/*
 * Builds Lyney's talent block, made of two switches, Pyro count chips and a Prop Surplus slider,
 * each followed by a gap, and his constellation block.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> lyney() {
  constexpr Colour red700{Swatch::red, 700};
  // Conclusive Ovation shows 60% plus 20% per party Pyro count, so chips 0, 1 and 2 give 60.00,
  // 80.00 or 100.00; the Prop Surplus slider runs from 0 to 5.
  return spaced({
      row({sw(key("Perilous Performance: Pyrotechnic Strike DMG + 80%"), W(lyneyPerilousPerformanceOn), red700)}),
      row({sw(key("Conclusive Ovation: DMG to Enemy affected by Pyro +") + num(60 + 20 * V(lyneyPyroCount), f2) + "%",
              W(lyneyConclusiveOvationOn), red700)}),
      choices(W(lyneyPyroCount), {0, 1, 2}),
      slider(key("Prop Surplus") + " " + key("Stack") + ": " + num(V(lyneyPropSurplusStack)), W(lyneyPropSurplusStack),
             0, 5, 5)
          .sliderColours(red700, {Swatch::red, 200}),
  });
}

std::vector<Node> lyneyConstellation() {
  constexpr Colour red700{Swatch::red, 700};
  // C2 adds 20% Crit Damage per stack, so chips 1 to 3 show 20% up to 60%.
  return separated({
      row({sw(key("Constellation") + "2: " + key("Crit Damage") + " +" + num(20 * V(lyneyC2Stack)) + "%", W(lyneyC2On),
              red700)}),
      choices(W(lyneyC2Stack), {1, 2, 3}),
      row({sw(key("Constellation") + "4: " + key("Enemies Pyro RES") + " -20%", W(lyneyC4On), red700)}),
      row({sw(key("Constellation") + "6: " + key("Prop Arrow cause Pyrotechnic Strike: Reprised") + "(80%" +
                  key("DMG") + ")",
              W(lyneyC6On), red700)}),
  });
}

}  // namespace talmora::options::characters
