#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> noelle() {
  return spaced({row({sw(key("Sweeping Time"), W(noelleSweepingTimeOn), {Swatch::yellow, 500})})});
}

}  // namespace talmora::options::characters
