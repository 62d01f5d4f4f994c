/*
 * Checks the damage engine's pure helpers and calcDMG, one line's damage from its terms, against
 * hand-worked numbers. defenceFactor, expectationFactor and table lookups are tested alone. The
 * CalcDmg fixture then builds a fixed character with freshBuild, and each case lets a setup
 * function change Values or GlobalState before calcDMG runs. Both table-driven tests call SetUp()
 * again before every case, so no change made by one case leaks into the next. TearDown resets
 * everything once the test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "support/test_build.h"

namespace talmora {
namespace {

// Each case follows factor = (level+100) / ((1−debuff)(enemyLevel+100)(1−ignoreDef) + level+100),
// with both percentages capped at 100. For example, debuff 50 at 90/90 gives 190 / (0.5·190 + 190)
// = 190/285. Debuff −100 gives 190 / (2·190 + 190) = 190/570. Inputs that would make the factor
// negative or NaN come out as 0.
TEST(DefenceFactor, LevelsAndReductions) {
  struct Case {
    Int level;
    Int enemyLevel;
    Int debuff;
    double ignoreDef;
    double expected;
  };
  const std::vector<Case> cases = {
      {90, 90, 0, 0, 0.5},
      {80, 80, 0, 0, 0.5},
      {90, 90, 0, 100, 1.0},
      {90, 90, 100, 0, 1.0},
      {90, 90, 50, 0, 190.0 / 285.0},
      {90, 90, 0, 60, 190.0 / (190 * 0.4 + 190)},
      {80, 90, 0, 0, 180.0 / 370.0},
      {90, 100, 30, 0, 190.0 / (0.7 * 200 + 190)},
      // A reduction above 100 % counts as 100 %: finite, never negative.
      {90, 90, 130, 0, 1.0},
      {90, 90, 160, 0, 1.0},
      {1, 100, 200, 0, 1.0},
      {90, 90, 0, 150, 1.0},
      {90, 90, 130, 150, 1.0},
      // Negative reductions raise the enemy's DEF.
      {90, 90, -100, 0, 190.0 / 570.0},
      // Levels no control offers still give a defined factor.
      {-100, 90, 0, 0, 0.0},
      {-150, 90, 0, 0, 0.0},
      {90, -400, 0, 0, 0.0},
      {90, 90, 0, std::numeric_limits<double>::quiet_NaN(), 0.0},
  };
  for (const auto& c : cases) {
    const double f = defenceFactor(c.level, c.enemyLevel, c.debuff, c.ignoreDef);
    EXPECT_DOUBLE_EQ(f, c.expected) << c.level << "/" << c.enemyLevel << " debuff " << c.debuff << " ignore "
                                    << c.ignoreDef;
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_GE(f, 0.0);
  }
  // With extreme Int inputs, the only checks are that the result is finite and not below zero,
  // with no exact value.
  const double extreme = defenceFactor(INT64_MAX, INT64_MAX, INT64_MIN, 0);
  EXPECT_TRUE(std::isfinite(extreme));
  EXPECT_GE(extreme, 0.0);
  // Exact where the numbers are.
  EXPECT_EQ(defenceFactor(90, 90, 0, 0), 0.5);
  EXPECT_EQ(defenceFactor(90, 90, 0, 100), 1.0);
  EXPECT_EQ(defenceFactor(90, 90, 100, 0), 1.0);
}

// The factor is 1 + CD/100 × CR/100, with CR held to 0..100. CR 150 acts as 100 and gives 2.0. CR
// −105 acts as 0 and gives 1.0.
TEST(ExpectationFactor, LimitsTheCritRate) {
  EXPECT_EQ(expectationFactor(100, 50), 1.5);
  EXPECT_EQ(expectationFactor(100, 100), 2.0);
  EXPECT_EQ(expectationFactor(100, 150), 2.0);
  EXPECT_EQ(expectationFactor(100, 0), 1.0);
  EXPECT_EQ(expectationFactor(100, -105), 1.0);
}

// atOrBelow returns the value of the nearest row at or below the key. Level 16 finds row 15, and
// any key above the last row finds that row. A key below the first row, or an empty table, gives
// 0.
TEST(TableValueOrLower, NearestLowerRowOrZero) {
  EXPECT_EQ(shenheelvtoratio.atOrBelow(1), 45.66);
  EXPECT_EQ(shenheelvtoratio.atOrBelow(15), 108.43);
  EXPECT_EQ(shenheelvtoratio.atOrBelow(16), 108.43);
  EXPECT_EQ(shenheelvtoratio.atOrBelow(INT64_MAX), 108.43);
  EXPECT_EQ(shenheelvtoratio.atOrBelow(0), 0.0);
  EXPECT_EQ(shenheelvtoratio.atOrBelow(INT64_MIN), 0.0);
  EXPECT_EQ(cleveltoPyroDMGpercent.atOrBelow(90), 0.0);  // empty table
}

// A build at level 90 against level 90 (DEF factor 0.5), every RES multiplier 1, no
// bonus, ATK 2000, DEF 1000, HP 20000, EM 100, CR 50, CD 100.
class CalcDmg : public ::testing::Test {
protected:
  void SetUp() override {
    // Base ATK 800 and character base HP 15000 are the figures that the atkNN and hpNN bonus words
    // scale from.
    test::freshBuild(test::kLevel90Build, {.weapon = "15502",
                                           .figures = {{&Values::totalDef, 1000.0},
                                                       {&Values::totalHp, 20000.0},
                                                       {&Values::totalEm, Int{100}},
                                                       {&Values::baseAtk, Int{800}},
                                                       {&Values::characterBaseHp, Int{15000}}},
                                           .allRes = 1.0});
  }
  void TearDown() override { test::resetAll(); }
};

// One row of a table-driven test: the setup hook, the line's terms, extra bonus percentages,
// element, kind and mode keys, options, and the exact expected damage.
struct DmgCase {
  std::string what;
  std::function<void(Values&, GlobalState&)> setup;
  std::vector<BaseSectionItem> sections;
  std::vector<double> extras;
  std::string element;
  std::string kind;
  std::string mode;
  DamageOptions options;
  double expected;
};

const std::vector<BaseSectionItem> kAtk100{{100, "allatk"}};

// A setup hook that leaves the fixed build as it is.
void none(Values&, GlobalState&) {}

// Key strings are parsed as given, so "Pyro" and "diy" fall to an element with no damage, and an
// unknown mode counts as non-crit. The worked bonus words read from the expected numbers: atk10
// adds 80 (10 % of 800) and atk58 adds 46.4, so 2046.4·0.5 = 1023.2. hp58 adds 870 (5.8 % of
// 15000), em23 adds 23 EM, cd78 makes exp 1 + 1.078·0.5, and cr39 makes it 1 + 0.539. The pyro,
// normal and all bonuses (50+20+30 %) double 1000, while hydro and skill bonuses are ignored.
TEST_F(CalcDmg, TermsBonusesAndModes) {
  const std::vector<DmgCase> cases = {
      {"non-crit", none, kAtk100, {}, "pyro", "normal", "nc", {}, 1000},
      {"crit", none, kAtk100, {}, "pyro", "normal", "c", {}, 2000},
      {"expectation", none, kAtk100, {}, "pyro", "normal", "exp", {}, 1500},
      {"unknown mode is non-crit", none, kAtk100, {}, "pyro", "normal", "x", {}, 1000},
      {"unknown element", none, kAtk100, {}, "diy", "normal", "exp", {}, 0},
      {"element words are lower case", none, kAtk100, {}, "Pyro", "normal", "c", {}, 0},
      {"element, kind and all bonus",
       [](Values& v, GlobalState&) {
         v.pyroDmgBonus = 50;
         v.normalAtkDmgBonus = 20;
         v.allDmgBonus = 30;
         v.hydroDmgBonus = 1000;
         v.skillDmgBonus = 1000;
       },
       kAtk100,
       {},
       "pyro",
       "normal",
       "nc",
       {},
       2000},
      {"unknown kind has no kind bonus",
       [](Values& v, GlobalState&) { v.normalAtkDmgBonus = 20; },
       kAtk100,
       {},
       "pyro",
       "other",
       "nc",
       {},
       1000},
      {"extra bonuses", none, kAtk100, {15, 35}, "pyro", "other", "nc", {}, 1500},
      {"extra bonus equals a kind bonus",
       [](Values& v, GlobalState&) { v.burstDmgBonus = 15; },
       kAtk100,
       {},
       "geo",
       "burst",
       "nc",
       {},
       1150},
      {"extra 15", none, kAtk100, {15}, "geo", "burst", "nc", {}, 1150},
      {"DEF term", none, {{100, "alldef"}}, {}, "geo", "skill", "nc", {}, 500},
      {"HP term", none, {{10, "allHP"}}, {}, "hydro", "skill", "nc", {}, 1000},
      {"EM term", none, {{100, "allEM"}}, {}, "hydro", "skill", "nc", {}, 50},
      {"flat term", none, {{500, "fix"}}, {}, "hydro", "skill", "nc", {}, 250},
      {"unknown term type", none, {{100, "allatk "}, {100, "ATK"}}, {}, "pyro", "normal", "nc", {}, 0},
      {"terms add in order",
       none,
       {{50, "allatk"}, {500, "fix"}, {100, "alldef"}},
       {},
       "pyro",
       "normal",
       "nc",
       {},
       1250},
      {"no terms, no flat term", none, {}, {}, "pyro", "normal", "exp", {}, 0},
      {"atk10", none, kAtk100, {}, "pyro", "normal", "nc", {.bonusstring = "atk10"}, 1040},
      {"atk58", none, kAtk100, {}, "pyro", "normal", "nc", {.bonusstring = "atk58"}, 1023.2},
      {"atk10 leaves a flat term", none, {{500, "fix"}}, {}, "pyro", "normal", "nc", {.bonusstring = "atk10"}, 250},
      {"hp10", none, {{10, "allHP"}}, {}, "hydro", "skill", "nc", {.bonusstring = "hp10"}, 1075},
      {"hp58", none, {{10, "allHP"}}, {}, "hydro", "skill", "nc", {.bonusstring = "hp58"}, 1043.5},
      {"hp10 leaves ATK terms", none, kAtk100, {}, "pyro", "normal", "nc", {.bonusstring = "hp10"}, 1000},
      {"em100", none, {{100, "allEM"}}, {}, "hydro", "skill", "nc", {.bonusstring = "em100"}, 100},
      {"em23", none, {{100, "allEM"}}, {}, "hydro", "skill", "nc", {.bonusstring = "em23"}, 61.5},
      {"cd10 in exp", none, kAtk100, {}, "pyro", "normal", "exp", {.bonusstring = "cd10"}, 1550},
      {"cd10 not in crit", none, kAtk100, {}, "pyro", "normal", "c", {.bonusstring = "cd10"}, 2000},
      {"cd78 in exp", none, kAtk100, {}, "pyro", "normal", "exp", {.bonusstring = "cd78"}, 1539},
      {"cr10 in exp", none, kAtk100, {}, "pyro", "normal", "exp", {.bonusstring = "cr10"}, 1600},
      {"cr39 in exp", none, kAtk100, {}, "pyro", "normal", "exp", {.bonusstring = "cr39"}, 1539},
      {"cr10 not in crit", none, kAtk100, {}, "pyro", "normal", "c", {.bonusstring = "cr10"}, 2000},
      {"dmg10", none, kAtk100, {}, "pyro", "normal", "nc", {.bonusstring = "dmg10"}, 1100},
      {"unknown word", none, kAtk100, {}, "pyro", "normal", "exp", {.bonusstring = "ATK10"}, 1500},
      {"line crit damage in crit", none, kAtk100, {}, "pyro", "normal", "c", {.alonebonusCD = 20}, 2200},
      {"line crit damage in exp", none, kAtk100, {}, "pyro", "normal", "exp", {.alonebonusCD = 20}, 1600},
      {"line crit rate in exp", none, kAtk100, {}, "pyro", "normal", "exp", {.alonebonusCR = 30}, 1800},
      {"line crit rate not in crit", none, kAtk100, {}, "pyro", "normal", "c", {.alonebonusCR = 30}, 2000},
      {"crit rate 100 via the line", none, kAtk100, {}, "pyro", "normal", "exp", {.alonebonusCR = 50}, 2000},
      {"crit rate above 100",
       [](Values& v, GlobalState&) { v.totalCritRate = 120; },
       kAtk100,
       {},
       "pyro",
       "normal",
       "exp",
       {},
       2000},
      {"crit rate below 0",
       [](Values& v, GlobalState&) { v.totalCritRate = -10; },
       kAtk100,
       {},
       "pyro",
       "normal",
       "exp",
       {},
       1000},
      {"ignoreDef 100", none, kAtk100, {}, "pyro", "normal", "nc", {.ignoreDef = 100}, 2000},
      {"DEF reduction 100",
       [](Values& v, GlobalState&) { v.totalEnemyDefenceDebuff = 100; },
       kAtk100,
       {},
       "pyro",
       "normal",
       "nc",
       {},
       2000},
      {"DEF reduction 160 counts as 100",
       [](Values& v, GlobalState&) { v.totalEnemyDefenceDebuff = 160; },
       kAtk100,
       {},
       "pyro",
       "normal",
       "nc",
       {},
       2000},
      {"RES multiplier",
       [](Values& v, GlobalState&) { v.pyroResMultiplier = 0.9; },
       kAtk100,
       {},
       "pyro",
       "normal",
       "nc",
       {},
       900},
      {"immune", [](Values& v, GlobalState&) { v.geoResMultiplier = 0.0; }, kAtk100, {}, "geo", "normal", "c", {}, 0},
      {"character level 80",
       [](Values&, GlobalState& gs) { gs.setLevel(80); },
       kAtk100,
       {},
       "pyro",
       "normal",
       "nc",
       {},
       2000.0 * 180 / 370},
  };
  // SetUp() runs again so the previous case's hook is undone before this one's.
  for (const auto& c : cases) {
    SetUp();
    c.setup(vals(), GlobalState::instance());
    const double got = calcDMG(c.sections, c.extras, elementFromKey(c.element), attackKindFromKey(c.kind),
                               damageModeFromKey(c.mode), c.options);
    EXPECT_DOUBLE_EQ(got, c.expected) << c.what;
  }
}

// Flat terms here come from reactions, party buffs, weapons and a set, so most cases have no
// terms. Their damage is the flat value × 0.5 DEF factor. Aggravate and spread pick their plain,
// em100 or em23 figure from the bonus word, and ignorereaction drops them. Shenhe's level 8 uses
// the 73.05 % row, and level 99 uses the last row, 108.43 %.
TEST_F(CalcDmg, ElementAndWeaponFlatTerms) {
  const auto aggravate = [](Values& v, GlobalState&) {
    v.aggravateFlatDmg = 1000;
    v.aggravateFlatDmgEm100 = 2000;
    v.aggravateFlatDmgEm23 = 3000;
    v.spreadFlatDmg = 100;
    v.spreadFlatDmgEm100 = 200;
    v.spreadFlatDmgEm23 = 300;
  };
  // Builds a setup hook that selects a weapon id and refinement, then runs an optional extra hook
  // that turns on that weapon's switch.
  const auto weapon = [](const char* id, Int r, std::function<void(Values&)> extra = {}) {
    return [id, r, extra](Values& v, GlobalState& gs) {
      gs.setWeaponSelect(id);
      gs.setWeaponRef(r);
      if (extra) extra(v);
    };
  };
  const auto foliar = [](Values& v) { v.foliarOn = true; };
  const auto hunter = [](Values& v) { v.hunterOn = true; };
  const auto echo = [](Values& v, GlobalState&) { v.echo4pOn = true; };
  // In the weapon cases, 200 non-crit means a base of 400, which is 20 % of ATK 2000, and the r5
  // case doubles it to 40 %. 14506 at 100 is 1 % of HP 20000, and 11512 at 60 is 120 % of EM 100.
  // A switch without its weapon adds nothing.
  const std::vector<DmgCase> cases = {
      {"aggravate", aggravate, {}, {}, "electro", "normal", "nc", {}, 500},
      {"aggravate em100", aggravate, {}, {}, "electro", "normal", "nc", {.bonusstring = "em100"}, 1000},
      {"aggravate em23", aggravate, {}, {}, "electro", "normal", "nc", {.bonusstring = "em23"}, 1500},
      {"aggravate ignored", aggravate, {}, {}, "electro", "normal", "nc", {.ignorereaction = true}, 0},
      {"aggravate em100 ignored",
       aggravate,
       {},
       {},
       "electro",
       "normal",
       "nc",
       {.bonusstring = "em100", .ignorereaction = true},
       0},
      {"aggravate with terms and crit", aggravate, kAtk100, {}, "electro", "skill", "c", {}, 3000},
      {"spread", aggravate, {}, {}, "dendro", "burst", "nc", {}, 50},
      {"spread em23", aggravate, {}, {}, "dendro", "burst", "nc", {.bonusstring = "em23"}, 150},
      {"no reaction for pyro", aggravate, {}, {}, "pyro", "normal", "nc", {}, 0},
      {"shenhe press on cryo",
       [](Values& v, GlobalState&) {
         v.shenheepressOn = true;
         v.shenheatk = 2700;
         v.shenheelv = 8;
       },
       {},
       {},
       "cryo",
       "skill",
       "nc",
       {},
       2700 * 73.05 / 100 * 0.5},
      {"shenhe hold, level beyond the table",
       [](Values& v, GlobalState&) {
         v.shenheeholdOn = true;
         v.shenheatk = 2700;
         v.shenheelv = 99;
       },
       {},
       {},
       "cryo",
       "skill",
       "nc",
       {},
       2700 * 108.43 / 100 * 0.5},
      {"shenhe not on pyro",
       [](Values& v, GlobalState&) { v.shenheepressOn = true; },
       {},
       {},
       "pyro",
       "skill",
       "nc",
       {},
       0},
      {"faruzan on anemo",
       [](Values& v, GlobalState&) {
         v.faruzantalentOn = true;
         v.faruzanbasicatk = 761;
       },
       {},
       {},
       "anemo",
       "normal",
       "nc",
       {},
       121.76},
      {"mika C6 on physical crit",
       [](Values& v, GlobalState&) { v.mikac6On = true; },
       kAtk100,
       {},
       "physical",
       "normal",
       "c",
       {},
       2600},
      {"mika C6 on physical exp",
       [](Values& v, GlobalState&) { v.mikac6On = true; },
       kAtk100,
       {},
       "physical",
       "normal",
       "exp",
       {},
       1800},
      {"mika C6 not on pyro",
       [](Values& v, GlobalState&) { v.mikac6On = true; },
       kAtk100,
       {},
       "pyro",
       "normal",
       "c",
       {},
       2000},
      {"yunjin on normal",
       [](Values& v, GlobalState&) {
         v.yunjinqOn = true;
         v.yunjindef = 2000;
         v.yunjinqlv = 8;
         v.yunjinpartynum = 3;
       },
       {},
       {},
       "geo",
       "normal",
       "nc",
       {},
       589.6},
      {"yunjin party count beyond the table",
       [](Values& v, GlobalState&) {
         v.yunjinqOn = true;
         v.yunjindef = 2000;
         v.yunjinqlv = 8;
         v.yunjinpartynum = 7;
       },
       {},
       {},
       "geo",
       "normal",
       "nc",
       {},
       2000 * (51.46 + 11.5) / 100 * 0.5},
      {"yunjin not on charged",
       [](Values& v, GlobalState&) { v.yunjinqOn = true; },
       {},
       {},
       "geo",
       "charged",
       "nc",
       {},
       0},
      {"12510 normal r1", weapon("12510", 1), {}, {}, "pyro", "normal", "nc", {}, 200},
      {"12510 charged r5", weapon("12510", 5), {}, {}, "pyro", "charged", "nc", {}, 400},
      {"12510 not on plunge", weapon("12510", 1), {}, {}, "pyro", "plunge", "nc", {}, 0},
      {"12510 ignores atk words", weapon("12510", 1), {}, {}, "pyro", "normal", "nc", {.bonusstring = "hp10"}, 200},
      {"14506 normal r1", weapon("14506", 1), {}, {}, "hydro", "normal", "nc", {}, 100},
      {"14506 normal r5", weapon("14506", 5), {}, {}, "hydro", "normal", "nc", {}, 300},
      {"14506 not on skill", weapon("14506", 1), {}, {}, "hydro", "skill", "nc", {}, 0},
      {"11512 normal with its switch", weapon("11512", 1, foliar), {}, {}, "dendro", "normal", "nc", {}, 60},
      {"11512 skill em100", weapon("11512", 1, foliar), {}, {}, "dendro", "skill", "nc", {.bonusstring = "em100"}, 120},
      {"11512 without its switch", weapon("11512", 1), {}, {}, "dendro", "normal", "nc", {}, 0},
      {"11512 not on charged", weapon("11512", 1, foliar), {}, {}, "dendro", "charged", "nc", {}, 0},
      {"15511 charged with its switch", weapon("15511", 1, hunter), {}, {}, "cryo", "charged", "nc", {}, 80},
      {"15511 charged r5 em23",
       weapon("15511", 5, hunter),
       {},
       {},
       "cryo",
       "charged",
       "nc",
       {.bonusstring = "em23"},
       123.0 * 320 / 100 * 0.5},
      {"15511 not on normal", weapon("15511", 1, hunter), {}, {}, "cryo", "normal", "nc", {}, 0},
      {"switch without its weapon",
       [](Values& v, GlobalState&) { v.hunterOn = v.foliarOn = true; },
       {},
       {},
       "cryo",
       "charged",
       "nc",
       {},
       0},
      {"13415 burst exp r1", weapon("13415", 1), kAtk100, {}, "pyro", "burst", "exp", {}, 1560},
      {"13415 burst exp r5", weapon("13415", 5), kAtk100, {}, "pyro", "burst", "exp", {}, 1620},
      {"13415 burst crit unchanged", weapon("13415", 5), kAtk100, {}, "pyro", "burst", "c", {}, 2000},
      {"13415 burst non-crit unchanged", weapon("13415", 5), kAtk100, {}, "pyro", "burst", "nc", {}, 1000},
      {"13415 skill unchanged", weapon("13415", 5), kAtk100, {}, "pyro", "skill", "exp", {}, 1500},
      {"11413 skill exp", weapon("11413", 1), kAtk100, {}, "pyro", "skill", "exp", {}, 1560},
      {"echo 4p non-crit adds nothing", echo, {}, {}, "pyro", "normal", "nc", {}, 0},
      {"echo 4p crit", echo, {}, {}, "pyro", "normal", "c", {}, 1400},
      {"echo 4p exp", echo, {}, {}, "pyro", "normal", "exp", {}, 529.2},
      {"echo 4p exp at crit rate 100",
       [](Values& v, GlobalState&) {
         v.echo4pOn = true;
         v.totalCritRate = 100;
       },
       {},
       {},
       "pyro",
       "normal",
       "exp",
       {},
       705.6},
      {"echo 4p exp ignores atk10", echo, {}, {}, "pyro", "normal", "exp", {.bonusstring = "atk10"}, 529.2},
      {"echo 4p not on charged", echo, {}, {}, "pyro", "charged", "c", {}, 0},
  };
  // As above, each case starts from a fresh build.
  for (const auto& c : cases) {
    SetUp();
    c.setup(vals(), GlobalState::instance());
    const double got = calcDMG(c.sections, c.extras, elementFromKey(c.element), attackKindFromKey(c.kind),
                               damageModeFromKey(c.mode), c.options);
    EXPECT_DOUBLE_EQ(got, c.expected) << c.what;
  }
}

// For every element, expectation equals crit when CR is 100 or more and equals non-crit when CR is
// 0 or less. The triplet is taken after the loop has left CR at −100, so its exp matches nonCrit.
TEST_F(CalcDmg, ExpectationMeetsCritAndNonCritAtTheLimits) {
  const std::vector<BaseSectionItem> line{{123.4, "allatk"}, {56.7, "allHP"}, {321, "fix"}};
  for (const Element element : {Element::pyro, Element::hydro, Element::electro, Element::cryo, Element::anemo,
                                Element::geo, Element::dendro, Element::physical}) {
    const auto at = [&](DamageMode mode) { return calcDMG(line, {}, element, AttackKind::skill, mode); };
    vals().totalCritRate = 100;
    EXPECT_EQ(at(DamageMode::exp), at(DamageMode::crit));
    vals().totalCritRate = 250;
    EXPECT_EQ(at(DamageMode::exp), at(DamageMode::crit));
    vals().totalCritRate = 0;
    EXPECT_EQ(at(DamageMode::exp), at(DamageMode::nonCrit));
    vals().totalCritRate = -100;
    EXPECT_EQ(at(DamageMode::exp), at(DamageMode::nonCrit));
    const DamageTriplet t = calcDMGTriplet(line, {}, element, AttackKind::skill);
    EXPECT_EQ(t.nonCrit, at(DamageMode::nonCrit));
    EXPECT_EQ(t.crit, at(DamageMode::crit));
    EXPECT_EQ(t.exp, t.nonCrit);
  }
}

TEST_F(CalcDmg, ProductIsTakenInTheStatedOrder) {
  // base × M × (F × R) × C, exactly.
  Values& v = vals();
  v.totalAtk = 2345.67;
  v.cryoDmgBonus = 46.6;
  v.burstDmgBonus = 12.3;
  v.allDmgBonus = 7.7;
  v.cryoResMultiplier = 0.9;
  v.totalCritRate = 63.1;
  v.totalCritDmg = 188.4;
  v.totalEnemyDefenceDebuff = 15;
  const std::vector<BaseSectionItem> line{{245.6, "allatk"}, {100, "fix"}};
  const std::vector<double> extras{15};
  const double base = 0.0 + 245.6 / 100 * 2345.67 + 100;
  const double m = 1 + 46.6 / 100 + 12.3 / 100 + 7.7 / 100 + 15.0 / 100;
  const double f = 190.0 / ((1 - 15.0 / 100) * 190 * (1 - 0.0 / 100) + 100 + 90);
  const double c = 1 + 188.4 / 100 * 63.1 / 100;
  EXPECT_EQ(calcDMG(line, extras, Element::cryo, AttackKind::burst, DamageMode::exp), base * m * (f * 0.9) * c);
}

}  // namespace
}  // namespace talmora
