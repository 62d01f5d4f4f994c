/*
 * Builds one character's talent options as rows split by 10-unit gaps, ending with an info chip
 * that only describes the HP-based bonus.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> zhongli() {
  constexpr Colour amber{Swatch::amber, 500}, amber200{Swatch::amber, 200};
  // Both switches write the same zhonglieOn flag, so they share one state. The stack slider beside
  // the second switch runs from 1 to 5 in four whole steps.
  return {
      row({sw(key("Jade Shield:Enemy All res - 20%"), W(zhonglieOn), amber, amber200)}),
      gap(10),
      row({sw(key("Resonant Waves: When Jade Shield takes DMG + 5% Shield Strengh"), W(zhonglieOn), amber, amber200),
           slider(key("Resonant Waves Stack") + ": " + num(V(zhongliResonantWavesStack)), W(zhongliResonantWavesStack),
                  1, 5, 4)
               .sliderColours(amber, amber200)}),
      gap(10),
      row({infoChip(key("Dominance of Earth: Zhongli deals bonus DMG based on Max HP")).colours(amber, amber200)}),
  };
}

}  // namespace talmora::options::characters
