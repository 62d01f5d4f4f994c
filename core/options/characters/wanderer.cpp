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

}  // namespace talmora::options::characters
