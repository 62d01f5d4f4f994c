/*
 * Builds one character's options: an info chip, a Sesshou Sakura level slider, and three
 * constellation switches. The info chip's Elemental Skill bonus is 0.15 per point of V(totalEm),
 * so 200 EM shows 30%.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> yae() {
  constexpr Colour purple{Swatch::purple, 500}, purple300{Swatch::purple, 300};
  // The slider range depends on C2: levels 1..3 without it and 2..4 with it. Two divisions keep
  // one step per level.
  const Ex c2 = V(yaeC2On);
  return {
      row({infoChip(key("Enlightened Blessing") + ":" + key("Elemental Skill DMG") + " +" + num(V(totalEm) * 0.15, f1) +
                    "%")
               .colours(purple300)}),
      gap(10),
      slider(key("Sesshou Sakura LV") + ": " + num(V(yaeSesshouSakuraLv)), W(yaeSesshouSakuraLv), when(c2, 2, 1),
             when(c2, 4, 3), 2)
          .sliderColours(purple, purple300),
  };
}

std::vector<Node> yaeConstellation() {
  constexpr Colour purple300{Swatch::purple, 300};
  // Every toggle of C2 also writes 3 into the level, the only level inside both ranges. This keeps
  // the stored level within whichever range the slider now shows.
  return separated({
      row({sw(key("Constellation2: Sesshou Sakura increased to LV2 ~ LV4, range + 60%"), W(yaeC2On), purple300)
               .also(W(yaeSesshouSakuraLv), 3)}),
      row({sw(key("Constellation4: When Sesshou Sakura hits, Electro DMG + 20% for 5s"), W(yaeC4On), purple300)}),
      row({sw(key("Constellation6: Sesshou Sakura ignore 60% DEF"), W(yaeC6On), purple300)}),
  });
}

}  // namespace talmora::options::characters
