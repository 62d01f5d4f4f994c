/*
 * Builds Furina's talent block, which holds an HP-based info chip and two sliders, and her
 * constellation block, where C1 widens the Fanfare slider and pulls the stack back when switched
 * off.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> furina() {
  constexpr Colour blue{Swatch::blue, 500}, blue200{Swatch::blue, 200};
  // This is 0.7 per 1000 HP, and the chip shows it capped at 28: HP 30000 gives 21.0, while HP
  // 50000 gives 35 and shows 28.0.
  const Ex salon = V(totalHp) * 0.7 / 1000;
  // The Fanfare slider's top and last argument: 400 with C1 on, else 300.
  const Ex top = when(V(furinaC1On), 400, 300);
  return {
      row({infoChip(key("Unheard Confession") + ":" + key("Salon Member DMG") + "+" +
                    num(when(salon > 28, 28, salon), f1) + "%")
               .colours({Swatch::blue, 300})}),
      gap(10),
      slider(key("HP Over 50% Member") + ": " + num(V(furinaHpOver50Count)), W(furinaHpOver50Count), 0, 4, 4)
          .sliderColours(blue, blue200),
      gap(10),
      slider(key("Fanfare") + ": " + num(V(furinaFanfareStack)), W(furinaFanfareStack), 0, top, top)
          .sliderColours(blue, blue200),
  };
}

// The constellation labels read the Fanfare values: C2 shows 0.35% HP per over-limit stack, so 400
// on its slider shows 140.0%.
std::vector<Node> furinaConstellation() {
  constexpr Colour blue300{Swatch::blue, 300};
  const Ex fanfare = V(furinaFanfareStack);
  // Turning C1 off writes the Fanfare stack back to at most 300, so 350 becomes 300 and 250 stays
  // 250, and the stack fits the narrower slider.
  return separated({
      // Without it the fanfare ends at 300.
      row({sw(key("Constellation") + "1: " + key("Fanfare limit is increased by 100"), W(furinaC1On), blue300)
               .onDeselect(W(furinaFanfareStack), when(fanfare > 300, 300, fanfare))}),
      column({
          row({sw(key("Constellation") + "2: " + key("HP") + "+" + num(0.35 * V(furinaFanfareOverLimitStack), f1) + "%",
                  W(furinaC2On), blue300)}),
          slider(key("Fanfare Over limit") + ": " + num(V(furinaFanfareOverLimitStack)), W(furinaFanfareOverLimitStack),
                 0, 400, 400)
              .sliderColours({Swatch::blue, 500}, {Swatch::blue, 200}),
      }),
      // 6-1 switches 6-2 along with it; 6-2 alone stays free.
      row({sw(key("Constellation") + "6-1: " + key("Hydro Infusion & Extra DMG with 18% Max HP"), W(furinaC6p1On),
              blue300)
               .also(W(furinaC6p2On), selection())}),
      row({sw(key("Constellation") + "6-2: " + key("Extra Healing or Extra DMG with 25% Max HP"), W(furinaC6p2On),
              blue300)}),
  });
}

}  // namespace talmora::options::characters
