/*
 * Builds Fischl's two talent switches, each followed by a gap, and four constellation switches
 * with gaps only between them, all in purple 300.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> fischl() {
  constexpr Colour purple300{Swatch::purple, 300};
  // All labels in this file are fixed text, so no talent or constellation label reads a value.
  return spaced({
      row({sw(key("Stellar Predator: Hits Oz with charged Aim Shoot cause 152.7% of the arrow DMG"),
              W(fischlStellarPredatorOn), purple300)}),
      row({sw(key("Undone Be Thy Sinful Hex: Electro-related Elemental Reaction cause 80% ATK DMG"),
              W(fischlSinfulHexOn), purple300)}),
  });
}

std::vector<Node> fischlConstellation() {
  constexpr Colour purple300{Swatch::purple, 300};
  return separated({
      row({sw(key("Constellation1: Raven eyes joint attack with 22% ATK"), W(fischlC1On), purple300)}),
      row({sw(key("Constellation2: Additional Oz\u2019s Summoning DMG with 200% ATK"), W(fischlC2On), purple300)}),
      row({sw(key("Constellation4: Additional Midnight Phantasmagoria DMG with 222% ATK"), W(fischlC4On), purple300)}),
      row({sw(key("Constellation6: Oz\u2019s Joint attack with 30% ATK"), W(fischlC6On), purple300)}),
  });
}

}  // namespace talmora::options::characters
