#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> jean() {
  return spaced({row({sw(key("Wind Companion: Jean's Normal Attacks have a 50% chance to regenerate HP equal to 15% of "
                             "Jean's ATK"),
                         W(jeanWindCompanionOn), {Swatch::green, 300})})});
}

}  // namespace talmora::options::characters
