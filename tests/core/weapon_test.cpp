/*
 * Tests that Weapon and Artifact are built from catalogue JSON: the per-level stat getters, the
 * weapon type taken from "type", and the spoiler argument. fromJson takes the item JSON plus a
 * spoiler value. A plain bool or a boolean Json is accepted, and any other Json kind throws
 * JsonTypeError.
 */
#include "catalogue/weapon.h"

#include <gtest/gtest.h>

#include "catalogue/artifact.h"

namespace talmora {
namespace {

TEST(Weapon, LevelGetters) {
  const Weapon w = Weapon::fromJson(Json::parse(R"({"id":"15502","type":"bow","leveldata":[
    {"level":"90","base_attack":608.07,"element_mastery":165.4,"attack_percent":0.496,"hp_percent":0.2,
     "defense_percent":0.1,"critical":0.221,"critical_hurt":0.441,"charge_efficiency":0.551,
     "physical_add_hurt":0.3,"ice_add_hurt":0.12}]})"),
                                    false);
  EXPECT_EQ(w.weaponType, WeaponType::bow);
  // Attack and mastery come back as whole numbers, so 608.07 reads as 608 and 165.4 as 165. The
  // percent getters scale stored fractions by 100, so 0.496 becomes 49.6.
  EXPECT_EQ(w.getAtk(90), 608);
  EXPECT_EQ(w.getElementMastery(90), 165);
  // Member-function pointers let one loop check all eight percent getters at level 90 and at the
  // unlisted level 80.
  const std::pair<double (Weapon::*)(std::int64_t) const, double> percents[] = {
      {&Weapon::getAtkPercent, 49.6},   {&Weapon::getHpPercent, 20},        {&Weapon::getDefPercent, 10},
      {&Weapon::getCritical, 22.1},     {&Weapon::getCriticalDamage, 44.1}, {&Weapon::getChargeEfficiency, 55.1},
      {&Weapon::getPhysicalDamage, 30}, {&Weapon::getIceDamage, 12},
  };
  for (const auto& [getter, expected] : percents) {
    EXPECT_NEAR((w.*getter)(90), expected, 1e-9);
    EXPECT_EQ((w.*getter)(80), 0);  // unlisted level, no floor for charge efficiency
  }
  EXPECT_EQ(w.getAtk(80), 0);
}

TEST(Weapon, SpoilerMustBeBoolean) {
  const Json j = Json::parse(R"({"id":"1","type":"pole"})");
  EXPECT_TRUE(Weapon::fromJson(j, Json(true)).spoiler);
  EXPECT_EQ(Weapon::fromJson(j, Json(false)).weaponType, WeaponType::pole);
  // A null Json throws, as does the text "false" for Artifact; only a real boolean passes.
  EXPECT_THROW(Weapon::fromJson(j, Json()), JsonTypeError);
  EXPECT_THROW(Artifact::fromJson(j, Json("false")), JsonTypeError);
}

TEST(Artifact, FromJson) {
  const Artifact a = Artifact::fromJson(
      Json::parse(R"({"id":"blizzard","ENname":"S","level":[4,5],"skill":{"2":{}},"suit":{}})"), true);
  EXPECT_TRUE(a.spoiler);
  EXPECT_FALSE(a.detailLoaded);
  EXPECT_EQ(a.getName("en"), "S");
  EXPECT_EQ(a.entity.level, (std::vector<std::int64_t>{4, 5}));
  // A "skill" object with one key gives one set skill.
  EXPECT_EQ(a.entity.skill.get().setSkill.size(), 1u);
}

}  // namespace
}  // namespace talmora
