/*
 * Tests the reaction math: three EM factor curves, and applyReactions, which sets a percent bonus
 * per reaction from EM plus set and character terms, then derives each damage value from the
 * level's base, the reaction's multiplier and its RES multiplier. The fixture resets Values and
 * GlobalState around each test and sets level 90, EM 0, HP 20000, every RES multiplier 1 and the
 * listed switches off. At EM 0, every bonus is therefore 100 and each damage is base × multiplier.
 * Each case then changes a few inputs and checks traced numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/reactions.h"
#include "calc/variables.h"

namespace talmora {
namespace {

// Level 90 (reaction base 723), EM 0, every RES multiplier 1, no switch on.
class Reactions : public ::testing::Test {
protected:
  void SetUp() override {
    resetValues();
    GlobalState::instance().reset();
    GlobalState::instance().setLevel(90);
    Values& v = vals();
    v.totalEm = 0;
    v.totalHp = 20000;
    v.allthingsareoftheearthOn = false;
    v.nilouDreamyDanceOn = false;  // starts on
    for (double* r : {&v.pyroResMultiplier, &v.hydroResMultiplier, &v.electroResMultiplier, &v.cryoResMultiplier,
                      &v.dendroResMultiplier, &v.physicalResMultiplier, &v.anemoResMultiplier, &v.geoResMultiplier})
      *r = 1.0;
  }
  void TearDown() override {
    resetValues();
    GlobalState::instance().reset();
  }
};

// Every reaction bonus, in the order the cases list their gains.
std::vector<double> reactionBonuses(const Values& v) {
  // The order must match the gains columns in SetAndCharacterTerms, because element i is compared
  // with gains[i].
  return {v.aggravateBonus,           v.spreadBonus,     v.superconductBonus, v.overloadedBonus, v.bloomBonus,
          v.bountifulCoresBloomBonus, v.hyperbloomBonus, v.burgeonBonus,      v.burningBonus,    v.electroChargedBonus,
          v.shatteredBonus,           v.vaporizeBonus,   v.meltBonus,         v.swirlBonus};
}

TEST(EmFactors, FollowTheirCurves) {
  struct Case {
    Int em;
    double amplifying;
    double transformative;
    double quicken;
  };
  // The cases fit amplifying = 25·EM / (9·(EM + 1400)), transformative = 16·EM / (EM + 2000) and
  // quicken = 5·EM / (EM + 1200). EM 100 gives 2500/13500, 1600/2100 and 500/1300, and exact
  // EXPECT_EQ needs those very quotients.
  const std::vector<Case> cases = {
      {0, 0.0, 0.0, 0.0},
      {100, 2500.0 / 13500, 1600.0 / 2100, 500.0 / 1300},
      {1000, 25000.0 / 21600, 16000.0 / 3000, 5000.0 / 2200},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(amplifyingEmFactor(c.em), c.amplifying) << c.em;
    EXPECT_EQ(transformativeEmFactor(c.em), c.transformative) << c.em;
    EXPECT_EQ(quickenEmFactor(c.em), c.quicken) << c.em;
  }
  EXPECT_NEAR(amplifyingEmFactor(1000), 1.1574, 1e-4);
  EXPECT_NEAR(transformativeEmFactor(1000), 5.3333, 1e-4);
  EXPECT_NEAR(quickenEmFactor(1000), 2.2727, 1e-4);
  EXPECT_NEAR(amplifyingEmFactor(100), 0.18518, 1e-5);
  EXPECT_NEAR(transformativeEmFactor(100), 0.76190, 1e-5);
  EXPECT_NEAR(quickenEmFactor(100), 0.38461, 1e-5);
}

TEST(EmFactors, MasteryBelowZeroCountsAsZero) {
  // Each of these once zeroed a denominator.
  for (Int em : {-1, -1200, -1400, -2000, -100000}) {
    // −1200, −1400 and −2000 are where the quicken, amplifying and transformative denominators
    // reach zero. Every negative EM gives 0.
    EXPECT_EQ(amplifyingEmFactor(em), 0.0) << em;
    EXPECT_EQ(transformativeEmFactor(em), 0.0) << em;
    EXPECT_EQ(quickenEmFactor(em), 0.0) << em;
  }
}

TEST_F(Reactions, PlainDamageAtLevel90) {
  Values& v = vals();
  // Both switches are on so that the flat aggravate and spread values are filled.
  v.aggravateOn = true;
  v.spreadOn = true;
  applyReactions();
  for (const double bonus : reactionBonuses(v)) EXPECT_EQ(bonus, 100.0);
  EXPECT_EQ(v.amplifyingEmBonus, 0.0);
  EXPECT_EQ(v.transformativeEmBonus, 0.0);
  EXPECT_EQ(v.quickenEmBonus, 0.0);

  struct Case {
    const char* name;
    double got;
    double expected;
  };
  // Each damage is 723 × its multiplier: superconduct 1, overloaded and bloom 4, hyperbloom and
  // burgeon 6, burning 0.5, electro-charged 2.4, shattered 3, swirl 1.2, aggravate 2.3 and spread
  // 2.5. The Em100 and Em23 variants add that much EM before the quicken factor; EM 23 gives
  // 115/1223.
  const std::vector<Case> cases = {
      {"superconduct", v.superconductDmg, 723},
      {"overloaded", v.overloadedDmg, 2892},
      {"bloom", v.bloomDmg, 2892},
      {"bountiful cores", v.bountifulCoresBloomDmg, 2892},
      {"hyperbloom", v.hyperbloomDmg, 4338},
      {"burgeon", v.burgeonDmg, 4338},
      {"burning", v.burningDmg, 361.5},
      {"electro-charged", v.electroChargedDmg, 1735.2},
      {"shattered", v.shatteredDmg, 2169},
      {"swirl hydro", v.swirlHydroDmg, 867.6},
      {"swirl pyro", v.swirlPyroDmg, 867.6},
      {"swirl electro", v.swirlElectroDmg, 867.6},
      {"swirl cryo", v.swirlCryoDmg, 867.6},
      {"aggravate", v.aggravateFlatDmg, 1662.9},
      {"aggravate em100", v.aggravateFlatDmgEm100, 723 * 2.3 * (1 + 500.0 / 1300)},
      {"aggravate em23", v.aggravateFlatDmgEm23, 723 * 2.3 * (1 + 115.0 / 1223)},
      {"spread", v.spreadFlatDmg, 1807.5},
      {"spread em100", v.spreadFlatDmgEm100, 723 * 2.5 * (1 + 500.0 / 1300)},
      {"spread em23", v.spreadFlatDmgEm23, 723 * 2.5 * (1 + 115.0 / 1223)},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.got, c.expected) << c.name;
  // Whole-number results come out exact.
  EXPECT_EQ(v.superconductDmg, 723.0);
  EXPECT_EQ(v.hyperbloomDmg, 4338.0);
  EXPECT_EQ(v.burningDmg, 361.5);
}

TEST_F(Reactions, FlatAdditionsAreZeroWhileTheirSwitchIsOff) {
  Values& v = vals();
  v.totalEm = 500;
  v.aggravateFlatDmg = v.aggravateFlatDmgEm100 = v.aggravateFlatDmgEm23 = 7;
  v.spreadFlatDmg = v.spreadFlatDmgEm100 = v.spreadFlatDmgEm23 = 7;
  // The 7s must be overwritten with 0 while both switches are off. The bonuses are still computed:
  // quicken(500) = 2500/1700, so each bonus is (1 + 2500/1700) × 100.
  applyReactions();
  for (const double flat : {v.aggravateFlatDmg, v.aggravateFlatDmgEm100, v.aggravateFlatDmgEm23, v.spreadFlatDmg,
                            v.spreadFlatDmgEm100, v.spreadFlatDmgEm23})
    EXPECT_EQ(flat, 0.0);
  EXPECT_DOUBLE_EQ(v.aggravateBonus, (1 + 2500.0 / 1700) * 100);
  EXPECT_DOUBLE_EQ(v.spreadBonus, (1 + 2500.0 / 1700) * 100);
}

TEST_F(Reactions, SetAndCharacterTerms) {
  struct Case {
    std::string what;
    std::function<void(Values&)> setup;
    // Bonus percents above 100 for: aggravate, spread, superconduct, overloaded, bloom,
    // bountiful cores, hyperbloom, burgeon, burning, electro-charged, shattered,
    // vaporize, melt, swirl.
    std::vector<double> gains;
  };
  // Flower adds 40 + 10 per stack. Baizhu adds 0.8 per 1000 HP to aggravate and spread and 2 per
  // 1000 HP to bloom, hyperbloom, burgeon and burning, capped at the 50000 HP values. When
  // current, Baizhu reads totalHp and leaves bountiful cores at 0; in the party it reads baizhuhp
  // and adds to bountiful cores too. Nilou adds (HP − 30000) / 1000 × 9 to bountiful cores, so
  // 50000 gives 180, and 90000 hits the cap of 400.
  const std::vector<Case> cases = {
      {"thunderbird", [](Values& v) { v.thunderbird4pOn = true; }, {20, 0, 40, 40, 0, 0, 40, 0, 0, 40, 0, 0, 0, 0}},
      {"witch", [](Values& v) { v.witch4pOn = true; }, {0, 0, 0, 40, 0, 0, 0, 40, 40, 0, 0, 15, 15, 0}},
      {"flower stack 0",
       [](Values& v) {
         v.flower4pOn = true;
         v.flower4pStack = 0;
       },
       {0, 0, 0, 0, 40, 40, 40, 40, 0, 0, 0, 0, 0, 0}},
      {"flower stack 4",
       [](Values& v) {
         v.flower4pOn = true;
         v.flower4pStack = 4;
       },
       {0, 0, 0, 0, 80, 80, 80, 80, 0, 0, 0, 0, 0, 0}},
      {"baizhu current at 50000 HP",
       [](Values& v) {
         v.allthingsareoftheearthOn = true;
         v.currentcharacter = "10000082";
         v.totalHp = 50000;
       },
       {40, 40, 0, 0, 100, 0, 100, 100, 100, 0, 0, 0, 0, 0}},
      {"baizhu current at 25000 HP",
       [](Values& v) {
         v.allthingsareoftheearthOn = true;
         v.currentcharacter = "10000082";
         v.totalHp = 25000;
       },
       {20, 20, 0, 0, 50, 0, 50, 50, 50, 0, 0, 0, 0, 0}},
      {"baizhu in the party with 25000 HP",
       [](Values& v) {
         v.allthingsareoftheearthOn = true;
         v.baizhuhp = 25000;
       },
       {20, 20, 0, 0, 50, 50, 50, 50, 50, 0, 0, 0, 0, 0}},
      {"baizhu in the party with 60000 HP",
       [](Values& v) {
         v.allthingsareoftheearthOn = true;
         v.baizhuhp = 60000;
       },
       {40, 40, 0, 0, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0}},
      {"nilou at 30000 HP",
       [](Values& v) {
         v.nilouDreamyDanceOn = true;
         v.totalHp = 30000;
       },
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"nilou at 50000 HP",
       [](Values& v) {
         v.nilouDreamyDanceOn = true;
         v.totalHp = 50000;
       },
       {0, 0, 0, 0, 0, 180, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"nilou capped at 4",
       [](Values& v) {
         v.nilouDreamyDanceOn = true;
         v.totalHp = 90000;
       },
       {0, 0, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // The fixture's SetUp runs once per test, so calling it again for each case clears the
    // previous case's switches and HP.
    SetUp();
    c.setup(vals());
    applyReactions();
    const std::vector<double> got = reactionBonuses(vals());
    ASSERT_EQ(got.size(), c.gains.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], 100 + c.gains[i], 1e-9) << c.what << " bonus " << i;
  }
}

TEST_F(Reactions, BonusesFeedTheirDamageAndFlatValues) {
  Values& v = vals();
  v.totalEm = 100;
  v.thunderbird4pOn = true;
  v.aggravateOn = true;
  v.pyroResMultiplier = 0.5;
  v.dendroResMultiplier = 0.9;
  applyReactions();
  // t is transformative(100). Thunderbird's 40 adds to it inside the bonus. Overloaded and swirl
  // pyro take pyro's 0.5, swirl hydro keeps hydro's 1, and hyperbloom takes dendro's 0.9.
  const double t = 1600.0 / 2100;
  EXPECT_DOUBLE_EQ(v.overloadedDmg, 723 * 4 * (1 + t + 0.4) * 0.5);
  EXPECT_DOUBLE_EQ(v.swirlPyroDmg, 723 * 1.2 * (1 + t) * 0.5);
  EXPECT_DOUBLE_EQ(v.swirlHydroDmg, 723 * 1.2 * (1 + t));
  EXPECT_DOUBLE_EQ(v.hyperbloomDmg, 723 * 6 * (1 + t + 0.4) * 0.9);
  EXPECT_DOUBLE_EQ(v.aggravateFlatDmg, 723 * 2.3 * (1 + 500.0 / 1300 + 0.2));
  // The Em100 variant adds 100 to the EM 100 already present: 5·200 / (200 + 1200) = 1000/1400,
  // plus thunderbird's 0.2. The exact check after it holds for the product taken as base × 2 ×
  // 1.15 × bonus / 100.
  EXPECT_DOUBLE_EQ(v.aggravateFlatDmgEm100, 723 * 2.3 * (1 + 1000.0 / 1400 + 0.2));
  // Exactly as stated: base × 2 × 1.15 × bonus / 100.
  EXPECT_EQ(v.aggravateFlatDmg, 723.0 * 2 * 1.15 * v.aggravateBonus / 100);
}

TEST_F(Reactions, BaizhuTermsDoNotReachTheEmVariants) {
  Values& v = vals();
  v.aggravateOn = v.spreadOn = true;
  v.allthingsareoftheearthOn = true;
  v.baizhuhp = 60000;
  applyReactions();
  // Baizhu's capped 40 at 60000 party HP enters aggravateFlatDmg (× 1.4), while the EM variants
  // use only their own EM factor.
  EXPECT_DOUBLE_EQ(v.aggravateFlatDmg, 723 * 2.3 * 1.4);
  EXPECT_DOUBLE_EQ(v.aggravateFlatDmgEm100, 723 * 2.3 * (1 + 500.0 / 1300));
  EXPECT_DOUBLE_EQ(v.spreadFlatDmgEm23, 723 * 2.5 * (1 + 115.0 / 1223));
}

TEST_F(Reactions, OceanhuedFoamKeepsItsLastValue) {
  Values& v = vals();
  v.oceanhued4pOn = true;
  v.physicalResMultiplier = 0.9;
  applyReactions();
  EXPECT_DOUBLE_EQ(v.oceanhuedFoamDmg, 24300);
  // Turning the switch off and changing physical RES leaves the foam value at 24300.
  v.oceanhued4pOn = false;
  v.physicalResMultiplier = 0.5;
  applyReactions();
  EXPECT_DOUBLE_EQ(v.oceanhuedFoamDmg, 24300);
}

TEST_F(Reactions, LevelWithoutARow) {
  Values& v = vals();
  auto& gs = GlobalState::instance();
  // Level 95 falls back to the level-90 base of 723.
  gs.setLevel(95);  // beyond the table: the level-90 row
  applyReactions();
  EXPECT_EQ(v.superconductDmg, 723.0);
  // Level 0 gives base 0, so every damage value, swirl included, comes out 0. Levels 1 and 80
  // below read bases 8 and 538.
  gs.setLevel(0);  // below it: no base
  applyReactions();
  EXPECT_EQ(v.superconductDmg, 0.0);
  EXPECT_EQ(v.swirlCryoDmg, 0.0);
  gs.setLevel(1);
  applyReactions();
  EXPECT_EQ(v.superconductDmg, 8.0);
  gs.setLevel(80);
  applyReactions();
  EXPECT_EQ(v.superconductDmg, 538.0);
}

}  // namespace
}  // namespace talmora
