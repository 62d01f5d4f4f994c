/*
 * Builds Ganyu's talent block: one row of two amber switches on a lighter amber background, both
 * with fixed labels.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> ganyu() {
  constexpr Colour amber{Swatch::amber, 500}, amber200{Swatch::amber, 200};
  return {row({
      sw(key("Undivided Heart: CRIT Rate + 20%"), W(ganyuUndividedHeartOn), amber, amber200),
      sw(key("Harmony between Heaven and Earth: Cryo DMG + 20%"), W(ganyuHarmonyOn), amber, amber200),
  })};
}

}  // namespace talmora::options::characters
