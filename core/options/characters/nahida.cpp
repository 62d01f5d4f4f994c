#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> nahida() {
  constexpr Colour green500{Swatch::green, 500};
  const Ex em = V(totalEm);
  const Ex quarter = V(nahidaHighestEm) * 0.25;
  const Ex compassion =
      when(V(nahidaIllusoryHeartOn) && V(nahidaCompassionIlluminatedOn), when(quarter > 250, 250, quarter), 0);
  const Ex dmg = when(em <= 200, 0, when((em - 200) * 0.1 > 80, 80, (em - 200) * 0.1));
  const Ex rate = when(em <= 200, 0, when((em - 200) * 0.03 > 24, 24, (em - 200) * 0.03));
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

}  // namespace talmora::options::characters
