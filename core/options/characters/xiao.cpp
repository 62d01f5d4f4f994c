/*
 * Builds one character's talent options: one switch whose label shows a bonus read from V, and two
 * info chips whose amounts come from the picker that follows each.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> xiao() {
  constexpr Colour green{Swatch::green, 500};
  // The Conqueror chip shows selected only while the Bane switch is on. Its 5..25 picker and the
  // 0..45 Dissolution picker write the values the chips print.
  return spaced({
      row({sw(key("Bane of All Evil: Normal/Charged/Plunging Attack DMG + ") + num(V(xiaoBaneOfAllEvilBonus)) + "%",
              W(xiaoBaneOfAllEvilOn), green)}),
      row({infoChip(key("Conqueror of Evil: DMG + ") + num(V(xiaoConquerorOfEvilBonus)) + "%")
               .shows(V(xiaoBaneOfAllEvilOn))
               .colours(green)}),
      choices(W(xiaoConquerorOfEvilBonus), {5, 10, 15, 20, 25}),
      row({infoChip(key("Dissolution Eon: Skill DMG + ") + num(V(xiaoDissolutionEonBonus)) + "%").colours(green)}),
      choices(W(xiaoDissolutionEonBonus), {0, 15, 30, 45}),
  });
}

}  // namespace talmora::options::characters
