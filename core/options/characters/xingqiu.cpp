#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> xingqiu() {
  return {row({sw(key("Blades Amidst Raindrops: Xingqiu gains 20% Hydro DMG Bonus"), W(xingqiuBladesOn),
                  {Swatch::blue, 300})})};
}

}  // namespace talmora::options::characters
