/*
 * Checks how Character::fromJson turns a small inline catalogue record into a Character: element
 * and weapon types, the passed order and flags, and the default weapon looked up by id. It also
 * checks that untyped Json arguments are type-checked, how the level getters convert fractional
 * catalogue figures and fall back for missing rows or fields, the default weapon mapping, and the
 * custom character template.
 */
#include "catalogue/character.h"

#include <gtest/gtest.h>

namespace talmora {
namespace {

// Levels are strings. The 80 row is complete, the 90 row carries only charge_efficiency, and " 70"
// has a leading space so that exact string matching of levels is exercised.
Json ganyuLike() {
  return Json::parse(R"({"id":"10000037","element":"ice","weapon":"bow","leveldata":[
    {"level":"80","base_hp":9000.9,"base_attack":334.85,"base_defense":600.4,"attack_percent":0.288,
     "charge_efficiency":0},
    {"level":"90","charge_efficiency":0.32},
    {"level":" 70","base_attack":100}]})");
}

TEST(Character, FromJsonDerivesValues) {
  // The three arguments after the record land in order, spoiler and supported; detailLoaded stays
  // false.
  const Character c = Character::fromJson(ganyuLike(), 7, true, false);
  EXPECT_EQ(c.elementType, ElementType::ice);
  EXPECT_EQ(c.weaponType, WeaponType::bow);
  EXPECT_EQ(c.order, 7);
  EXPECT_TRUE(c.spoiler);
  EXPECT_FALSE(c.supported);
  EXPECT_FALSE(c.detailLoaded);
  EXPECT_EQ(c.defaultWeapon, "15502");

  // "Ice" with a capital letter does not map to ice and falls back to diy. An id missing from the
  // default weapon mapping gets an empty default weapon.
  const Character unknown = Character::fromJson(Json::parse(R"({"id":"10000999","element":"Ice"})"), 0, false, true);
  EXPECT_EQ(unknown.defaultWeapon, "");
  EXPECT_EQ(unknown.elementType, ElementType::diy);
}

TEST(Character, UntypedListValuesMustHaveTheirTypes) {
  const Json j = ganyuLike();
  // With Json arguments, the order must be an integer Json; null, a string or the float 3.0 throw
  // JsonTypeError. Both flags must be booleans, so 0 or "true" throw as well.
  EXPECT_NO_THROW(Character::fromJson(j, Json(3), Json(false), Json(true)));
  EXPECT_THROW(Character::fromJson(j, Json(), Json(false), Json(true)), JsonTypeError);
  EXPECT_THROW(Character::fromJson(j, Json("3"), Json(false), Json(true)), JsonTypeError);
  EXPECT_THROW(Character::fromJson(j, Json(3.0), Json(false), Json(true)), JsonTypeError);
  EXPECT_THROW(Character::fromJson(j, Json(3), Json(0), Json(true)), JsonTypeError);
  EXPECT_THROW(Character::fromJson(j, Json(3), Json(false), Json("true")), JsonTypeError);
}

TEST(Character, LevelGetters) {
  const Character c = Character::fromJson(ganyuLike(), 0, false, true);
  struct Case {
    std::int64_t level;
    std::int64_t hp, atk, def;
    double atkPercent, charge;
  };
  // At level 80, 9000.9 HP truncates to 9000, 334.85 ATK to 334 and 600.4 DEF to 600, and the
  // 0.288 fraction becomes 28.8 %. Charge efficiency 0 becomes 100, while 0.32 at level 90 becomes
  // 32. Missing fields give 0. A missing level, such as 81 or the unmatched 70, gives 0 for
  // everything except charge efficiency, which is 100.
  const Case cases[] = {
      {80, 9000, 334, 600, 28.8, 100},
      {90, 0, 0, 0, 0, 32},
      {81, 0, 0, 0, 0, 100},
      {70, 0, 0, 0, 0, 100},  // " 70" does not match 70
  };
  for (const Case& k : cases) {
    EXPECT_EQ(c.getBaseHp(k.level), k.hp) << k.level;
    EXPECT_EQ(c.getBaseAtk(k.level), k.atk) << k.level;
    EXPECT_EQ(c.getBaseDef(k.level), k.def) << k.level;
    EXPECT_NEAR(c.getAtkPercent(k.level), k.atkPercent, 1e-9) << k.level;
    EXPECT_NEAR(c.getChargeEfficiency(k.level), k.charge, 1e-9) << k.level;
  }
  Character negative = c;
  // leveldata[0] is the level 80 row. The copy lets a negative efficiency be tested without
  // touching c, and it too falls back to 100.
  negative.entity.leveldata[0].chargeEfficiency = -0.1;
  EXPECT_EQ(negative.getChargeEfficiency(80), 100);
}

TEST(Character, DefaultWeapons) {
  EXPECT_EQ(Character::getDefaultWeapon(), "15502");
  const auto& m = Character::defaultWeaponMapping();
  // The mapping keeps its entries in a fixed order, 32 of them, from Ganyu's id first to
  // "10000089" last.
  EXPECT_EQ(m.size(), 32u);
  EXPECT_EQ(m.entries().front().first, "10000037");
  EXPECT_EQ(m.entries().back().first, "10000089");
  EXPECT_EQ(m.at("10000030"), "13501");
  EXPECT_EQ(m.at("10000034"), "12510");
}

TEST(Character, CustomCharacter) {
  const Character a = Character::getEmptyDiyCharacter();
  // Each call returns its own object, so renaming b must leave a's name untouched.
  Character b = Character::getEmptyDiyCharacter();
  b.entity.eNname = "changed";
  EXPECT_EQ(a.entity.eNname, "Custom Character");
  EXPECT_EQ(a.entity.id, "diy");
  EXPECT_EQ(a.entity.imagelargeurl, "images/diysplash.png");
  EXPECT_EQ(a.entity.birthday.get(), (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(a.defaultWeapon, "sword");
  EXPECT_EQ(a.order, 998);
  EXPECT_TRUE(a.detailLoaded);
  EXPECT_TRUE(a.supported);
  EXPECT_EQ(a.elementType, ElementType::diy);
  EXPECT_EQ(a.weaponType, WeaponType::diy);
  EXPECT_TRUE(a.entity.leveldata.empty());
  // With no level rows at all, charge efficiency still falls back to 100, and toJson below does
  // not throw.
  EXPECT_EQ(a.getChargeEfficiency(90), 100);
  EXPECT_EQ(a.getName("zh"), "自定义角色");
  EXPECT_EQ(a.getName("ja"), "カスタム");
  EXPECT_NO_THROW(a.entity.toJson());
}

}  // namespace
}  // namespace talmora
