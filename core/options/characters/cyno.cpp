/*
 * Builds Cyno's three talent switches, each followed by a gap, and a C2 switch with its stack
 * chips.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> cyno() {
  constexpr Colour purple300{Swatch::purple, 300};
  return spaced({
      row({sw(key("Sacred Rite: Wolf\u2019s Swiftness"), W(cynoWolfsSwiftnessOn), purple300)}),
      row({sw(key("Featherfall Judgment: Secret Rite: Chasmic Soulfarer DMG +35% & fire Duststalker Bolts"),
              W(cynoFeatherfallOn), purple300)}),
      row({sw(key("Authority Over the Nine Bows: Normal Attack DMG + 150%EM & Duststalker Bolts DMG + 250%EM"),
              W(cynoNineBowsOn), purple300)}),
  });
}

std::vector<Node> cynoConstellation() {
  // The C2 label shows 10% Electro DMG per stack, so 5 stacks show + 50%; the chips below choose
  // the stack from 1 to 5.
  return separated({
      row({sw(key("Constellation") + "2:" + key("Electro Damage") + " + " + num(10 * V(cynoC2Stack)) + "%", W(cynoC2On),
              {Swatch::purple, 300})}),
      choices(W(cynoC2Stack), {1, 2, 3, 4, 5}),
  });
}

}  // namespace talmora::options::characters
