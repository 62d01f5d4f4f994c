/*
 * Builds one character's talent and constellation option tables, each row tied to its own Values
 * flag through W. The percentages in three labels are worked out from V(totalHp) rather than
 * written as fixed text.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> nilou() {
  constexpr Colour accent{Swatch::blueAccent, 200};
  const Ex over = V(totalHp) - 30000;
  // HP above 30000 adds 0.009 per point, capped at 400. For example, 50000 HP gives 20000 * 0.009
  // = 180, and 80000 HP gives 450, shown as 400. At or below 30000 HP the bonus is 0.
  const Ex bonus = when(over <= 0, 0, when(over * 0.009 > 400, 400, over * 0.009));
  return {
      row({sw(key("Court of Dancing Petals:EM +100.Create Bountiful Cores"), W(nilouCourtOfDancingPetalsOn), accent)}),
      gap(10),
      row({sw(key("Dreamy Dance of Aeons: Bountiful Cores DMG +") + num(bonus, f1) + "%", W(nilouDreamyDanceOn),
              accent)}),
  };
}

std::vector<Node> nilouConstellation() {
  constexpr Colour blue300{Swatch::blue, 300};
  // Rate and damage both scale with HP and are capped at 30 and 60 in the label. Both caps are
  // reached at 50000 HP, since 0.0006 * 50000 = 30 and 0.0012 * 50000 = 60.
  const Ex rate = 0.0006 * V(totalHp);
  const Ex damage = 0.0012 * V(totalHp);
  return separated({
      row({sw(key("Constellation1: Luminous Illusion DMG + 65%"), W(nilouC1On), blue300)}),
      row({sw(key("Constellation2: Hydro res - 35% & Dendro res - 35%"), W(nilouC2On), blue300)}),
      row({sw(key("Constellation4: Dance of Abzendegi DMG +50%"), W(nilouC4On), blue300)}),
      row({sw(key("Constellation") + "6: " + key("Crit Rate") + " +" + num(when(rate > 30, 30, rate), f1) + "% & " +
                  key("Crit Damage") + " +" + num(when(damage > 60, 60, damage), f1) + "%",
              W(nilouC6On), blue300)}),
  });
}

}  // namespace talmora::options::characters
