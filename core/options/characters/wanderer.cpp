/*
 * Builds one character's options: three talent rows, each switched on its own and each with its
 * own colour. In the constellation list, the C2 switch is followed by the slider that sets its
 * stack.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> wanderer() {
  return spaced({
      row({sw(key("Jade-Claimed Flower") + ": " + key("Pyro") + "-" + key("ATK") + " +30%", W(wandererJadePyroOn),
              {Swatch::red, 300})}),
      row({sw(key("Jade-Claimed Flower") + ": " + key("Cryo") + "-" + key("Crit Rate") + " +20%", W(wandererJadeCryoOn),
              {Swatch::blue, 300})}),
      row({sw(key("Gales of Reverie: cause 35% ATK wind arrow DMG \u00d74"), W(wandererGalesOfReverieOn),
              {Swatch::tealAccent, 400})}),
  });
}

std::vector<Node> wandererConstellation() {
  constexpr Colour teal400{Swatch::tealAccent, 400};
  // The C2 bonus reads wandererC2Stack, which the slider below writes in whole steps from 0 to 50,
  // so a stack of 12 shows 48%. The switch and the stack are separate values, so the label shows a
  // figure even while C2 is off.
  return separated({
      row({sw(key("Constellation1: Wind Arrow cause additional damage with 25% ATK"), W(wandererC1On), teal400)}),
      row({sw(key("Constellation2: Kyougen: Five Ceremonial Plays DMG +") + num(4 * V(wandererC2Stack)) + "%",
              W(wandererC2On), teal400)}),
      slider(key("Stack") + ": " + num(V(wandererC2Stack)), W(wandererC2Stack), 0, 50, 50)
          .sliderColours(teal400, {Swatch::tealAccent, 200}),
      row({sw(key("Constellation6: Kuugo: Fushoudan cause additional DMG with 40% ATK"), W(wandererC6On), teal400)}),
  });
}

}  // namespace talmora::options::characters
