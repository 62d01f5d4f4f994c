#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> alhaitham() {
  const Ex bonus = when(V(totalEm) * 0.1 > 100, 100, V(totalEm) * 0.1);
  return {
      slider(key("Chisel-Light Mirror Number") + ": " + num(V(alhaithamMirrorCount)), W(alhaithamMirrorCount), 0, 3, 3)
          .sliderColours({Swatch::green, 500}, {Swatch::green, 200}),
      row({sw(key("Mysteries Laid Bare: Mirror Projection/Particular Field: Fetters of Phenomena DMG +") +
                  num(bonus, f1) + "%",
              W(alhaithamMysteriesLaidBareOn), {Swatch::green, 500})}),
      gap(10),
  };
}

}  // namespace talmora::options::characters
