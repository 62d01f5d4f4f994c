#include "calc/buildcalc.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/managers.h"
#include "engine_test_support.h"

using namespace talmora;

namespace {

// The shipped catalogue, loaded once as at start-up without a saved build (the load
// sequence, then the detail of the current character); the state and the values start
// afresh per test.
class BuildcalcTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    resetValues();
    GlobalState::instance().reset();
    enginetest::installEngine();
    initData();
    CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));
  }

  void SetUp() override {
    resetValues();
    GlobalState& gs = GlobalState::instance();
    gs.reset();
    enginetest::installEngine();
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);  // runs the engine once
  }

  static void TearDownTestSuite() {
    resetValues();
    GlobalState::instance().reset();
  }

  // Every engine result as text, by name.
  static std::vector<std::pair<std::string, std::string>> results() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const ValueInfo& info : allValues()) {
      if (info.group != ValueGroup::Result) continue;
      const auto value = getValue(info.name);
      std::string text;
      std::visit(
          [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>)
              text = x;
            else
              text = std::to_string(x);
          },
          *value);
      out.emplace_back(std::string(info.name), text);
    }
    return out;
  }
};

TEST_F(BuildcalcTest, DefaultBuildOnTheShippedCatalogue) {
  const Values& v = vals();
  const auto ganyu = CharacterManager::getCharacter("10000037");
  const auto amos = WeaponManager::getWeapon("15502");

  for (double factor : {v.physicalResMultiplier, v.pyroResMultiplier, v.hydroResMultiplier, v.dendroResMultiplier,
                        v.electroResMultiplier, v.anemoResMultiplier, v.cryoResMultiplier, v.geoResMultiplier}) {
    EXPECT_DOUBLE_EQ(factor, 0.9);
  }

  // Base stats come from the records at level 80.
  EXPECT_EQ(v.characterBaseHp, ganyu->getBaseHp(80));
  EXPECT_EQ(v.characterBaseHp, 8643);
  EXPECT_EQ(v.baseAtk, ganyu->getBaseAtk(80) + amos->getAtk(80));
  EXPECT_EQ(v.baseAtk, 295 + 532);

  // Flower 4780 HP, plume 311 ATK, sands 46.6 % ATK, goblet 46.6 % cryo, circlet 31.1 % crit rate.
  EXPECT_EQ(v.bonusHp, 4780.0);
  EXPECT_EQ(v.totalHp, 8643.0 + 4780.0);
  const double atkFromWeapon = 827 * amos->getAtkPercent(80) / 100;
  EXPECT_DOUBLE_EQ(v.bonusAtk, atkFromWeapon + 385 + 311 + 827 * ganyu->getAtkPercent(80) / 100);
  EXPECT_DOUBLE_EQ(v.totalCritRate, 5.0 + 31.1 + 20 + 20);  // both blizzard 4-piece switches start on
  EXPECT_EQ(v.baseCritDmg, 78.8);
  EXPECT_EQ(v.totalCritDmg, 78.8);
  EXPECT_EQ(v.totalEr, 100.0);
  EXPECT_DOUBLE_EQ(v.cryoDmgBonus, 46.6 + 15);
  // The two passives of the weapon start on with one stack.
  EXPECT_EQ(v.normalAtkDmgBonus, 20.0);
  EXPECT_EQ(v.chargedAtkDmgBonus, 20.0);
  EXPECT_EQ(v.amosExtraChargedDmgBonus, 24.0);
  // khajFullStackOn starts on but counts only with its own weapon.
  EXPECT_EQ(v.totalEm, 0);
  EXPECT_FALSE(v.anyBuffOn);
  EXPECT_EQ(v.totalEnemyDefenceDebuff, 0);
}

TEST_F(BuildcalcTest, SectionsRunInOrderWithinOneRun) {
  GlobalState& gs = GlobalState::instance();
  // The RES multipliers of a run use the resistances of the same run.
  gs.setEnemyType(5);  // pyro immune
  EXPECT_EQ(vals().pyroResMultiplier, 0.0);
  EXPECT_DOUBLE_EQ(vals().cryoResMultiplier, 0.9);

  // The reactions of a run use the mastery of the same run.
  vals().manualEMOn = true;
  vals().manualEM = 1000;
  gs.updateBuff();
  const double withEm = vals().amplifyingEmBonus;
  EXPECT_EQ(vals().totalEm, 1000);
  vals().manualEM = 0;
  gs.updateBuff();
  EXPECT_LT(vals().amplifyingEmBonus, withEm);
}

TEST_F(BuildcalcTest, ArtifactSubStatsOfTheStateAreTruncatedPerKind) {
  GlobalState& gs = GlobalState::instance();
  gs.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::hpPercent, 5.8);
  gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::hpPercent, true);
  gs.setArtifactAttrValue(ArtifactType::plume, ArtifactAttr::hp, 298.75);
  gs.setArtifactAttrOn(ArtifactType::plume, ArtifactAttr::hp, true);
  // 4780 (flower main stat) + 298 + trunc(5.8 × 8643 / 100)
  EXPECT_EQ(vals().bonusHp, 4780.0 + 298.0 + 501.0);
  gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::hpPercent, false);
  EXPECT_EQ(vals().bonusHp, 4780.0 + 298.0);
}

TEST_F(BuildcalcTest, NoelleBurstLevelChangesAtkInTheSameRun) {
  GlobalState& gs = GlobalState::instance();
  CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000034"));
  vals().currentcharacter = "10000034";
  gs.setCurrentCharacter("10000034");
  ASSERT_TRUE(vals().noelleSweepingTimeOn);
  const double before = vals().totalAtk;
  gs.setEburstLv(12);  // 64 -> 80 % of DEF, plus 50 with C6 (on from the start)
  EXPECT_EQ(vals().noelleSweepingTimeAtkBonusRatio, 80.0);
  EXPECT_DOUBLE_EQ(vals().totalAtk - before, (80.0 + 50) * vals().totalDef / 100 - (64.0 + 50) * vals().totalDef / 100);
}

TEST_F(BuildcalcTest, RepeatedRunsGiveTheSameResults) {
  GlobalState& gs = GlobalState::instance();
  vals().pyro2On = vals().bennetqOn = vals().kazuhatOn = true;
  gs.setWeaponRef(3);
  const auto first = results();
  buildcalc();
  buildcalc();
  EXPECT_EQ(results(), first);
}

TEST_F(BuildcalcTest, UnknownIdsNeitherThrowNorStopTheRun) {
  GlobalState& gs = GlobalState::instance();
  vals().currentcharacter = "nope";
  EXPECT_NO_THROW(gs.setCurrentCharacter("nope"));
  EXPECT_NO_THROW(gs.setWeaponSelect("nope"));
  gs.setEnemyType(6);  // hydro immune: the later sections still ran
  const Values& v = vals();
  EXPECT_EQ(v.characterBaseHp, 0);
  EXPECT_EQ(v.baseAtk, 0);
  EXPECT_EQ(v.baseEr, 100.0);
  EXPECT_EQ(v.hydroResMultiplier, 0.0);
  EXPECT_EQ(v.baseCritDmg, 50.0);

  // A level without catalogue rows, far outside the tables.
  vals().currentcharacter = "10000037";
  gs.setCurrentCharacter("10000037");
  gs.setWeaponSelect("15502");
  EXPECT_NO_THROW(gs.setLevel(-5));
  EXPECT_EQ(v.characterBaseHp, 0);
  EXPECT_EQ(v.baseCritDmg, 50.0);
  EXPECT_NO_THROW(gs.setLevel(1000));
  EXPECT_EQ(v.baseCritDmg, 88.4);
}

}  // namespace
