/*
 * Tests for selectCharacter, selectWeapon, selectArtifactSet and applyBuild, run against the
 * GlobalState singleton loaded with the two-character test catalogue. The fixture's hooks record
 * each call together with the current character and level at that moment. The engine callback
 * records the weapon it sees. Together these let the expected strings show the order of steps: a
 * detail hook still sees the old character and level, then the theme hook runs, then the levels
 * change. GlobalState, the value struct and the managers are process-wide, so SetUp and TearDown
 * both reset them, and no case sees another's state.
 */
#include "record/user_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/asset_reader.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "record/build_apply.h"
#include "record/build_record.h"
#include "support/catalogue_load.h"

namespace talmora {
namespace {

using json = nlohmann::ordered_json;

// The hooks write what they are called with, and the state at that moment, to `calls`;
// the engine writes the weapon it computes with.
class UserActionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Log lines are dropped through an empty sink for the test's duration; TearDown sets the sink
    // back to an empty function.
    logging::logger().setSink([](const std::string&) {});
    // Both stores are cleared before the catalogue goes in, so each test starts from the start
    // values, such as current character 10000037 that the first test checks after reset.
    GlobalState::instance().reset();
    resetValues();
    // The reader is installed before the managers are reset and initialised, so init runs with the
    // two-character catalogue in place.
    setAssetReader(test::twoCharacterCatalogue());
    CharacterManager::reset();
    WeaponManager::reset();
    CharacterManager::init();
    WeaponManager::init();
    GlobalState& gs = GlobalState::instance();
    // Each engine run appends the weapon selected at that instant. Tests read the last entry to
    // prove the final run happened after the weapon changed.
    gs.setEngine([this] { engineWeapons.push_back(GlobalState::instance().weaponSelect()); });
    // With all three loaded flags true, picks run the engine. The weapon test shows that after
    // gs.setLoaded() picks only store their values.
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);
    hooks.switchTheme = [this](int id) { calls.push_back("theme " + std::to_string(id)); };
    // The recorded string includes the current character and level at call time. A detail call
    // made before the switch therefore reads "at <old id> level <old level>".
    hooks.loadCharacterDetail = [this](const std::string& id) {
      const GlobalState& g = GlobalState::instance();
      calls.push_back("detail " + id + " at " + g.currentCharacter() + " level " + std::to_string(g.level()));
    };
    // Cleared last, so runs during setup are not counted.
    engineWeapons.clear();
  }
  void TearDown() override {
    GlobalState::instance().reset();
    resetValues();
    CharacterManager::reset();
    WeaponManager::reset();
    setAssetReader(nullptr);
    logging::logger().setSink({});
  }

  // Passed to selectCharacter and applyBuild; the other picks take no hooks.
  ActionHooks hooks;
  std::vector<std::string> calls;
  std::vector<std::string> engineWeapons;
};

// GlobalState's current character and vals().currentcharacter are one store. A write through
// either is read back through the other, and reset restores both to 10000037.
TEST_F(UserActionsTest, TheCurrentCharacterLivesInOnePlace) {
  GlobalState& gs = GlobalState::instance();
  gs.setCurrentCharacter("10000052");
  EXPECT_EQ(vals().currentcharacter, "10000052");
  vals().currentcharacter = "diy";
  EXPECT_EQ(gs.currentCharacter(), "diy");
  gs.reset();
  EXPECT_EQ(vals().currentcharacter, "10000037");
}

TEST_F(UserActionsTest, SelectCharacter) {
  struct Case {
    const char* name;
    // The starting weapon is the default of this character: 13509 for 10000052 and 15502
    // otherwise.
    std::string from;  // current character before, with its default weapon
    std::string id;
    std::string weapon;
    std::vector<std::string> calls;
    // Expected value of vals().amos1On afterwards. It is true only when the bow 15502 ends up
    // selected.
    bool amos;  // the bow's passive switch
  };
  const std::vector<Case> cases = {
      {"an electro character takes its default weapon",
       "10000037",
       "10000052",
       "13509",
       {"detail 10000052 at 10000037 level 90", "theme 6"},
       false},
      {"back to the cryo one",
       "10000052",
       "10000037",
       "15502",
       {"detail 10000037 at 10000052 level 90", "theme 3"},
       true},
      {"the custom character keeps the weapon and reads no detail", "10000052", "diy", "13509", {"theme 0"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalState& gs = GlobalState::instance();
    gs.setCurrentCharacter(c.from);
    // Each case begins on its character's default weapon, so the "diy" case can show that a custom
    // pick leaves 13509 in place.
    gs.setWeaponSelect(c.from == "10000052" ? "13509" : "15502");
    gs.setLevel(90);
    calls.clear();
    engineWeapons.clear();

    // Each case expects exactly the calls listed. The detail call comes first and still reads the
    // old character, then the theme call comes with the new character's number (6, 3, or 0 for
    // diy).
    selectCharacter(c.id, hooks);

    EXPECT_EQ(gs.currentCharacter(), c.id);
    EXPECT_EQ(vals().currentcharacter, c.id);
    EXPECT_EQ(gs.weaponSelect(), c.weapon);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(vals().amos1On, c.amos);
    // Selecting a character does not reset the level set to 90 above.
    EXPECT_EQ(gs.level(), 90);  // levels stay
    ASSERT_FALSE(engineWeapons.empty());
    EXPECT_EQ(engineWeapons.back(), c.weapon);  // the last run sees the new weapon
  }
}

// A weapon or set pick stores the choice and its switches, then runs the engine once,
// with the new switches; before the catalogue is loaded it stores them and runs nothing.
TEST_F(UserActionsTest, WeaponAndSetPicksRunTheEngineOnceWithTheirSwitches) {
  GlobalState& gs = GlobalState::instance();
  std::vector<std::string> runs;
  // Replaces the fixture engine for this test. Each run records weapon, amos switch, sets A/B and
  // the echo 4-piece switch, so one string shows every switch the run saw.
  gs.setEngine([&] {
    const Values& v = vals();
    runs.push_back(gs.weaponSelect() + (v.amos1On ? " amos" : "") + " " + gs.artifactSetA() + "/" + gs.artifactSetB() +
                   (v.echo4pOn ? " echo4" : ""));
  });
  struct Case {
    const char* name;
    std::function<void()> pick;
    std::vector<std::string> runs;
  };
  // Traced from the start state of 15502 with blizzard on both sets: 13509 drops amos; 15502
  // brings it back; A=echo changes one slot; B=echo gives two echo slots and turns on echo4. Each
  // pick yields exactly one run.
  const std::vector<Case> cases{
      {"another weapon", [] { selectWeapon("13509"); }, {"13509 blizzard/blizzard"}},
      {"back to the bow", [] { selectWeapon("15502"); }, {"15502 amos blizzard/blizzard"}},
      {"set A", [] { selectArtifactSet("A", "echo"); }, {"15502 amos echo/blizzard"}},
      {"set B completes four pieces", [] { selectArtifactSet("B", "echo"); }, {"15502 amos echo/echo echo4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs.clear();
    c.pick();
    EXPECT_EQ(runs, c.runs);
  }
  // After this call picks still store the weapon, set and switches, but the engine never runs.
  gs.setLoaded();
  runs.clear();
  selectWeapon("13509");
  selectArtifactSet("A", "blizzard");
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(gs.weaponSelect(), "13509");
  EXPECT_FALSE(vals().amos1On);
  EXPECT_EQ(gs.artifactSetA(), "blizzard");
  EXPECT_FALSE(vals().echo4pOn);
}

TEST_F(UserActionsTest, ApplyBuild) {
  struct Case {
    const char* name;
    // The record is exported at level 70 and the level is raised to 80 before applying. A success
    // brings back 70, while a throw leaves 80, which shows no partial write.
    std::function<void(json&)> edit;  // on the record of the start state at level 70
    std::string character;            // current afterwards
    std::string weapon;
    std::vector<std::string> calls;
    bool throws = false;
  };
  const std::vector<Case> cases = {
      {"another character: its detail before it becomes current, then its theme, before the levels",
       [](json& r) {
         r["character"] = "10000052";
         r["weapon"] = "13509";
       },
       "10000052",
       "13509",
       {"detail 10000052 at 10000037 level 80", "theme 6"}},
      {"a legacy short name",
       [](json& r) { r["character"] = "ganyu"; },
       "10000037",
       "15502",
       {"detail 10000037 at 10000037 level 80", "theme 3"}},
      {"the custom character reads no detail",
       [](json& r) {
         r["character"] = "diy";
         r["weapon"] = "bow";
       },
       "diy",
       "bow",
       {"theme 0"}},
      {"a faulty record changes nothing and calls no hook",
       [](json& r) {
         r["character"] = "10000052";
         // Without weaponlv the record is rejected with BuildRecordError before any hook runs or
         // any state changes, even though the character was valid.
         r.erase("weaponlv");
       },
       "10000037",
       "15502",
       {},
       true},
      {"an unknown character changes nothing",
       [](json& r) { r["character"] = "99999999"; },
       "10000037",
       "15502",
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalState& gs = GlobalState::instance();
    // Each case rebuilds the start state and uses a no-op engine, so the exported record is the
    // same every time apart from the case's edit.
    gs.reset();
    gs.setEngine([] {});
    resetValues();
    gs.setLevel(70);
    json record = exportdata();
    c.edit(record);
    gs.setLevel(80);
    calls.clear();

    if (c.throws) {
      EXPECT_THROW(applyBuild(record, hooks), BuildRecordError);
      EXPECT_EQ(gs.level(), 80);
    } else {
      applyBuild(record, hooks);
      EXPECT_EQ(gs.level(), 70);
    }
    EXPECT_EQ(gs.currentCharacter(), c.character);
    EXPECT_EQ(vals().currentcharacter, c.character);
    EXPECT_EQ(gs.weaponSelect(), c.weapon);
    EXPECT_EQ(calls, c.calls);
  }
  // The text form reads the same record; a text that is not JSON changes nothing.
  calls.clear();
  // Truncated JSON throws the same error type as a faulty record and calls no hook.
  EXPECT_THROW(applyBuild(std::string("{\"character\":"), hooks), BuildRecordError);
  EXPECT_TRUE(calls.empty());
  // The last loop case failed, which left 10000037 current at level 80. The detail hook therefore
  // reads that state while exportText describes it.
  applyBuild(exportText(), hooks);
  EXPECT_EQ(calls, (std::vector<std::string>{"detail 10000037 at 10000037 level 80", "theme 3"}));
}

}  // namespace
}  // namespace talmora
