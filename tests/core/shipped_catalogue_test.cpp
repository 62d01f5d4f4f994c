/*
 * Tests the catalogue assets shipped in the source tree, loaded once per suite through a file
 * asset reader. They check that loading logs no error and that every character's detail loads.
 * They check that each default-weapon mapping names a supported character and an existing weapon
 * of the right type. They compare base figures and every weapon level row with reference values.
 * Logger lines tagged as errors and the JSON converter's debug messages are gathered in one static
 * list that the tests inspect. The suite teardown clears the sink, the printer and the reader
 * again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/character_info.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "support/catalogue_load.h"

namespace talmora {
namespace {

// Loads the catalogue shipped in assets/ once for all tests.
class ShippedCatalogue : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Reads assets from under the directory given by the TALMORA_SOURCE_DIR macro.
    setAssetReader(std::make_shared<FileAssetReader>(TALMORA_SOURCE_DIR));
    logging::logger().setSink([](const std::string& line) {
      // Keeps only lines carrying the tab-delimited [ERROR] tag; all other levels are dropped.
      if (line.find("\t[ERROR]\t") != std::string::npos) errors().push_back(line);
    });
    JsonConvert::setDebugPrinter([](const std::string& m) { errors().push_back("convert: " + m); });
    // The managers are reloaded only after the sink and the printer are set, so errors raised
    // while loading are captured.
    test::reloadManagers();
  }
  static void TearDownTestSuite() {
    // Empty functions detach the sink and the printer, so later suites do not write into this
    // suite's list.
    logging::logger().setSink({});
    JsonConvert::setDebugPrinter({});
    setAssetReader(nullptr);
  }
  static std::vector<std::string>& errors() {
    // A function-local static lets the lambdas installed in SetUpTestSuite and every test share
    // one list.
    static std::vector<std::string> e;
    return e;
  }
};

TEST_F(ShippedCatalogue, LoadsWithoutErrors) {
  // gtest streams the message only when the expectation fails, so front() is read only once at
  // least one error has been captured.
  EXPECT_TRUE(errors().empty()) << errors().front();
  EXPECT_FALSE(CharacterManager::getCharacters().empty());
  EXPECT_EQ(CharacterManager::getCharacters().entries().front().first, "10000037");
  for (const auto& [id, w] : WeaponManager::getWeapons()) EXPECT_TRUE(w->detailLoaded) << id;
  for (const auto& [id, a] : ArtifactManager::getArtifacts()) EXPECT_TRUE(a->detailLoaded) << id;
}

TEST_F(ShippedCatalogue, EveryCharacterDetailLoads) {
  for (const auto& [id, c] : CharacterManager::getCharacters()) {
    CharacterPtr detailed;
    // Errors are checked after the loop, so a message logged while loading any of the characters
    // fails the test.
    ASSERT_NO_THROW(detailed = CharacterManager::loadFromRemote(c)) << id;
    EXPECT_EQ(detailed->entity.id, id);
    EXPECT_FALSE(detailed->entity.leveldata.empty()) << id;
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ShippedCatalogue, SupportedCharactersAndDefaultWeapons) {
  // Each mapping pair must name a supported character whose default is that weapon. The weapon
  // must exist in the weapon manager, and its type name must equal the wtype column of the
  // character's info row.
  for (const auto& [characterId, weaponId] : Character::defaultWeaponMapping()) {
    CharacterPtr c;
    ASSERT_NO_THROW(c = CharacterManager::getCharacter(characterId)) << characterId;
    EXPECT_TRUE(c->supported) << characterId;
    EXPECT_EQ(c->defaultWeapon, weaponId);
    EXPECT_NO_THROW(WeaponManager::getWeapon(weaponId)) << weaponId;
    const CharacterInfo* row = characterInfo(characterId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(name(c->weaponType), row->wtype) << characterId;
  }
  for (const auto& [shortName, id] : characterIdByShortName()) {
    EXPECT_NO_THROW(CharacterManager::getCharacter(shortName)) << shortName;
  }
  for (const auto& [shortName, id] : weaponIdByShortName()) {
    EXPECT_NO_THROW(WeaponManager::getWeapon(shortName)) << shortName;
  }
  // 32 supported characters and the custom one.
  EXPECT_EQ(CharacterManager::getSortedCharacters().size(), 33u);
}

TEST_F(ShippedCatalogue, ReferenceFigures) {
  const auto ganyu = CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));
  EXPECT_NEAR(ganyu->getBaseHp(90), 9797, 1);
  EXPECT_NEAR(ganyu->getBaseAtk(90), 335, 1);
  EXPECT_NEAR(ganyu->getBaseDef(90), 630, 1);
  EXPECT_EQ(ganyu->elementType, ElementType::ice);
  EXPECT_EQ(ganyu->weaponType, WeaponType::bow);

  const auto amos = WeaponManager::getWeapon("15502");
  EXPECT_NEAR(amos->getAtk(90), 608, 1);
  EXPECT_EQ(amos->weaponType, WeaponType::bow);
  EXPECT_NO_THROW(amos->entity.toJson());
}

// The weapon's level is written by the level slider (1, 5, 10, ..., 85, 90) and by the
// showcase import (rounded up to a multiple of 5): each of those levels has a row with
// the reference figures, up to 70 for 1 and 2 star weapons.
TEST_F(ShippedCatalogue, EveryWeaponLevelHasTheReferenceFigures) {
  std::ifstream in(std::string(TALMORA_SOURCE_DIR) + "/tools/reference/weapons.json");
  ASSERT_TRUE(in) << "tools/reference/weapons.json";
  const nlohmann::json reference = nlohmann::json::parse(in);
  // Maps the reference's sub-stat tag to the WeaponLeveldata member that holds it, so each row is
  // compared through a pointer to member.
  static const std::pair<std::string_view, double WeaponLeveldata::*> kSubStatField[] = {
      {"FIGHT_PROP_HP_PERCENT", &WeaponLeveldata::hpPercent},
      {"FIGHT_PROP_ATTACK_PERCENT", &WeaponLeveldata::attackPercent},
      {"FIGHT_PROP_DEFENSE_PERCENT", &WeaponLeveldata::defensePercent},
      {"FIGHT_PROP_CRITICAL", &WeaponLeveldata::critical},
      {"FIGHT_PROP_CRITICAL_HURT", &WeaponLeveldata::criticalHurt},
      {"FIGHT_PROP_CHARGE_EFFICIENCY", &WeaponLeveldata::chargeEfficiency},
      {"FIGHT_PROP_ELEMENT_MASTERY", &WeaponLeveldata::elementMastery},
      {"FIGHT_PROP_PHYSICAL_ADD_HURT", &WeaponLeveldata::physicalAddHurt},
  };
  std::vector<int> stops{1};
  // The stops are 1, 5, 10, … 90: nineteen levels in ascending order.
  for (int level = 5; level <= 90; level += 5) stops.push_back(level);

  int checked = 0;
  for (const auto& [id, weapon] : WeaponManager::getWeapons()) {
    ASSERT_TRUE(reference.contains(id)) << id;
    const nlohmann::json& ref = reference[id];
    // Weapons of rarity 2 or less end at 70, so their stops from 75 to 90 are not checked.
    const int last = ref["rarity"].get<int>() <= 2 ? 70 : 90;
    double WeaponLeveldata::*subField = nullptr;
    if (!ref["substat"].is_null()) {
      for (const auto& [tag, field] : kSubStatField)
        if (ref["substat"] == tag) subField = field;
      // A non-null sub-stat tag that is missing from the table fails the weapon rather than
      // skipping its sub-stat.
      ASSERT_NE(subField, nullptr) << id << " " << ref["substat"];
    }
    for (int level : stops) {
      // The stops ascend, so the first one past the weapon's last level ends that weapon.
      if (level > last) break;
      const std::string label = std::to_string(level);
      const WeaponLeveldata& row = weapon->levelRow(level);
      // Comparing the returned row's level label with the level asked for detects a weapon that
      // lacks a row for that level.
      ASSERT_EQ(row.level, label) << id << " has no row for level " << level;
      const nlohmann::json& figures = ref["levels"][label];
      EXPECT_NEAR(row.baseAttack, figures["atk"].get<double>(), 1e-9) << id << " Lv " << level;
      EXPECT_GT(weapon->getAtk(level), 0) << id << " Lv " << level;
      if (subField) {
        EXPECT_NEAR(row.*subField, figures["sub"].get<double>(), 1e-9) << id << " Lv " << level;
      }
      ++checked;
    }
  }
  // Guards against an empty weapon list passing without checking anything.
  EXPECT_GT(checked, 0);
}

TEST_F(ShippedCatalogue, DefaultWeaponBetweenTheTens) {
  const auto amos = WeaponManager::getWeapon("15502");
  struct Case {
    int level;
    double atk;
    int shownAtk;
    double atkPercent;
  };
  // The raw baseAttack keeps its decimals, while getAtk shows only the integer part: 532.232544
  // shows as 532 and 585.611698 as 585. Levels 85 and 5 lie between the tens.
  for (const Case& c : {Case{80, 532.232544, 532, 45.252}, Case{85, 585.611698, 585, 47.4336},
                        Case{5, 61.692585, 61, 12.5496}, Case{90, 608.074597, 608, 49.6152}}) {
    EXPECT_NEAR(amos->levelRow(c.level).baseAttack, c.atk, 1e-6) << c.level;
    EXPECT_EQ(amos->getAtk(c.level), c.shownAtk) << c.level;
    EXPECT_NEAR(amos->getAtkPercent(c.level), c.atkPercent, 1e-6) << c.level;
  }
}

}  // namespace
}  // namespace talmora
