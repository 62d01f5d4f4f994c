/*
 * Builds one character's options, each row bound to its own Values field. There is a drop-down for
 * the party's element count, a timed damage bonus set by a slider, and constellation switches with
 * a stack drop-down.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> yelan() {
  constexpr Colour blue{Swatch::blue, 500}, blue300{Swatch::blue, 300};
  // The slider stores whole seconds from 0 to 14. Its further write turns them into
  // yelanAdaptWithEaseBonus = 1 + seconds * 3.5, read after the seconds are stored, so 0 gives 1
  // and 14 gives 50. The label and the indicator show that bonus, not the seconds.
  return spaced({
      row({infoChip(key("Turn Control:When the party has 1/2/3/4 Elemental Types, Yelan's Max HP + 6%/12%/18%/30%"))
               .colours(blue300)}),
      centredRow({dropDown(key("Party Elemental Types"), W(yelanElementTypesCount), 1, 4).withTextGap(0)}),
      row({sw(key("Adapt With Ease:As Exquisite Throw is in play + 1% DMG at first, +3.5% DMG every second, up to 50% "
                  "DMG"),
              W(yelanAdaptWithEaseOn), blue300)}),
      slider(key("DMG Bonus") + ": " + num(V(yelanAdaptWithEaseBonus)) + "%", W(yelanAdaptWithEaseSeconds), 0, 14, 14)
          .also(W(yelanAdaptWithEaseBonus), 1 + V(yelanAdaptWithEaseSeconds) * 3.5)
          .withIndicator(num(V(yelanAdaptWithEaseBonus)))
          .sliderColours(blue, blue300),
  });
}

std::vector<Node> yelanConstellation() {
  // The C4 drop-down offers stacks 1..4 whether or not the C4 switch is on. With a text gap of 0,
  // it sits right after its row text.
  constexpr Colour blue300{Swatch::blue, 300};
  return separated({
      row({sw(key("Constellation2: Exquisite Throw fire an additional water arrow with 14% Max HP DMG"), W(yelanC2On),
              blue300)}),
      row({sw(key("Constellation4: Every enemy marked by Lingering Lifeline + 10% HP. up to 40%"), W(yelanC4On),
              blue300)}),
      centredRow({dropDown(key("Constellation4 Stack"), W(yelanC4Count), 1, 4).withTextGap(0)}),
      row({sw(key("Constellation6: Mastermind state make Yelan's Normal Attacks be special Breakthrough Barb with 156% "
                  "normal Breakthrough Barb DMG"),
              W(yelanC6On), blue300)}),
  });
}

}  // namespace talmora::options::characters
