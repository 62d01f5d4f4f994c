/*
 * Builds Ayato's talent block, which holds a Namisen info chip, a stack slider and a Suiyuu
 * switch, and his constellation block, whose C2 switch raises the slider's top.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> ayato() {
  constexpr Colour blue{Swatch::blue, 500}, blue300{Swatch::blue, 300};
  // The slider's upper bound and its last argument both follow this value: 5 with C2 on, else 4.
  const Ex top = when(V(ayatoC2On), 5, 4);
  return {
      row({infoChip(key("Namisen:Shunsuiken DMG +") + num(V(ayatoNamisenBonusRatio), f1) + key("% Max HP/Stack"))
               .colours(blue300)}),
      gap(10),
      slider(key("Namisen Stack") + ": " + num(V(ayatoNamisenStack)), W(ayatoNamisenStack), 0, top, top)
          .sliderColours(blue, blue300),
      gap(10),
      row({sw(key("Kamisato Art:Suiyuu:Chara within Normal ATK DMG +") + num(V(ayatoSuiyuuNormalAtkBonus), f1) + "%",
              W(ayatoSuiyuuOn), blue300)}),
  };
}

std::vector<Node> ayatoConstellation() {
  constexpr Colour blue300{Swatch::blue, 300};
  // C2's switch also writes to the Namisen stack through also(), with the value 4, which is the
  // top the slider keeps while C2 is off.
  return separated({
      row({sw(key("Constellation1: Shunsuiken DMG + 40% against enemies with 50%HP or less"), W(ayatoC1On), blue300)}),
      row({sw(key("Constellation2: Namisen Max Stack increase to 5.Max HP +50% when at least 3 Namisen Stacks"),
              W(ayatoC2On), blue300)
               .also(W(ayatoNamisenStack), 4)}),
      row({sw(key("Constellation6: 2 extra Shunsuiken, DMG based on 450% ATK"), W(ayatoC6On), blue300)}),
  });
}

}  // namespace talmora::options::characters
