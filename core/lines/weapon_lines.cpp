#include "lines/tables.h"

namespace talmora::lines {

namespace {

// A weapon proc: three values computed by the stat engine, in grey.
#define PROC(prefix) V(prefix##DmgNonCrit), V(prefix##DmgExp), V(prefix##DmgCrit)

Block makeWeaponLines() {
  const Ex r = weaponRef();
  return {
      T(key("Echoing Ballad Physical AoE") + ":(125%)", PROC(skywardharp)).when(V(skywardharp1On)),
      T(key("Sky-Piercing Fang additional ATK") + Req(5 * r + 15), PROC(skywardblade)).when(V(skywardblade2On)),
      T(key("Black Wing Vacuum Blade AoE") + Req(15 * r + 25), PROC(skywardspine)).when(V(skywardspine2On)),
      T(key("Vacuum Blade") + Req(20 * r + 60), PROC(skywardpride)).when(weaponIs("12501")),
      T(key("Skyward Atlas") + key("Physical DMG") + Req(40 * r + 120), PROC(skywardatlas)).when(weaponIs("14501")),
      T(key("Everfrost Icicle") + Req(15 * r + 65), PROC(snowtomb)).when(weaponIs("12411")),
      gap(5).when(weaponIs("12411")),
      T(key("Everfrost Icicle(Affected by Cryo)") + Req(40 * r + 160), PROC(snowtombCryo)).when(weaponIs("12411")),
      T(key("a huge onrush of tuna") + Req(25 * r + 75), PROC(sealord)).when(weaponIs("12412")),
      T(key("The Viridescent Hunt") + key("DMG") + Req(10 * r + 30), PROC(theviridescenthunt)).when(weaponIs("15409")),
      T(key("Dragon Spine") + Req(15 * r + 65), PROC(dragonspine)).when(weaponIs("13409")),
      gap(10).when(weaponIs("13409")),
      T(key("Dragon Spine") + key("Cryo") + Req(40 * r + 160), PROC(dragonspineCryo)).when(weaponIs("13409")),
      T(key("Crescent Pike") + Req(5 * r + 15), PROC(crescentpike)).when(weaponIs("13403")),
  };
}

#undef PROC

}  // namespace

const Block& weaponLines() {
  static const Block lines = makeWeaponLines();
  return lines;
}

}  // namespace talmora::lines
