/*
 * Builds the weapon lines that close the normal-attack panel. Each weapon proc gets one titled
 * line with three values from the stat engine. Each line is gated either by a proc switch value or
 * by the equipped weapon id. The block is built on first call and cached, so every caller gets the
 * same reference.
 */
#include "catalogue/weapon_ids.h"
#include "lines/tables.h"

namespace talmora::lines {

namespace {

// A weapon proc: three values computed by the stat engine, in grey.
#define PROC(prefix) V(prefix##DmgNonCrit), V(prefix##DmgExp), V(prefix##DmgCrit)

Block makeWeaponLines() {
  // r scales each label's figure linearly; with r = 1, 5 * r + 15 gives 20 and 15 * r + 65 gives
  // 80, and with r = 5 they give 40 and 140.
  const Ex r = weaponRef();
  // The entries are listed in display order. Each gap carries the same weapon condition as the
  // lines around it, so the spacing vanishes together with them when another weapon is equipped.
  return {
      T(key("Echoing Ballad Physical AoE") + ":(125%)", PROC(skywardharp)).when(V(skywardharp1On)),
      T(key("Sky-Piercing Fang additional ATK") + Req(5 * r + 15), PROC(skywardblade)).when(V(skywardblade2On)),
      T(key("Black Wing Vacuum Blade AoE") + Req(15 * r + 25), PROC(skywardspine)).when(V(skywardspine2On)),
      T(key("Vacuum Blade") + Req(20 * r + 60), PROC(skywardpride)).when(weaponIs(weapon_id::kSkywardPride)),
      T(key("Skyward Atlas") + key("Physical DMG") + Req(40 * r + 120), PROC(skywardatlas))
          .when(weaponIs(weapon_id::kSkywardAtlas)),
      T(key("Everfrost Icicle") + Req(15 * r + 65), PROC(snowtomb)).when(weaponIs(weapon_id::kSnowTombedStarsilver)),
      gap(5).when(weaponIs(weapon_id::kSnowTombedStarsilver)),
      T(key("Everfrost Icicle(Affected by Cryo)") + Req(40 * r + 160), PROC(snowtombCryo))
          .when(weaponIs(weapon_id::kSnowTombedStarsilver)),
      T(key("a huge onrush of tuna") + Req(25 * r + 75), PROC(sealord)).when(weaponIs(weapon_id::kLuxuriousSeaLord)),
      T(key("The Viridescent Hunt") + key("DMG") + Req(10 * r + 30), PROC(theviridescenthunt))
          .when(weaponIs(weapon_id::kTheViridescentHunt)),
      T(key("Dragon Spine") + Req(15 * r + 65), PROC(dragonspine)).when(weaponIs(weapon_id::kDragonspineSpear)),
      gap(10).when(weaponIs(weapon_id::kDragonspineSpear)),
      T(key("Dragon Spine") + key("Cryo") + Req(40 * r + 160), PROC(dragonspineCryo))
          .when(weaponIs(weapon_id::kDragonspineSpear)),
      T(key("Crescent Pike") + Req(5 * r + 15), PROC(crescentpike)).when(weaponIs(weapon_id::kCrescentPike)),
  };
}

#undef PROC

}  // namespace

const Block& weaponLines() {
  // The Block is built on the first call under C++ static-initialisation rules, and later calls
  // share it without rebuilding.
  static const Block lines = makeWeaponLines();
  return lines;
}

}  // namespace talmora::lines
