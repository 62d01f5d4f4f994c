#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> xiangling() {
  return {row({sw(key("Beware,It's Super Hot:Picking up a chili pepper ATK + 10% for 10s"), W(xianglingSuperHotOn),
                  {Swatch::red, 300})})};
}

}  // namespace talmora::options::characters
