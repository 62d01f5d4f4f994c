/*
 * Checks the enemy resistance table and the resistance calculation that writes into the
 * GlobalState singleton. The table tests read rows through enemyTable and findEnemy. The
 * calculation tests pick an enemy type, switch reductions on in the shared Values, and call
 * calResistance or applyEnemyResistance. They then read back the eight stored resistances in
 * kOrder order. GlobalState and Values are both process-wide, so every test and every table case
 * starts from reset state.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calc/bonuses.h"
#include "calc/enemy_resistance.h"
#include "calc/global_state.h"
#include "calc/variables.h"

namespace talmora {
namespace {

// physical, pyro, hydro, dendro, electro, anemo, cryo, geo
using Res = std::array<Int, 8>;

// Maps each Res position to its element; stored() and the row checks read resistances in exactly
// this order, so the two must stay aligned.
constexpr std::array<ElementType, 8> kOrder{ElementType::physical, ElementType::fire,     ElementType::water,
                                            ElementType::grass,    ElementType::electric, ElementType::wind,
                                            ElementType::ice,      ElementType::rock};

class EnemyResistance : public ::testing::Test {
protected:
  // GlobalState and the values behind vals() are shared by all tests, so both are reset before and
  // after each test to keep one test's switches from leaking into the next.
  void SetUp() override {
    GlobalState::instance().reset();
    resetValues();
  }
  void TearDown() override {
    GlobalState::instance().reset();
    resetValues();
  }

  // Collects the eight resistances calResistance wrote, in kOrder order, so a whole case compares
  // in one EXPECT_EQ.
  static Res stored() {
    Res out{};
    for (std::size_t i = 0; i < kOrder.size(); ++i) out[i] = GlobalState::instance().getEnemyResistance(kOrder[i]);
    return out;
  }
};

TEST(EnemyTable, HasEveryTypeInKeyOrder) {
  const auto table = enemyTable();
  // Keys must run from 1 to 186 with no gap, which lets findEnemy be checked against the row
  // address for every key and against null just outside the range.
  ASSERT_EQ(table.size(), 186u);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const EnemyRow& row = table[i];
    EXPECT_EQ(row.key, static_cast<int>(i) + 1);
    EXPECT_FALSE(row.name.empty());
    names.insert(row.name);
    for (const ElementType e : kOrder) {
      const int res = row.resistance(e);
      // 999 marks immunity; any other value must lie in [-140, 370], the extremes reached by rows
      // 149 and 180 in the next test.
      EXPECT_TRUE(res == 999 || (res >= -140 && res <= 370)) << row.key << " " << res;
    }
    EXPECT_EQ(row.resistance(ElementType::diy), 0);
    // findEnemy must hand back a pointer into the same table, not a copy.
    EXPECT_EQ(findEnemy(row.key), &row);
  }
  // A duplicated name would shrink the set below 186.
  EXPECT_EQ(names.size(), 186u);
  EXPECT_EQ(findEnemy(0), nullptr);
  EXPECT_EQ(findEnemy(187), nullptr);
}

TEST(EnemyTable, RowsReadAsListed) {
  struct Case {
    int key;
    std::string_view name;
    std::array<int, 8> res;
  };
  const std::vector<Case> cases = {
      {1, "Hilichurl", {10, 10, 10, 10, 10, 10, 10, 10}},
      {4, "Andrius, Dominator of Wolves", {10, 10, 10, 10, 10, 999, 999, 10}},
      {20, "Pyro Whopperflower", {35, 75, 35, 35, 35, 35, 35, 35}},
      {59, "Perpetual Mechanical Array(Stunned)", {20, -40, -40, -40, -40, -40, -40, -40}},
      {100, "Childe Phase2(Stunned)", {-50, -50, -50, -50, 0, -50, -50, -50}},
      {129, "Whirling Cyro Fungus", {10, 10, 10, 20, 10, 10, 20, 10}},
      {149, "Everlasting Lord of Arcane Wisdom(Phase 2 Paralyzed)", {-140, -140, -140, -140, -80, -140, -140, -140}},
      {180, "Icewind Suite(Beginning of Fight)", {310, 310, 310, 310, 310, 370, 370, 310}},
      {184, "Emperor of Fire and Iron(Horns Intact (Spiral Abyss))", {90, 140, 90, 90, 90, 90, 90, 90}},
      {186, "Tainted Water-Spouting Phantasm", {10, 10, 999, 10, 10, 10, 10, 10}},
  };
  for (const auto& c : cases) {
    const EnemyRow* row = findEnemy(c.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, c.name);
    for (std::size_t i = 0; i < kOrder.size(); ++i)
      EXPECT_EQ(row->resistance(kOrder[i]), c.res[i]) << c.key << " element " << i;
  }
}

// The cases trace three bands. Below 0 the multiplier is 1 - res/200, so -20 gives 1.1 and -140
// gives 1.7. From 0 to 75 it is 1 - res/100, so 75 gives 0.25. Above 75 it is 1/(1 + 4*res/100),
// so 76 gives 1/4.04 and 799 gives 1/32.96. From 800 up, including 939 and 999, the result is 0.
TEST(ResMultiplier, FollowsTheResistanceBands) {
  struct Case {
    Int res;
    double expected;
  };
  const std::vector<Case> cases = {
      {-20, 1.1},     {-140, 1.7},      {0, 1.0},   {10, 0.9},  {75, 0.25},
      {76, 1 / 4.04}, {799, 1 / 32.96}, {800, 0.0}, {939, 0.0}, {999, 0.0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(resMultiplier(c.res), c.expected) << c.res;
}

TEST_F(EnemyResistance, TableRowMinusSwitchedReductions) {
  struct Case {
    std::string what;
    Int enemyType;
    std::function<void(Values&)> setup;
    Res expected;
  };
  // Each case selects an enemy row, switches reductions on, and lists the resistances expected
  // after calResistance. For the second case, Zhongli takes 20 from every element and VV a further
  // 40 from pyro, hydro, electro and cryo. So an immune pyro of 999 ends at 939, hydro at 10 - 60
  // = -50, and the others at -10.
  const std::vector<Case> cases = {
      {"no switch", 1, [](Values&) {}, {10, 10, 10, 10, 10, 10, 10, 10}},
      {"pyro slime, VV and Zhongli",
       5,
       [](Values& v) {
         v.vsetOn = true;
         v.zhonglieOn = true;
       },
       {-10, 939, -50, -10, -50, -10, -50, -10}},
      {"Zhongli, VV and manual 20",
       1,
       [](Values& v) {
         v.zhonglieOn = true;
         v.vsetOn = true;
         v.manualresdebuffOn = true;
         // The manual decrease adds to the others: physical is 10 - 20 - 20 = -30, and pyro also
         // loses VV's 40 to reach -70.
         v.manualresdebuff = 20;
       },
       {-30, -70, -70, -30, -70, -30, -70, -30}},
      {"manual value without its switch",
       1,
       [](Values& v) { v.manualresdebuff = 50; },
       {10, 10, 10, 10, 10, 10, 10, 10}},
      {"superconduct", 1, [](Values& v) { v.superconductOn = true; }, {-30, 10, 10, 10, 10, 10, 10, 10}},
      {"geo resonance", 1, [](Values& v) { v.geo2On = true; }, {10, 10, 10, 10, 10, 10, 10, -10}},
      {"deepwood", 1, [](Values& v) { v.deepwood4On = true; }, {10, 10, 10, -20, 10, 10, 10, 10}},
      {"faruzan burst", 1, [](Values& v) { v.faruzanqOn = true; }, {10, 10, 10, 10, 10, -20, 10, 10}},
      {"jean C4 with another character", 1, [](Values& v) { v.jeanC4On = true; }, {10, 10, 10, 10, 10, -30, 10, 10}},
      {"jean C4 with Jean",
       1,
       [](Values& v) {
         v.jeanC4On = true;
         // The anemo reduction of 40 is the same whichever character is current, as the previous
         // case also gives -30.
         v.currentcharacter = "10000003";
       },
       {10, 10, 10, 10, 10, -30, 10, 10}},
      {"shenhe burst level 8",
       1,
       [](Values& v) {
         v.shenheqOn = true;
         // Level 8 reads a reduction of 13, giving 10 - 13 = -3 on physical and cryo only.
         v.shenheqlv = 8;
       },
       {-3, 10, 10, 10, 10, 10, -3, 10}},
      {"shenhe burst level 15",
       1,
       [](Values& v) {
         v.shenheqOn = true;
         v.shenheqlv = 15;
       },
       {-5, 10, 10, 10, 10, 10, -5, 10}},
      {"shenhe burst level 20 reads the last row",
       1,
       [](Values& v) {
         v.shenheqOn = true;
         // Levels past the end of the level table reuse its last row, the same 15 as level 15.
         v.shenheqlv = 20;
       },
       {-5, 10, 10, 10, 10, 10, -5, 10}},
      {"shenhe burst level 0 reduces nothing",
       1,
       [](Values& v) {
         v.shenheqOn = true;
         // Level 0 finds no row and reduces nothing, even with the burst switched on.
         v.shenheqlv = 0;
       },
       {10, 10, 10, 10, 10, 10, 10, 10}},
      {"xiangling C1 with another character",
       1,
       [](Values& v) { v.xianglingC1On = true; },
       {10, 10, 10, 10, 10, 10, 10, 10}},
      {"xiangling C1 with Xiangling",
       1,
       [](Values& v) {
         v.xianglingC1On = true;
         // The pyro reduction of 15 appears only when this id is current; the case before, with
         // the switch alone, leaves every element at 10.
         v.currentcharacter = "10000023";
       },
       {10, -5, 10, 10, 10, 10, 10, 10}},
      {"lyney C4 with Lyney",
       1,
       [](Values& v) {
         v.lyneyC4On = true;
         // Takes 20 from pyro when this id is current.
         v.currentcharacter = "10000084";
       },
       {10, -10, 10, 10, 10, 10, 10, 10}},
      {"xingqiu C2 with Xingqiu",
       1,
       [](Values& v) {
         v.xingqiuC2On = true;
         // Takes 15 from hydro when this id is current.
         v.currentcharacter = "10000025";
       },
       {10, 10, -5, 10, 10, 10, 10, 10}},
      {"nilou C2 with Nilou",
       1,
       [](Values& v) {
         v.nilouC2On = true;
         // Takes 35 each from hydro and dendro; the next case shows nothing changes without this
         // id.
         v.currentcharacter = "10000070";
       },
       {10, 10, -25, -25, 10, 10, 10, 10}},
      {"nilou C2 with another character", 1, [](Values& v) { v.nilouC2On = true; }, {10, 10, 10, 10, 10, 10, 10, 10}},
      {"eula icetide stored 25.9 is cut to 25",
       1,
       [](Values& v) {
         v.eulaGrimheart1On = true;
         // The stored decrease is truncated toward zero, so 25.9 takes 25 from physical and cryo,
         // giving -15; the next case shows the stored value is ignored while the switch is off.
         v.eulaIcetideResDecrease = 25.9;
       },
       {-15, 10, 10, 10, 10, 10, -15, 10}},
      {"eula icetide stored but switch off",
       1,
       [](Values& v) { v.eulaIcetideResDecrease = 25.9; },
       {10, 10, 10, 10, 10, 10, 10, 10}},
      {"icewind suite before reductions", 180, [](Values&) {}, {310, 310, 310, 310, 310, 370, 370, 310}},
      {"type beyond the table reads the last row", 500, [](Values&) {}, {10, 10, 999, 10, 10, 10, 10, 10}},
      {"type below the table reads 0",
       0,
       [](Values& v) { v.zhonglieOn = true; },
       {-20, -20, -20, -20, -20, -20, -20, -20}},
      {"a manual decrease out of range saturates",
       1,
       [](Values& v) {
         v.manualresdebuffOn = true;
         // 10 - INT64_MIN does not fit in Int, and the expected row pins the result at INT64_MAX
         // on every element instead of wrapping.
         v.manualresdebuff = INT64_MIN;
       },
       {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX}},
  };
  // Each case resets both shared stores first, then sets the enemy type before applying the
  // switches, so calResistance reads the row chosen for that case.
  for (const auto& c : cases) {
    resetValues();
    GlobalState::instance().reset();
    GlobalState::instance().setEnemyType(c.enemyType);
    c.setup(vals());
    calResistance();
    EXPECT_EQ(stored(), c.expected) << c.what;
  }
}

TEST_F(EnemyResistance, Buff40001LowersCryo) {
  // applyEnemyResistance turns the 40001 buff into a cryo reduction of 15, so cryo is 10 - 15 = -5
  // and the other elements keep row 1's 10.
  GlobalState::instance().addBuff(Buff("40001"));
  applyEnemyResistance();
  EXPECT_EQ(stored(), (Res{10, 10, 10, 10, 10, 10, -5, 10}));
}

TEST_F(EnemyResistance, EulaCurrentReadsHerSkillLevelInTheSameRun) {
  auto& gs = GlobalState::instance();
  Values& v = vals();
  // With this id current, the Icetide reduction follows the skill level set on GlobalState rather
  // than the stored decrease, so level 1 takes 16 and level 10 takes 25.
  v.currentcharacter = "10000051";
  v.eulaGrimheart1On = true;
  v.eulaIcetideResDecrease = 99.0;  // stale value of an earlier run: not used
  gs.setEskillLv(1);
  calResistance();
  EXPECT_EQ(gs.getEnemyResistance(ElementType::physical), 10 - 16);
  EXPECT_EQ(gs.getEnemyResistance(ElementType::ice), 10 - 16);
  gs.setEskillLv(10);
  calResistance();
  EXPECT_EQ(gs.getEnemyResistance(ElementType::physical), 10 - 25);
  EXPECT_EQ(gs.getEnemyResistance(ElementType::ice), 10 - 25);
  EXPECT_EQ(gs.getEnemyResistance(ElementType::fire), 10);
  // Level 0 yields no reduction, so physical returns to the row's 10.
  gs.setEskillLv(0);
  calResistance();
  EXPECT_EQ(gs.getEnemyResistance(ElementType::physical), 10);
}

TEST_F(EnemyResistance, ImmunityHoldsUntilReductionsPass199) {
  auto& gs = GlobalState::instance();
  Values& v = vals();
  // Row 5's pyro is immune at 999. A manual decrease of 199 leaves 800, which still multiplies to
  // 0, while 200 leaves 799 and a multiplier of 1/32.96.
  gs.setEnemyType(5);
  v.manualresdebuffOn = true;
  v.manualresdebuff = 199;
  calResistance();
  EXPECT_EQ(resMultiplier(gs.getEnemyResistance(ElementType::fire)), 0.0);
  v.manualresdebuff = 200;
  calResistance();
  EXPECT_GT(resMultiplier(gs.getEnemyResistance(ElementType::fire)), 0.0);
}

}  // namespace
}  // namespace talmora
