#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> nilou() {
  constexpr Colour accent{Swatch::blueAccent, 200};
  const Ex over = V(totalHp) - 30000;
  const Ex bonus = when(over <= 0, 0, when(over * 0.009 > 400, 400, over * 0.009));
  return {
      row({sw(key("Court of Dancing Petals:EM +100.Create Bountiful Cores"), W(nilouCourtOfDancingPetalsOn), accent)}),
      gap(10),
      row({sw(key("Dreamy Dance of Aeons: Bountiful Cores DMG +") + num(bonus, f1) + "%", W(nilouDreamyDanceOn),
              accent)}),
  };
}

}  // namespace talmora::options::characters
