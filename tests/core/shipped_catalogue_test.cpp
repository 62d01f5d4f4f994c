#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    setAssetReader(std::make_shared<FileAssetReader>(TALMORA_SOURCE_DIR));
    logging::logger().setSink([](const std::string& line) {
      if (line.find("\t[ERROR]\t") != std::string::npos) errors().push_back(line);
    });
    JsonConvert::setDebugPrinter([](const std::string& m) { errors().push_back("convert: " + m); });
    test::reloadManagers();
  }
  static void TearDownTestSuite() {
    logging::logger().setSink({});
    JsonConvert::setDebugPrinter({});
    setAssetReader(nullptr);
  }
  static std::vector<std::string>& errors() {
    static std::vector<std::string> e;
    return e;
  }
};

TEST_F(ShippedCatalogue, LoadsWithoutErrors) {
  EXPECT_TRUE(errors().empty()) << errors().front();
  EXPECT_FALSE(CharacterManager::getCharacters().empty());
  EXPECT_EQ(CharacterManager::getCharacters().entries().front().first, "10000037");
  for (const auto& [id, w] : WeaponManager::getWeapons()) EXPECT_TRUE(w->detailLoaded) << id;
  for (const auto& [id, a] : ArtifactManager::getArtifacts()) EXPECT_TRUE(a->detailLoaded) << id;
}

TEST_F(ShippedCatalogue, EveryCharacterDetailLoads) {
  for (const auto& [id, c] : CharacterManager::getCharacters()) {
    CharacterPtr detailed;
    ASSERT_NO_THROW(detailed = CharacterManager::loadFromRemote(c)) << id;
    EXPECT_EQ(detailed->entity.id, id);
    EXPECT_FALSE(detailed->entity.leveldata.empty()) << id;
  }
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ShippedCatalogue, SupportedCharactersAndDefaultWeapons) {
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

}  // namespace
}  // namespace talmora
