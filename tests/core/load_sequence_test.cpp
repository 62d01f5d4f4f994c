/*
 * Tests initData's load sequence against a small in-memory catalogue and, when present, the
 * shipped one. The fixture clears global state, values, the three managers, the buff pool and the
 * asset reader around each test. watch() replaces the engine with a run counter and adds a
 * listener that records the three loaded flags at every notification. Tests check the order in
 * which the flags rise, how many engine runs follow, how missing catalogue files and bad buff
 * lists behave, and where the default reader looks.
 */
#include "calc/load_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/buff.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/asset_reader.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"

namespace talmora {
namespace {

// A small catalogue: one character, one weapon, one set and one buff.
std::shared_ptr<MemoryAssetReader> smallCatalogue() {
  // Each set() maps an asset path to its JSON text. Tests remove or replace entries to make one
  // step of the sequence fail. Each character and weapon has a single level entry, "80".
  auto r = std::make_shared<MemoryAssetReader>();
  r->set("assets/characterlist.json", R"({"data":[{"id":"10000037","element":"ice","weapon":"bow","birthday":[1,1],)"
                                      R"("spoiler":false,"supported":true,"order":1}]})");
  r->set("assets/character/10000037.json",
         R"({"id":"10000037","ENname":"First","element":"ice","weapon":"bow","birthday":[1,1],)"
         R"("leveldata":[{"level":"80","base_hp":9000.0,"base_attack":300.0,"base_defense":500.0}]})");
  r->set("assets/weaponlist.json", R"({"data":[{"id":"15502","type":"bow","rarity":5,"spoiler":false}]})");
  r->set("assets/weapon/15502.json",
         R"({"id":"15502","type":"bow","rarity":5,"leveldata":[{"level":"80","base_attack":600.0}]})");
  r->set("assets/artifactlist.json", R"({"data":[{"id":"blizzard","spoiler":false}]})");
  r->set("assets/artifact/blizzard.json", R"({"id":"blizzard"})");
  r->set("assets/bufflist.json", R"({"data":[{"id":"40001","belongTo":"10000037","source":"selfConstellation",)"
                                 R"("display":"staticFilterChip","displayParams":{"message":"m"},"order":1}]})");
  return r;
}

class LoadSequenceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Resetting on both sides keeps managers, buffs and flags from one test out of the next.
    reset();
    logging::logger().setSink([](const std::string&) {});
  }
  void TearDown() override {
    reset();
    // Clears the silent sink installed in SetUp.
    logging::logger().setSink({});
  }
  void reset() {
    GlobalState::instance().reset();
    resetValues();
    CharacterManager::reset();
    WeaponManager::reset();
    ArtifactManager::reset();
    BuffPool::clearForTests();
    // A null reader falls back to the default one, which the DefaultReader test checks is a
    // FileAssetReader beside the binary.
    setAssetReader(nullptr);
  }
  // Counts engine runs and records the loaded flags at each notification.
  void watch() {
    GlobalState& gs = GlobalState::instance();
    gs.setEngine([this] { ++engineRuns; });
    gs.addListener([this, &gs] {
      // One letter per flag, "-" when it is down. For example, character and weapon loaded gives
      // "cw-".
      flagsSeen.push_back(std::string(gs.characterLoaded() ? "c" : "-") + (gs.weaponLoaded() ? "w" : "-") +
                          (gs.artifactLoaded() ? "a" : "-"));
    });
  }
  int engineRuns = 0;
  std::vector<std::string> flagsSeen;
};

TEST_F(LoadSequenceTest, RaisesTheFlagsInOrderAndRunsTheEngineTwice) {
  setAssetReader(smallCatalogue());
  GlobalState& gs = GlobalState::instance();
  // The sequence first lowers this flag ("---"), then raises character, weapon and artifact one at
  // a time and notifies once more. That gives five notifications but only two engine runs.
  gs.setCharacterLoaded(true);  // set before: the sequence clears it first
  watch();
  initData();
  EXPECT_EQ(flagsSeen, (std::vector<std::string>{"---", "c--", "cw-", "cwa", "cwa"}));
  EXPECT_EQ(engineRuns, 2);
  EXPECT_TRUE(gs.allLoaded());
  EXPECT_TRUE(BuffPool::contains("40001"));
  // Character details are read on demand; then the base stats follow them.
  EXPECT_EQ(gs.getCharacterBaseAtk(), 0);
  CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));
  EXPECT_EQ(gs.getCharacterBaseAtk(), 300);
  EXPECT_EQ(gs.getCharacterBaseHp(), 9000);
  EXPECT_EQ(gs.getCharacterBaseDef(), 500);
  EXPECT_EQ(gs.getWeaponAtk(), 600);
}

TEST_F(LoadSequenceTest, TwoFlagsComputeNothing) {
  GlobalState& gs = GlobalState::instance();
  watch();
  // The artifact flag is never raised, and none of these calls reach the engine.
  gs.setLoaded();
  gs.setCharacterLoaded(true);
  gs.setWeaponLoaded(true);
  gs.setLevel(90);
  gs.updateBuff();
  EXPECT_EQ(engineRuns, 0);
}

TEST_F(LoadSequenceTest, FailingCatalogueListsStillRaiseEveryFlag) {
  struct Case {
    const char* name;
    std::vector<std::string> removed;
  };
  for (const Case& c : std::vector<Case>{
           {"no character list", {"assets/characterlist.json"}},
           {"no catalogue at all",
            {"assets/characterlist.json", "assets/character/10000037.json", "assets/weaponlist.json",
             "assets/weapon/15502.json", "assets/artifactlist.json"}},
       }) {
    // Each case starts from a clean state with its own reader, so the removals of one case don't
    // carry over.
    reset();
    auto reader = smallCatalogue();
    for (const auto& path : c.removed) reader->remove(path);
    setAssetReader(reader);
    engineRuns = 0;
    flagsSeen.clear();
    watch();
    // Missing catalogue files are tolerated: the sequence reaches the fifth notification, runs the
    // engine twice and ends with every flag up.
    EXPECT_NO_THROW(initData()) << c.name;
    EXPECT_EQ(flagsSeen.size(), 5u) << c.name;  // reached the final notification
    EXPECT_EQ(engineRuns, 2) << c.name;
    EXPECT_TRUE(GlobalState::instance().allLoaded()) << c.name;
  }
}

TEST_F(LoadSequenceTest, FailingBuffListStopsAfterTheFlags) {
  struct Case {
    const char* name;
    std::optional<std::string> buffList;
  };
  for (const Case& c : std::vector<Case>{
           {"missing", std::nullopt},
           {"not an object", std::string("[]")},
           {"fractional order", std::string(R"({"data":[{"id":"1","belongTo":"x","source":"weapon",)"
                                            R"("display":"none","displayParams":{},"order":1.5}]})")},
       }) {
    reset();
    auto reader = smallCatalogue();
    if (c.buffList) {
      reader->set("assets/bufflist.json", *c.buffList);
    } else {
      reader->remove("assets/bufflist.json");
    }
    setAssetReader(reader);
    engineRuns = 0;
    flagsSeen.clear();
    watch();
    // A missing buff list, a wrong JSON shape or a fractional order makes initData throw after the
    // artifact flag. The final notification and the second engine run never happen.
    EXPECT_ANY_THROW(initData()) << c.name;
    EXPECT_EQ(flagsSeen, (std::vector<std::string>{"---", "c--", "cw-", "cwa"})) << c.name;
    EXPECT_EQ(engineRuns, 1) << c.name;
  }
}

TEST_F(LoadSequenceTest, ShippedCatalogueLoads) {
  const std::filesystem::path root(TALMORA_SOURCE_DIR);
  // Reads the source tree's assets folder and is skipped when it is absent.
  if (!std::filesystem::exists(root / "assets" / "characterlist.json")) {
    GTEST_SKIP() << "no shipped catalogue";
  }
  setAssetReader(std::make_shared<FileAssetReader>(root));
  std::vector<std::string> errors;
  logging::logger().setSink([&](const std::string& line) {
    if (line.find("[ERROR]") != std::string::npos) errors.push_back(line);
  });
  watch();
  initData();
  EXPECT_EQ(engineRuns, 2);
  // gtest streams the message only on failure, when errors is non-empty, so front() is reached
  // only then.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_NO_THROW(CharacterManager::getCharacter("10000037"));
  EXPECT_NO_THROW(WeaponManager::getWeapon("15502"));
  EXPECT_FALSE(ArtifactManager::getArtifacts().empty());
  EXPECT_FALSE(BuffPool::buffs().empty());
  // The start build's base stats come from the catalogue.
  CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));
  EXPECT_GT(GlobalState::instance().getCharacterBaseAtk(), 0);
  EXPECT_GT(GlobalState::instance().getWeaponAtk(), 0);
}

// Without a reader set, the catalogue is read beside the running binary, where the
// build copied the shipped data, and never from the checkout.
TEST_F(LoadSequenceTest, DefaultReaderReadsBesideTheBinaryOnly) {
  // reset() left no reader set, so this is the default one, rooted at programDir().
  const auto* files = dynamic_cast<const FileAssetReader*>(&assetReader());
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->root(), programDir());
  EXPECT_NO_THROW(assetReader().readText("assets/characterlist.json"));
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(TALMORA_SOURCE_DIR) / "CMakeLists.txt"));
  // CMakeLists.txt exists in the source tree, yet reading it throws. That shows the default
  // reader's root is not the checkout.
  EXPECT_THROW(assetReader().readText("CMakeLists.txt"), AssetError);
}

TEST_F(LoadSequenceTest, ShippedCatalogueRunsTheRealEngine) {
  const std::filesystem::path root(TALMORA_SOURCE_DIR);
  if (!std::filesystem::exists(root / "assets" / "characterlist.json")) {
    GTEST_SKIP() << "no shipped catalogue";
  }
  // No counting hook is installed here. The test only requires that the sequence and a later
  // updateBuff finish without throwing, with all flags set.
  setAssetReader(std::make_shared<FileAssetReader>(root));
  EXPECT_NO_THROW(initData());
  EXPECT_TRUE(GlobalState::instance().allLoaded());
  EXPECT_NO_THROW(GlobalState::instance().updateBuff());
}

}  // namespace
}  // namespace talmora
