/*
 * Checks the catalogue enums: the number and order of each enum's values, their text forms, and
 * the descriptors returned by info. It also checks the lookups from outside names, slot words and
 * property tags back to values. Depending on the function, a failed lookup falls back to a diy
 * value, returns nullopt or throws, and the cases pin which one applies.
 */
#include "catalogue/enums.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace talmora {
namespace {

TEST(Enums, ValueCountsAndOrder) {
  EXPECT_EQ(allValues<ElementType>().size(), 9u);
  EXPECT_EQ(allValues<WeaponType>().size(), 6u);
  EXPECT_EQ(allValues<ArtifactType>().size(), 5u);
  EXPECT_EQ(allValues<ArtifactAttr>().size(), 19u);
  EXPECT_EQ(allValues<ArtifactSet>().size(), 29u);
  // Every descriptor sits at its value's position.
  for (auto v : allValues<ArtifactAttr>()) EXPECT_EQ(enumFromName<ArtifactAttr>(name(v)), v);
  for (auto v : allValues<ArtifactSet>()) EXPECT_EQ(enumFromName<ArtifactSet>(name(v)), v);
  for (auto v : allValues<ElementType>()) EXPECT_EQ(enumFromName<ElementType>(name(v)), v);
  // Positions are fixed: golden is the last of 29 sets and healingBonus the last of 19 attributes,
  // so adding or reordering values moves them.
  EXPECT_EQ(position(ArtifactSet::golden), 28);
  EXPECT_EQ(position(ArtifactAttr::healingBonus), 18);
}

TEST(Enums, TextForm) {
  // toString prefixes the value's name with the enum's name and a dot.
  EXPECT_EQ(toString(ArtifactSet::glow), "ArtifactSet.glow");
  EXPECT_EQ(toString(ArtifactType::flower), "ArtifactType.flower");
  EXPECT_EQ(toString(ElementType::wind), "ElementType.wind");
  EXPECT_EQ(toString(ArtifactAttr::cdPercent), "ArtifactAttr.cdPercent");
}

TEST(Enums, Descriptors) {
  // The element's data key differs from its enum name: ice carries "cryo".
  EXPECT_EQ(info(ElementType::ice).elementKey, "cryo");
  EXPECT_EQ(info(ElementType::ice).groundSwatch.primary, 0x03A9F4u);
  EXPECT_EQ(info(ElementType::diy).themeId, 0);
  EXPECT_EQ(info(ElementType::physical).icon, "");
  EXPECT_EQ(info(WeaponType::pole).icon, "images/weapon/Icon_Polearm.png");
  EXPECT_EQ(info(ArtifactType::circlet).slotNumber, 5);
  ASSERT_EQ(info(ArtifactType::goblet).allowedMainAttrs.size(), 12u);
  EXPECT_EQ(info(ArtifactType::goblet).allowedMainAttrs[4], ArtifactAttr::physicalDmg);
  EXPECT_EQ(info(ArtifactAttr::crPercent).exportKey, "CRpercent");
  EXPECT_EQ(info(ArtifactAttr::em).maxSubValue, 138);
  EXPECT_FALSE(info(ArtifactAttr::em).isPercent);
  EXPECT_TRUE(info(ArtifactAttr::geoDmg).mainOnly);
  // A main-only attribute carries -1 as its maximum sub value.
  EXPECT_EQ(info(ArtifactAttr::geoDmg).maxSubValue, -1);
  EXPECT_EQ(info(ArtifactSet::glideddream).setName, "Gilded Dreams");
  EXPECT_EQ(info(ArtifactSet::nymph).setName, "Nymph\u2019s Dream");
  EXPECT_EQ(info(ArtifactSet::troupe).setName, "Troupe's Dawnlight");
  // Flat def is a sub-stat but no slot's main stat.
  for (auto slot : allValues<ArtifactType>()) {
    for (auto a : info(slot).allowedMainAttrs) EXPECT_NE(a, ArtifactAttr::def);
  }
}

TEST(Enums, ElementAndWeaponFromName) {
  struct Case {
    std::string text;
    ElementType expected;
  };
  // Name lookup is exact and case-sensitive on the enum name; "cryo", a different case or empty
  // text falls back to diy instead of failing.
  for (const Case& c : {Case{"ice", ElementType::ice}, Case{"Ice", ElementType::diy}, Case{"cryo", ElementType::diy},
                        Case{"", ElementType::diy}, Case{"grass", ElementType::grass}}) {
    EXPECT_EQ(elementTypeFromName(c.text), c.expected) << c.text;
  }
  // weaponTypeFromKey likewise accepts only the internal key, so "polearm" maps to diy.
  EXPECT_EQ(weaponTypeFromKey("pole"), WeaponType::pole);
  EXPECT_EQ(weaponTypeFromKey("polearm"), WeaponType::diy);
  EXPECT_EQ(weaponTypeFromKey("diy"), WeaponType::diy);
  EXPECT_EQ(weaponTypeFromName("bow"), WeaponType::bow);
  EXPECT_EQ(weaponTypeFromName("Bow"), WeaponType::diy);
}

TEST(Enums, OuterSlotWords) {
  struct Case {
    std::string word;
    std::optional<ArtifactType> expected;
  };
  // Slot words match regardless of case, and a single equip_ is tolerated even at the end; a
  // doubled prefix, an unknown word or empty text gives nullopt.
  for (const Case& c : {
           Case{"EQUIP_BRACER", ArtifactType::flower},
           Case{"equip_ring", ArtifactType::goblet},
           Case{"Necklace", ArtifactType::plume},
           Case{"EQUIP_SHOES", ArtifactType::sands},
           Case{"dress", ArtifactType::circlet},
           Case{"ringequip_", ArtifactType::goblet},
           Case{"equip_equip_dress", std::nullopt},
           Case{"hat", std::nullopt},
           Case{"", std::nullopt},
       }) {
    EXPECT_EQ(artifactTypeFromOuterType(c.word), c.expected) << c.word;
  }
  // toOuterType must produce a word that maps back to the same slot.
  for (auto slot : allValues<ArtifactType>()) {
    EXPECT_EQ(artifactTypeFromOuterType(toOuterType(slot)), slot);
  }
}

TEST(Enums, AttrFromNameAndTag) {
  EXPECT_EQ(artifactAttrFromName("atk"), ArtifactAttr::atk);
  // Unlike the element lookup, an unknown attribute name throws std::out_of_range instead of
  // falling back.
  EXPECT_THROW(artifactAttrFromName("ATK"), std::out_of_range);
  EXPECT_THROW(artifactAttrFromName(""), std::out_of_range);

  struct Case {
    std::string tag;
    std::optional<ArtifactAttr> expected;
  };
  // Property tags map exactly; an unrecognised or empty tag gives nullopt.
  for (const Case& c : {
           Case{"FIGHT_PROP_HP", ArtifactAttr::hp},
           Case{"FIGHT_PROP_HP_PERCENT", ArtifactAttr::hpPercent},
           Case{"FIGHT_PROP_ELEC_ADD_HURT", ArtifactAttr::electroDmg},
           Case{"FIGHT_PROP_CRITICAL", ArtifactAttr::crPercent},
           Case{"FIGHT_PROP_CRITICAL_HURT", ArtifactAttr::cdPercent},
           Case{"FIGHT_PROP_HEAL_ADD", ArtifactAttr::healingBonus},
           Case{"FIGHT_PROP_SOMETHING_NEW", std::nullopt},
           Case{"", std::nullopt},
       }) {
    EXPECT_EQ(artifactAttrFromOuterTag(c.tag), c.expected) << c.tag;
  }
}

TEST(Enums, SetIcons) {
  const auto& icons = artifactSetIconByKey();
  // The table holds 30 entries: the 29 sets plus the empty key, which maps to the diy icon.
  EXPECT_EQ(icons.size(), 30u);
  EXPECT_EQ(artifactSetIcon(""), std::optional<std::string_view>("images/diy.png"));
  EXPECT_EQ(artifactSetIcon("glow"), std::optional<std::string_view>("images/UI_RelicIcon_15030_4.png"));
  EXPECT_EQ(artifactSetIcon("unknown"), std::nullopt);
  // Every set has an icon, and echo/vermillion follow bolide.
  std::set<std::string_view> keys;
  for (const auto& [k, v] : icons) keys.insert(k);
  for (auto s : allValues<ArtifactSet>()) EXPECT_TRUE(keys.count(name(s))) << name(s);
  // Positions 16 to 18 are fixed in this order.
  EXPECT_EQ(icons[16].first, "bolide");
  EXPECT_EQ(icons[17].first, "echo");
  EXPECT_EQ(icons[18].first, "vermillion");
}

}  // namespace
}  // namespace talmora
