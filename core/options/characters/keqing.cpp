/*
 * Builds Keqing's two spaced talent switches and her constellation block, where the C6 bonus
 * scales with a stack chosen by chips.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> keqing() {
  constexpr Colour purple300{Swatch::purple, 300};
  return spaced({
      row({sw(key("Thundering Penance: Electro Infusion"), W(keqingElectroInfusionOn), purple300)}),
      row({sw(key("Aristocratic Dignity") + ": " + key("Crit Rate") + " +15% & " + key("Energy Recharge") + " +15%",
              W(keqingAristocraticDignityOn), purple300)}),
  });
}

std::vector<Node> keqingConstellation() {
  constexpr Colour purple300{Swatch::purple, 300};
  // C6 shows 6% Electro per stack, so chips 1 to 3 give 6%, 12% or 18%.
  return separated({
      row({sw(key("Constellation1: Stellar Restoration cause 50% ATK AoE Electro DMG"), W(keqingC1On), purple300)}),
      row({sw(key("Constellation") + "4: " + key("ATK") + " +25%", W(keqingC4On), purple300)}),
      row({sw(key("Constellation") + "6: " + key("Electro Damage") + " +" + num(6 * V(keqingC6Stack)) + "%",
              W(keqingC6On), purple300)}),
      choices(W(keqingC6Stack), {1, 2, 3}),
  });
}

}  // namespace talmora::options::characters
