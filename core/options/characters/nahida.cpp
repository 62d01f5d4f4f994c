/*
 * Builds Nahida's talent block and her constellation block. The talent block holds a switch with a
 * Pyro count drop-down, the Compassion bonus, a box and field for the EM source, and an EM-based
 * info chip.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> nahida() {
  constexpr Colour green500{Swatch::green, 500};
  const Ex em = V(totalEm);
  const Ex quarter = V(nahidaHighestEm) * 0.25;
  // This is nonzero only while both Illusory Heart and Compassion Illuminated are on; then it is a
  // quarter of the highest EM, capped at 250, so 800 gives 200 and 1200 gives 250.
  const Ex compassion =
      when(V(nahidaIllusoryHeartOn) && V(nahidaCompassionIlluminatedOn), when(quarter > 250, 250, quarter), 0);
  // Nothing up to 200 EM; above that, 0.1 per EM over 200, capped at 80: EM 600 gives 40 and EM
  // 1100 gives 80.
  const Ex dmg = when(em <= 200, 0, when((em - 200) * 0.1 > 80, 80, (em - 200) * 0.1));
  // Uses the same 200 EM threshold at 0.03 per EM, capped at 24: EM 600 gives 12.0 and EM 1000
  // gives 24.0.
  const Ex rate = when(em <= 200, 0, when((em - 200) * 0.03 > 24, 24, (em - 200) * 0.03));
  // The drop-down offers Pyro counts from 0 to 2.
  return {
      centredRow({sw(key("Illusory Heart"), W(nahidaIllusoryHeartOn), green500),
                  dropDown(key("party Pyro Chara count") + ":", W(nahidaPyroCount), 0, 2)}),
      gap(10),
      centredRow({sw(key("Compassion Illuminated") + ":" + key("EM") + " + " + num(compassion, f0),
                     W(nahidaCompassionIlluminatedOn), green500)}),
      gap(10),
      centredRow({checkBox(key("use Nahida's EM as Highest"), W(nahidaOwnEmAsHighestOn)),
                  intField(key("party highest EM"), W(nahidaPartyHighestEm), 4).start("")}),
      gap(10),
      row({infoChip(key("Awakening Elucidated") + ":" + key("Tri-Karma Purification DMG") + " +" + num(dmg, f0) +
                    "% & " + key("Crit Rate") + " +" + num(rate, f1) + "%")
               .colours(green500)}),
  };
}

// C4 shows 20 EM per Seeds of Skandha plus 80, and its drop-down runs from 1 to 4, so the label
// reads +100 up to +160.
std::vector<Node> nahidaConstellation() {
  constexpr Colour green500{Swatch::green, 500};
  return separated({
      // The switch names are crossed: 2-1 writes the one ending in 2.
      centredRow({sw(key("Constellation2-1: Burning,Bloom,Hyperbloom,Burgeon Reaction DMG can score CRIT Hits by "
                         "20%CR,100%CD"),
                     W(nahidaconstellation2On2), green500)}),
      centredRow({sw(key("Constellation2-2: Enemy affected by Quicken,Aggravate,Spread,DEF -30%"),
                     W(nahidaconstellation2On1), green500)}),
      centredRow(
          {sw(key("Constellation4: Nahida\u2019s EM +") + num(20 * V(nahidaC4Count) + 80), W(nahidaC4On), green500)}),
      centredRow({dropDown(key("Seeds of Skandha count") + ":", W(nahidaC4Count), 1, 4)}),
      centredRow({sw(key("Constellation6: Normal or Charged Attacks unleash Tri-Karma Purification: Karmic Oblivion"),
                     W(nahidaC6On), green500)}),
  });
}

}  // namespace talmora::options::characters
