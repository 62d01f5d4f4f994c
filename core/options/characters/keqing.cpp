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

}  // namespace talmora::options::characters
