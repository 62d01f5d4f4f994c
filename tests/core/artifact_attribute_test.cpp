/*
 * Checks ArtifactAttribute, one artifact slot holding a main stat, star, level and two substat
 * maps: an on/off switch and a stored value per stat. getMainAttrValue reads mainStatTable by main
 * stat, star and level, and answers only for the main stat itself. setSecondary writes the switch
 * and the value separately, so a stat can hold a value while switched off. getAttrValue reports
 * that value only when the switch is on, unless its second argument asks for the stored value.
 * attrOnCount counts only some switched-on stats.
 */
#include "catalogue/artifact_attribute.h"

#include <gtest/gtest.h>

namespace talmora {
namespace {

// A fresh slot is 5-star level 20 with both substat maps empty, so even the stored-value read of a
// never-set stat gives 0.
TEST(ArtifactAttribute, StartState) {
  ArtifactAttribute slot(ArtifactAttr::cryoDmg);
  EXPECT_EQ(slot.star, 5);
  EXPECT_EQ(slot.level, 20);
  EXPECT_EQ(slot.mainAttr, ArtifactAttr::cryoDmg);
  EXPECT_TRUE(slot.subStatOn.empty());
  EXPECT_TRUE(slot.subStatValues.empty());
  EXPECT_EQ(slot.attrOnCount(), 0);
  EXPECT_FALSE(slot.isAttrOn(ArtifactAttr::em));
  EXPECT_EQ(slot.getAttrValue(ArtifactAttr::em, true), 0);
}

// Star and level are overwritten after construction. A value comes back only when the asked stat
// equals the main stat and the table holds that star and level. For example, 4-star atkPercent
// gives 34.8 at level 16 and also at level 20.
TEST(ArtifactAttribute, MainStatValues) {
  struct Case {
    ArtifactAttr main;
    int star;
    int level;
    ArtifactAttr asked;
    double expected;
  };
  const Case cases[] = {
      {ArtifactAttr::hp, 5, 20, ArtifactAttr::hp, 4780},
      {ArtifactAttr::hp, 5, 20, ArtifactAttr::hpPercent, 0},
      {ArtifactAttr::hp, 5, 20, ArtifactAttr::atk, 0},
      {ArtifactAttr::atkPercent, 4, 16, ArtifactAttr::atkPercent, 34.8},
      {ArtifactAttr::atkPercent, 4, 20, ArtifactAttr::atkPercent, 34.8},
      {ArtifactAttr::physicalDmg, 5, 20, ArtifactAttr::physicalDmg, 58.3},
      {ArtifactAttr::defPercent, 5, 20, ArtifactAttr::defPercent, 58.3},
      {ArtifactAttr::geoDmg, 5, 20, ArtifactAttr::geoDmg, 46.6},
      {ArtifactAttr::em, 4, 1, ArtifactAttr::em, 32},
      {ArtifactAttr::cdPercent, 5, 12, ArtifactAttr::cdPercent, 41.0},
      {ArtifactAttr::healingBonus, 4, 8, ArtifactAttr::healingBonus, 15.8},
      {ArtifactAttr::def, 5, 20, ArtifactAttr::def, 0},
      // Off the table: no neighbouring column is used.
      {ArtifactAttr::hp, 5, 19, ArtifactAttr::hp, 0},
      {ArtifactAttr::hp, 3, 20, ArtifactAttr::hp, 0},
  };
  for (const Case& c : cases) {
    ArtifactAttribute slot(c.main);
    slot.star = c.star;
    slot.level = c.level;
    EXPECT_DOUBLE_EQ(slot.getMainAttrValue(c.asked), c.expected)
        << name(c.main) << " " << c.star << "* lv" << c.level << " asked " << name(c.asked);
  }
  // def has no row in the table, so a def main stat yields 0 for every attribute, including def
  // itself.
  for (auto a : allValues<ArtifactAttr>()) {
    ArtifactAttribute slot(ArtifactAttr::def);
    EXPECT_EQ(slot.getMainAttrValue(a), 0) << name(a);
  }
}

// The table holds 18 main stats and no def. Each stat has exactly a 4-star and a 5-star column,
// and the 5-star column has six levels.
TEST(ArtifactAttribute, TableShape) {
  const auto& table = mainStatTable();
  EXPECT_EQ(table.size(), 18u);
  EXPECT_EQ(table.count(ArtifactAttr::def), 0u);
  for (const auto& [attr, stars] : table) {
    ASSERT_EQ(stars.size(), 2u) << name(attr);
    // A 4-star level-20 entry repeats level 16.
    EXPECT_EQ(stars.at(4).at(20), stars.at(4).at(16)) << name(attr);
    EXPECT_EQ(stars.at(5).size(), 6u);
  }
}

// In setSecondary the second argument is the switch (1 on, 0 off, -1 unchanged) and the third is
// the value (-1 unchanged). The plain getAttrValue gives 0 while the switch is off; passing true
// returns the stored 7.8 anyway.
TEST(ArtifactAttribute, SwitchAndValueAreIndependent) {
  ArtifactAttribute slot(ArtifactAttr::hp);
  slot.setSecondary(ArtifactAttr::cdPercent, 0, 7.8);
  EXPECT_FALSE(slot.isAttrOn(ArtifactAttr::cdPercent));
  EXPECT_EQ(slot.getAttrValue(ArtifactAttr::cdPercent), 0);
  EXPECT_DOUBLE_EQ(slot.getAttrValue(ArtifactAttr::cdPercent, true), 7.8);

  slot.setSecondary(ArtifactAttr::cdPercent, 1, -1);
  EXPECT_DOUBLE_EQ(slot.getAttrValue(ArtifactAttr::cdPercent), 7.8);
  EXPECT_EQ(slot.attrOnCount(), 1);

  // -1 leaves the value unchanged, and the switch too.
  slot.setSecondary(ArtifactAttr::cdPercent, -1, -1);
  EXPECT_TRUE(slot.isAttrOn(ArtifactAttr::cdPercent));
  EXPECT_DOUBLE_EQ(slot.getAttrValue(ArtifactAttr::cdPercent), 7.8);

  // Switching off keeps the value for later.
  slot.setSecondary(ArtifactAttr::cdPercent, 0, -1);
  EXPECT_EQ(slot.getAttrValue(ArtifactAttr::cdPercent), 0);
  slot.setSecondary(ArtifactAttr::cdPercent, 1, -1);
  EXPECT_DOUBLE_EQ(slot.getAttrValue(ArtifactAttr::cdPercent), 7.8);
}

// em was switched on by the first call, so the false after the second call shows that 2 turns the
// switch off rather than leaving it as it was. A value of 0 is stored as a real entry in
// subStatValues.
TEST(ArtifactAttribute, SetSecondaryEdgeValues) {
  ArtifactAttribute slot(ArtifactAttr::hp);
  slot.setSecondary(ArtifactAttr::em, 1, 40);
  slot.setSecondary(ArtifactAttr::em, 2, -1);  // only 1 switches on
  EXPECT_FALSE(slot.isAttrOn(ArtifactAttr::em));
  slot.setSecondary(ArtifactAttr::em, -1, 0);  // zero is a value
  EXPECT_EQ(slot.getAttrValue(ArtifactAttr::em, true), 0);
  EXPECT_EQ(slot.subStatValues.at(ArtifactAttr::em), 0);
}

// An elemental damage stat switched on still reads back as 10 but is not counted. The four stats
// in the loop are counted, giving 4.
TEST(ArtifactAttribute, OnCountSkipsMainOnlyStats) {
  ArtifactAttribute slot(ArtifactAttr::hp);
  slot.setSecondary(ArtifactAttr::pyroDmg, 1, 10);
  EXPECT_EQ(slot.attrOnCount(), 0);
  EXPECT_DOUBLE_EQ(slot.getAttrValue(ArtifactAttr::pyroDmg), 10);
  for (auto a : {ArtifactAttr::atk, ArtifactAttr::def, ArtifactAttr::em, ArtifactAttr::hpPercent}) {
    slot.setSecondary(a, 1, 1);
  }
  EXPECT_EQ(slot.attrOnCount(), 4);
}

}  // namespace
}  // namespace talmora
