/*
 * Checks applyProcHits, which for a weapon key fills the non-crit, expected and crit damage of
 * weapon procs into the shared Values, and fills the current character's own derived values;
 * procTriplet is also tested on its own. The fixture builds the same level-90 figure set through
 * test::freshBuild, with physical RES multiplier 0.9, and resets everything afterwards.
 * Refinement, levels and the selected weapon are set on GlobalState, while the totals the procs
 * read are written to vals() between calls. Values of procs that a call does not run keep what
 * they held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/proc_hits.h"
#include "calc/variables.h"
#include "support/test_build.h"

namespace talmora {
namespace {

// ATK 2000, levels 90/90, no DEF reduction, physical RES multiplier 0.9, CR 50, CD 100,
// no DMG bonus, refinement 1.
class ProcHits : public ::testing::Test {
protected:
  void SetUp() override {
    test::freshBuild(test::kLevel90Build, {.figures = {{&Values::physicalResMultiplier, 0.9}}});
    vals().currentcharacter = "10000003";
  }
  void TearDown() override { test::resetAll(); }
};

// 12501 at r1 is 80 %: 2000 × 0.8 = 1600, times N / M = 190 / 380 = 0.5, times 0.9, gives 720
// non-crit. Crit doubles that for CD 100, and expected is 720 × (1 + 1 × 0.5) = 1080 at CR 50.
TEST_F(ProcHits, WorkedTriplet) {
  applyProcHits("12501");
  const Values& v = vals();
  EXPECT_EQ(v.skywardprideDmgNonCrit, 720.0);
  EXPECT_EQ(v.skywardprideDmgExp, 1080.0);
  EXPECT_EQ(v.skywardprideDmgCrit, 1440.0);
}

// Crit rate counts only within 0..100: 120 makes expected equal crit, and −50 makes it equal
// non-crit, while non-crit itself stays 720.
TEST_F(ProcHits, CritRateLimits) {
  Values& v = vals();
  v.totalCritRate = 120;
  applyProcHits("12501");
  EXPECT_DOUBLE_EQ(v.skywardprideDmgExp, v.skywardprideDmgCrit);
  v.totalCritRate = -50;  // Kokomi's own crit rate
  applyProcHits("12501");
  EXPECT_EQ(v.skywardprideDmgExp, v.skywardprideDmgNonCrit);
  EXPECT_EQ(v.skywardprideDmgNonCrit, 720.0);
}

TEST_F(ProcHits, PercentsByRefinement) {
  struct Case {
    std::string weapon;
    double* nonCrit;
    double r1;
    double r5;
  };
  Values& v = vals();
  // Non-crit at ATK 2000 and N / M × R = 0.45, B = 1: percent × 9.
  const std::vector<Case> cases = {
      {"15501", &v.skywardharpDmgNonCrit, 125, 125},     {"12501", &v.skywardprideDmgNonCrit, 80, 160},
      {"12412", &v.sealordDmgNonCrit, 100, 200},         {"15409", &v.theviridescenthuntDmgNonCrit, 40, 80},
      {"13403", &v.crescentpikeDmgNonCrit, 20, 40},      {"13409", &v.dragonspineDmgNonCrit, 80, 140},
      {"13409", &v.dragonspineCryoDmgNonCrit, 200, 360}, {"12411", &v.snowtombDmgNonCrit, 80, 140},
      {"12411", &v.snowtombCryoDmgNonCrit, 200, 360},    {"11502", &v.skywardbladeDmgNonCrit, 20, 40},
      {"13502", &v.skywardspineDmgNonCrit, 40, 100},
  };
  // Each key is applied at r1 and then at r5 by changing GlobalState's refinement. Keys that fill
  // two values appear twice with the same key.
  for (const auto& c : cases) {
    GlobalState::instance().setWeaponRef(1);
    applyProcHits(c.weapon);
    // 2000 × p / 100 × 0.45 = 9p, so 80 % gives 720.
    EXPECT_DOUBLE_EQ(*c.nonCrit, c.r1 * 9) << c.weapon << " r1";
    GlobalState::instance().setWeaponRef(5);
    applyProcHits(c.weapon);
    EXPECT_DOUBLE_EQ(*c.nonCrit, c.r5 * 9) << c.weapon << " r5";
  }
}

// The atlas proc takes its own 3r + 9 out of allDmgBonus. At r1, 30 + 12 − 12 gives a factor of
// 1.3. At r5, allDmgBonus 24 again leaves 1.3, while the percent rises from 160 to 320. The harp
// value from the same call keeps the whole bonus: 1 + (30 + 24) / 100 = 1.54.
TEST_F(ProcHits, AtlasTakesItsOwnBonusOut) {
  Values& v = vals();
  v.physicalDmgBonus = 30;
  v.allDmgBonus = 12;  // holds the weapon's 3r + 9 at r1
  applyProcHits("14501");
  EXPECT_DOUBLE_EQ(v.skywardatlasDmgNonCrit, 2000 * 1.6 * 1.3 * 0.45);
  GlobalState::instance().setWeaponRef(5);
  v.allDmgBonus = 24;
  applyProcHits("14501");
  EXPECT_DOUBLE_EQ(v.skywardatlasDmgNonCrit, 2000 * 3.2 * 1.3 * 0.45);
  // Other procs keep the whole bonus.
  EXPECT_DOUBLE_EQ(v.skywardharpDmgNonCrit, 2000 * 1.25 * 1.54 * 0.45);
}

TEST_F(ProcHits, UnconditionalAndKeptValues) {
  Values& v = vals();
  applyProcHits("12501");
  const double pride = v.skywardprideDmgCrit;
  // A catalyst selected: the three unconditional procs still run, the others keep.
  v.totalAtk = 1000;
  // With ATK now 1000, this key recomputes only harp, blade and spine at 1000 × percent × 0.45.
  // Pride keeps its crit value, and sealord, not run since SetUp, stays 0.
  applyProcHits("14509");
  EXPECT_EQ(v.skywardprideDmgCrit, pride);
  EXPECT_DOUBLE_EQ(v.skywardharpDmgNonCrit, 1000 * 1.25 * 0.45);
  EXPECT_DOUBLE_EQ(v.skywardbladeDmgNonCrit, 1000 * 0.2 * 0.45);
  EXPECT_DOUBLE_EQ(v.skywardspineDmgNonCrit, 1000 * 0.4 * 0.45);
  EXPECT_EQ(v.sealordDmgNonCrit, 0.0);
}

TEST_F(ProcHits, DefenceReductionAbove100Percent) {
  Values& v = vals();
  auto& gs = GlobalState::instance();
  gs.setLevel(1);
  gs.setEnemyLevel(100);
  v.totalEnemyDefenceDebuff = 160;
  // Debuff 160 counts as 100: M = 0 × (100 + 100) + 100 + 1 = 101 and N = 1 + 100 = 101, so the
  // level factor is 1 and 2000 × 0.8 × 0.9 = 1440.
  applyProcHits("12501");
  // Counts as 100 %: N / M = 101 / 101.
  EXPECT_DOUBLE_EQ(v.skywardprideDmgNonCrit, 2000 * 0.8 * 0.9);
  EXPECT_GE(v.skywardprideDmgExp, v.skywardprideDmgNonCrit);
  // At level −150, N would be −50, but non-crit and crit come out 0, not negative.
  gs.setLevel(-150);
  applyProcHits("12501");
  EXPECT_EQ(v.skywardprideDmgNonCrit, 0.0);
  EXPECT_EQ(v.skywardprideDmgCrit, 0.0);
}

TEST_F(ProcHits, ProcTripletOrderOfProducts) {
  ProcInputs in;
  in.totalAtk = 2345.6;
  in.totalCritRate = 61.3;
  in.totalCritDmg = 177.7;
  in.bonusFactor = 1.466;
  in.level = 90;
  in.enemyLevel = 93;
  in.defenceDebuff = 30;
  in.resMultiplier = 0.9;
  // EXPECT_EQ is exact, so it pins the order of the products: ATK × percent / 100, the crit factor
  // before the bonus, then × bonus × N / M × RES, with the expected factor 1 + CD × CR last. Here
  // M = 0.7 × (93 + 100) + 100 + 90.
  const DamageTriplet t = procTriplet(in, 160);
  const double a = 2345.6 * (160.0 / 100);
  const double m = (1 - 30.0 / 100) * 193 + 100 + 90;
  EXPECT_EQ(t.crit, a * (1 + 177.7 / 100) * 1.466 * 190 / m * 0.9);
  EXPECT_EQ(t.nonCrit, a * 1.466 * 190 / m * 0.9);
  EXPECT_EQ(t.exp, a * 1.466 * 190 / m * 0.9 * (1 + 177.7 / 100 * 61.3 / 100));
}

TEST_F(ProcHits, CharacterExtraValues) {
  Values& v = vals();
  v.totalHp = 30000;

  // Each block makes another character current and checks only that character's value. Here 30000
  // × 120 % = 36000.
  v.currentcharacter = "10000037";
  v.ganyuTrailOfTheQilinHpRatio = 120;
  applyProcHits("");
  EXPECT_DOUBLE_EQ(v.ganyuTrailOfTheQilinHp, 36000);

  v.currentcharacter = "10000052";
  // ER 250 gives (250 − 100) × 0.6 = 90, and total restoration is (1 + 90 / 100) × 2.5. ER 80
  // below gives (80 − 100) × 0.6 = −12.
  v.totalEr = 250;
  v.raidenMusouIsshinEnergyRestoration = 2.5;
  applyProcHits("");
  EXPECT_DOUBLE_EQ(v.raidenEnergyRestorationBonus, 90);
  EXPECT_DOUBLE_EQ(v.raidenMusouIsshinEnergyRestorationTotal, 1.9 * 2.5);
  v.totalEr = 80;
  applyProcHits("");
  EXPECT_DOUBLE_EQ(v.raidenEnergyRestorationBonus, -12);

  v.currentcharacter = "10000030";
  // 2000 + 30000 × 20 % = 8000, × (1 + 25 / 100) for shield strength, then the further × 1.5 the
  // test expects.
  v.zhongliShieldBaseAbsorptionFlat = 2000;
  v.zhongliAdditionalShieldAbsorptionRatio = 20;
  v.shieldStrength = 25;
  applyProcHits("");
  EXPECT_DOUBLE_EQ(v.zhongliJadeShieldAbsorption, (2000 + 6000) * 1.25 * 1.5);

  v.currentcharacter = "10000054";
  // 30000 × 5 % + 500, times 1 + 25 / 100 + 15 / 100 = 1.4. With kokomiC2On, the expected ratios
  // become 9.5 and 1.6.
  v.kokomiKurageRegenerationRatio = 5;
  v.kokomiKurageRegenerationFlat = 500;
  v.kokomiNereidsAscensionRegenerationRatio = 1;
  v.kokomiNereidsAscensionRegenerationFlat = 100;
  v.totalHealingBonus = 25;
  v.incomingHealingBonus = 15;
  applyProcHits("");
  EXPECT_DOUBLE_EQ(v.kokomiKurageRegeneration, (1500 + 500) * 1.4);
  EXPECT_DOUBLE_EQ(v.kokomiNereidsAscensionRegeneration, (300 + 100) * 1.4);
  v.kokomiC2On = true;
  applyProcHits("");
  EXPECT_DOUBLE_EQ(v.kokomiKurageRegeneration, (30000 * 9.5 / 100 + 500) * 1.4);
  EXPECT_DOUBLE_EQ(v.kokomiNereidsAscensionRegeneration, (30000 * 1.6 / 100 + 100) * 1.4);

  v.currentcharacter = "10000084";
  // 30000 × 60 % = 18000.
  v.lyneyGrinMalkinHatHpRatio = 60;
  applyProcHits("");
  EXPECT_DOUBLE_EQ(v.lyneyGrinMalkinHatHp, 18000);

  // Values of a character that is not current keep what they held.
  v.totalHp = 1;
  applyProcHits("");
  EXPECT_DOUBLE_EQ(v.ganyuTrailOfTheQilinHp, 36000);
  EXPECT_DOUBLE_EQ(v.zhongliJadeShieldAbsorption, (2000 + 6000) * 1.25 * 1.5);
}

TEST_F(ProcHits, NoArgumentFormUsesTheSelectedWeapon) {
  // The no-argument form reads GlobalState's weapon selection. A second call with another
  // selection leaves the first weapon's pride values as they were.
  GlobalState::instance().setWeaponSelect("12501");
  applyProcHits();
  EXPECT_EQ(vals().skywardprideDmgNonCrit, 720.0);
  vals().totalAtk = 1000;
  GlobalState::instance().setWeaponSelect("sealord");
  applyProcHits();
  EXPECT_EQ(vals().sealordDmgNonCrit, 1000 * 1.0 * 0.45);
  EXPECT_EQ(vals().skywardprideDmgNonCrit, 720.0);
}

}  // namespace
}  // namespace talmora
