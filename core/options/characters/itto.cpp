/*
 * Builds Itto's two talent switches, with one gap between them and no trailing gap, and a single
 * constellation switch, all with no colours given.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> itto() {
  return {
      row({switchChip(key("Royal Descent:Behold, Itto the Evil"), W(ittoRoyalDescentOn))}),
      gap(10),
      row({switchChip(key("Bloodline of the Crimson Oni: Arataki Kesagiri DMG increased by 35% of Itto's DEF"),
                      W(ittoBloodlineOn))}),
  };
}

std::vector<Node> ittoConstellation() {
  return {row({switchChip(key("Constellation6: Charged Attacks Crit DMG +70%"), W(ittoC6On))})};
}

}  // namespace talmora::options::characters
