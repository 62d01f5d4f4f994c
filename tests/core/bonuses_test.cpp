/*
 * Checks the bonus stage of the stat calculation against hand-worked numbers. Each test starts
 * from neutral Values and plain StatInputs, toggles a few flags or inputs, runs computeStatTotals
 * and then computeBonuses, and compares single fields. Table-driven tests build a fresh Values for
 * every Case, so no flag set by one case reaches the next. The areas covered are the resistance
 * multiplier bands, capped bonuses, per-element routing, healing, crit damage and shield strength.
 */
#include "calc/bonuses.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "calc/stat_totals.h"
#include "calc/variables.h"
#include "stat_test_support.h"

using namespace talmora;
using talmora::stattest::neutralValues;

namespace {

// Sets every element's resistance to 10 on top of the shared plain inputs. Each resistance
// multiplier therefore starts at 0.9 unless a test overrides the array.
StatInputs plainInputs() {
  StatInputs in = stattest::plainInputs(10000);
  in.resistance.fill(10);
  return in;
}

// Runs the totals and then the bonuses, as the engine does.
void run(const StatInputs& in, Values& v) {
  // The bonus cases below set raw inputs such as weaponEr or characterBaseHp and expect bonuses
  // that follow from them, so the totals step comes first.
  computeStatTotals(in, v);
  computeBonuses(in, v);
}

// The eight element bonuses in the order physical, pyro, hydro, cryo, electro, anemo, geo, dendro.
std::array<double, 8> elementBonuses(const Values& v) {
  // This order differs from the resistance array in ResMultipliersGoToTheirElements, where dendro
  // sits fourth and cryo seventh.
  return {v.physicalDmgBonus, v.pyroDmgBonus,  v.hydroDmgBonus, v.cryoDmgBonus,
          v.electroDmgBonus,  v.anemoDmgBonus, v.geoDmgBonus,   v.dendroDmgBonus};
}

TEST(ResMultiplier, FollowsTheFourBands) {
  struct Case {
    std::int64_t res;
    double expected;
  };
  // Negative resistance counts half: -20 gives 1 + 0.20 / 2 = 1.1 and -140 gives 1.7. From 0 the
  // multiplier falls one for one, so 10 gives 0.9. At 75 both 1 - 0.75 and 1 / (4 × 0.75 + 1) give
  // 0.25, so the middle bands meet there. From 76 the reciprocal holds, e.g. 1 / 4.04, and 800 up
  // to INT64_MAX give 0.
  const Case cases[] = {
      {-20, 1.1},
      {-140, 1.7},
      {0, 1.0},
      {10, 0.9},
      {75, 0.25},
      {76, 1 / 4.04},
      {370, 1 / (4 * 370.0 / 100 + 1)},
      {799, 1 / 32.96},
      {800, 0.0},
      {999, 0.0},
      {INT64_MAX, 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(resMultiplier(c.res), c.expected) << c.res;
}

TEST(Bonuses, ResMultipliersGoToTheirElements) {
  auto v = neutralValues();
  StatInputs in = plainInputs();
  // Each slot gets a different value, so a multiplier routed to the wrong element fails. Geo's 30
  // gives 1 - 0.30 = 0.7.
  in.resistance = {-20, 0, 10, 75, 999, 800, 76, 30};  // physical pyro hydro dendro electro anemo cryo geo
  run(in, *v);
  EXPECT_DOUBLE_EQ(v->physicalResMultiplier, 1.1);
  EXPECT_DOUBLE_EQ(v->pyroResMultiplier, 1.0);
  EXPECT_DOUBLE_EQ(v->hydroResMultiplier, 0.9);
  EXPECT_DOUBLE_EQ(v->dendroResMultiplier, 0.25);
  // EXPECT_EQ is used where the band yields exactly zero, for 999 and 800.
  EXPECT_EQ(v->electroResMultiplier, 0.0);
  EXPECT_EQ(v->anemoResMultiplier, 0.0);
  EXPECT_DOUBLE_EQ(v->cryoResMultiplier, 1 / 4.04);
  EXPECT_DOUBLE_EQ(v->geoResMultiplier, 0.7);
}

TEST(Bonuses, CappedTerms) {
  struct Case {
    const char* what;
    const char* character;
    const char* weapon;
    std::function<void(Values&, StatInputs&)> set;
    std::function<double(const Values&)> read;
    double expected;
  };
  // Each case pairs a value at or past a cap with one below it. The jadefall pair shows 30000 HP
  // giving 30 × 0.3 = 9, while 40000 HP reaches the 12 cap.
  const Case cases[] = {
      {"emblem 4p at 300 % recharge", "diy", "",
       [](Values& v, StatInputs& in) {
         v.tsuba4pOn = true;
         // The emblem bonus is a quarter of recharge: the case labelled 300 % gives 300 / 4 = 75,
         // the capped figure, and 299.9 % gives 74.975.
         in.weaponEr = 200.0;
       },
       [](const Values& v) { return v.burstDmgBonus; }, 75.0},
      {"emblem 4p at 299.9 % recharge", "diy", "",
       [](Values& v, StatInputs& in) {
         v.tsuba4pOn = true;
         in.weaponEr = 199.9;
       },
       [](const Values& v) { return v.burstDmgBonus; }, 299.9 / 4},
      {"jadefall r1 at 40000 HP", "diy", "14505", [](Values&, StatInputs& in) { in.characterBaseHp = 40000; },
       [](const Values& v) { return v.allDmgBonus; }, 12.0},
      {"jadefall r1 at 30000 HP", "diy", "14505", [](Values&, StatInputs& in) { in.characterBaseHp = 30000; },
       [](const Values& v) { return v.allDmgBonus; }, 30000.0 / 1000 * (0.1 + 0.2)},
      {"Tighnari charged at 1200 EM", "10000069", "",
       [](Values& v, StatInputs&) {
         // Tighnari's terms scale at 0.06 per EM: 500 EM gives 30, while 1200 EM would give 72 and
         // is held at 60 for both charged and burst.
         v.manualEMOn = true;
         v.manualEM = 1200;
       },
       [](const Values& v) { return v.chargedAtkDmgBonus; }, 60.0},
      {"Tighnari burst at 1200 EM", "10000069", "",
       [](Values& v, StatInputs&) {
         v.manualEMOn = true;
         v.manualEM = 1200;
       },
       [](const Values& v) { return v.burstDmgBonus; }, 60.0},
      {"Tighnari charged at 500 EM", "10000069", "",
       [](Values& v, StatInputs&) {
         v.manualEMOn = true;
         v.manualEM = 500;
       },
       [](const Values& v) { return v.chargedAtkDmgBonus; }, 30.0},
      {"Nilou crit damage capped", "10000070", "",
       [](Values& v, StatInputs& in) {
         // At 70000 HP the Nilou term meets its 60 cap.
         v.nilouC6On = true;
         in.characterBaseHp = 70000;
       },
       [](const Values& v) { return v.bonusCritDmg; }, 60.0},
      {"thundering pulse stack 3", "diy", "",
       [](Values& v, StatInputs& in) {
         // Stack 3 at refinement 2 expects 50, while stack 1 at the default refinement expects 12.
         v.thunderingpulse2On = true;
         v.thunderingpulseStack = 3;
         in.refinement = 2;
       },
       [](const Values& v) { return v.normalAtkDmgBonus; }, 50.0},
      {"thundering pulse stack 1", "diy", "",
       [](Values& v, StatInputs&) {
         v.thunderingpulse2On = true;
         v.thunderingpulseStack = 1;
       },
       [](const Values& v) { return v.normalAtkDmgBonus; }, 12.0},
  };
  for (const Case& c : cases) {
    auto v = neutralValues();
    v->currentcharacter = c.character;
    StatInputs in = plainInputs();
    in.weaponId = c.weapon;
    // Character and weapon are set before the case's setter runs, so a setter could still override
    // them.
    c.set(*v, in);
    run(in, *v);
    EXPECT_DOUBLE_EQ(c.read(*v), c.expected) << c.what;
  }
}

TEST(Bonuses, CharacterInfoTerms) {
  struct Case {
    const char* character;
    bool gladiator;
    bool raiden;
    double normal;
    double burst;
  };
  // Gladiator 4p adds 35 to normal attacks only in the sword case; bow and catalyst get nothing.
  // With the Raiden flag, the burst bonus is 0.3 times a per-character figure, 40 and 50 here,
  // while the Raiden case expects 0.29 × 90.
  const Case cases[] = {
      {"10000042", true, false, 35.0, 0.0},  // sword
      {"10000037", true, false, 0.0, 0.0},   // bow
      {"10000073", true, false, 0.0, 0.0},   // catalyst
      {"10000037", false, true, 0.0, 40 * 0.3},  {"10000073", false, true, 0.0, 50 * 0.3},
      {"10000052", false, true, 0.0, 0.29 * 90},  // Raiden's own burst bonus only
  };
  for (const Case& c : cases) {
    auto v = neutralValues();
    v->currentcharacter = c.character;
    v->gladiator4pOn = c.gladiator;
    v->raideneOn = c.raiden;
    // Level 9 is set in every case, so only the flag decides whether the Raiden term applies.
    v->raidenelv = 9;
    run(plainInputs(), *v);
    EXPECT_DOUBLE_EQ(v->normalAtkDmgBonus, c.normal) << c.character;
    EXPECT_DOUBLE_EQ(v->burstDmgBonus, c.burst) << c.character;
  }
}

// EXPECT_EQ, not EXPECT_DOUBLE_EQ, so this test fails if the cap returns the raw product instead
// of 12.
TEST(Bonuses, JadefallCapIsTheIntegerExactly) {
  auto v = neutralValues();
  StatInputs in = plainInputs();
  in.weaponId = "14505";
  in.characterBaseHp = 40000;
  run(in, *v);
  // 40 × (0.1 + 0.2) is a hair above 12; the cap gives 12 itself.
  EXPECT_EQ(v->allDmgBonus, 12.0);
}

TEST(Bonuses, AmosExtraChargedBonus) {
  struct Case {
    bool on;
    std::int64_t stack;
    std::int64_t refinement;
    double expected;
  };
  // The extra charged bonus shrinks as amosStack grows: 24 at stacks 1 and 2, 16 at 3, 0 at 5.
  // Refinement 5 doubles refinement 1 to 48, and with the flag off the bonus is 0 whatever the
  // stack.
  const Case cases[] = {
      {true, 5, 1, 0.0},  {true, 3, 1, 16.0}, {true, 2, 1, 24.0},
      {true, 1, 1, 24.0}, {true, 1, 5, 48.0}, {false, 1, 1, 0.0},
  };
  for (const Case& c : cases) {
    auto v = neutralValues();
    v->amos2On = c.on;
    v->amosStack = c.stack;
    StatInputs in = plainInputs();
    in.refinement = c.refinement;
    run(in, *v);
    EXPECT_EQ(v->amosExtraChargedDmgBonus, c.expected) << c.stack << " r" << c.refinement;
  }
}

TEST(Bonuses, ElementTermsReachTheirElements) {
  struct Case {
    const char* what;
    const char* weapon;
    ElementType element;
    std::function<void(Values&)> set;
    std::array<double, 8> expected;  // physical pyro hydro cryo electro anemo geo dendro
  };
  // Only in.element, weaponId and the case's flags change. All eight slots are checked, so a bonus
  // leaking onto a wrong element fails too.
  const Case cases[] = {
      {"mistsplitter passive 2 at stack 3 reaches the record's element",
       "",
       ElementType::electric,
       [](Values& v) {
         v.mistsplitterreforged2On = true;
         // Stack 3 gives 28 and stack 1 gives 8, 10 per extra stack, on the input element only.
         v.mistsplitterreforgedStack = 3;
       },
       {0, 0, 0, 0, 28, 0, 0, 0}},
      {"mistsplitter passive 2 at stack 1",
       "",
       ElementType::grass,
       [](Values& v) {
         v.mistsplitterreforged2On = true;
         v.mistsplitterreforgedStack = 1;
       },
       {0, 0, 0, 0, 0, 0, 0, 8}},
      {"mistsplitter passive 1 reaches all but physical",
       "",
       ElementType::ice,
       [](Values& v) { v.mistsplitterreforged1On = true; },
       {0, 12, 12, 12, 12, 12, 12, 12}},
      {"weapon 14425 both bonuses",
       "14425",
       ElementType::fire,
       [](Values& v) {
         // With weaponId 14425, the flag and stack 4 together expect 16 on every element but
         // physical.
         v.weapon14425ElementDmgOn = true;
         v.weapon14425Stack = 4;
       },
       {0, 16, 16, 16, 16, 16, 16, 16}},
      {"Kazuha reaches four elements",
       "",
       ElementType::wind,
       [](Values& v) {
         v.kazuhatOn = true;
         // 1000 EM gives 40, 0.04 per EM, on pyro, hydro, cryo and electro; anemo, geo and dendro
         // stay 0.
         v.kazuhaem = 1000;
       },
       {0, 40, 40, 40, 40, 0, 0, 0}},
      {"pale 2p with 4p at two stacks",
       "",
       ElementType::physical,
       [](Values& v) {
         v.pale2pOn = v.pale4pOn = true;
         // 2p plus 4p at two stacks expects 50 on physical only.
         v.pale4pStack = 2;
       },
       {50, 0, 0, 0, 0, 0, 0, 0}},
      {"witch 2p with 4p stacks",
       "",
       ElementType::fire,
       [](Values& v) {
         v.witch2pOn = v.witch4pOn = true;
         // Three stacks with both witch pieces expect 37.5 on pyro alone.
         v.witch4pStack = 3;
       },
       {0, 37.5, 0, 0, 0, 0, 0, 0}},
      {"nymph 4p stack 3",
       "",
       ElementType::water,
       [](Values& v) {
         v.nymph4pOn = true;
         v.nymph4pStack = 3;
       },
       {0, 0, 15, 0, 0, 0, 0, 0}},
      {"husk 4p and Gorou",
       "",
       ElementType::rock,
       [](Values& v) {
         v.husk4pOn = true;
         v.husk4pStack = 4;
         // Husk at stack 4 together with the Gorou term expects 39 on geo only.
         v.goroue3On = true;
       },
       {0, 0, 0, 0, 0, 0, 39, 0}},
      {"Faruzan burst level 8",
       "",
       ElementType::wind,
       [](Values& v) {
         v.faruzanqOn = true;
         // Level 8 gives 28.8 on anemo only, even though the mistsplitter and Kazuha terms reach
         // several elements.
         v.faruzanqlv = 8;
       },
       {0, 0, 0, 0, 0, 28.8, 0, 0}},
  };
  for (const Case& c : cases) {
    auto v = neutralValues();
    c.set(*v);
    StatInputs in = plainInputs();
    in.weaponId = c.weapon;
    in.element = c.element;
    run(in, *v);
    const auto got = elementBonuses(*v);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.what << " #" << i;
  }
}

TEST(Bonuses, MainStatsAndCharacterPartsOfElements) {
  auto v = neutralValues();
  // The character's own hydro 21.6 adds to the hydro main stat, and the weapon's physical 41.3
  // adds to the physical main stat. The weapon's cryo 12 reaches cryo with no matching main stat,
  // and the pyro parts stay exactly 0.
  v->currentcharacter = "10000054";
  StatInputs in = plainInputs();
  in.mainSum[static_cast<std::size_t>(ArtifactAttr::hydroDmg)] = 46.6;
  in.mainSum[static_cast<std::size_t>(ArtifactAttr::physicalDmg)] = 58.3;
  in.weaponPhysicalDmg = 41.3;
  in.weaponCryoDmg = 12.0;
  run(in, *v);
  EXPECT_DOUBLE_EQ(v->characterHydroDmgBonus, 21.6);
  EXPECT_DOUBLE_EQ(v->hydroDmgBonus, 21.6 + 46.6);
  EXPECT_DOUBLE_EQ(v->physicalDmgBonus, 41.3 + 58.3);
  EXPECT_DOUBLE_EQ(v->cryoDmgBonus, 12.0);
  EXPECT_EQ(v->characterPyroDmgBonus, 0.0);
  EXPECT_EQ(v->weaponPyroDmgBonus, 0.0);
}

TEST(Bonuses, Healing) {
  struct Case {
    const char* character;
    std::function<void(Values&)> set;
    double total;
    double incoming;
  };
  // Total and incoming healing are separate fields. The Furina fanfare stack feeds only incoming,
  // at 0.08 per stack, so 300 gives 24. Maiden 2p with 4p gives 15 total and 20 incoming, and a
  // plain diy character gets 0 on both.
  const Case cases[] = {
      {"10000054", [](Values&) {}, 25.0, 0.0},
      {"diy", [](Values&) {}, 0.0, 0.0},
      {"10000003", [](Values&) {}, 16.6, 0.0},
      {"10000089", [](Values& v) { v.furinaFanfareStack = 300; }, 0.0, 0.08 * 300},
      {"diy", [](Values& v) { v.maiden2pOn = v.maiden4pOn = true; }, 15.0, 20.0},
      {"10000082", [](Values&) {}, 20.0, 0.0},
  };
  for (const Case& c : cases) {
    auto v = neutralValues();
    v->currentcharacter = c.character;
    c.set(*v);
    run(plainInputs(), *v);
    EXPECT_DOUBLE_EQ(v->totalHealingBonus, c.total) << c.character;
    EXPECT_DOUBLE_EQ(v->incomingHealingBonus, c.incoming) << c.character;
  }
}

TEST(Bonuses, CritDamageAndShield) {
  auto v = neutralValues();
  v->currentcharacter = "10000037";
  v->skywardharp1On = true;
  // Beyond the weapon's 22.1 and the artifacts' 62.2 and 21.8, the enabled flags add 20, 10 and 30
  // to bonus crit damage.
  v->gorouc6On = v->goroue1On = v->goroue3On = true;
  v->zhonglieOn = true;  // Zhongli's own shield term needs Zhongli
  v->geo2On = true;
  StatInputs in = plainInputs();
  in.weaponCritDmg = 22.1;
  in.mainSum[static_cast<std::size_t>(ArtifactAttr::cdPercent)] = 62.2;
  in.subSum[static_cast<std::size_t>(ArtifactAttr::cdPercent)] = 21.8;
  run(in, *v);
  // baseCritDmg is compared exactly, and totalCritDmg must equal base plus the computed bonus.
  EXPECT_EQ(v->baseCritDmg, 78.8);
  EXPECT_DOUBLE_EQ(v->bonusCritDmg, 22.1 + 62.2 + 21.8 + 20 + 10 + 30);
  EXPECT_DOUBLE_EQ(v->totalCritDmg, 78.8 + v->bonusCritDmg);
  // Shield strength and all-damage bonus are both expected at exactly 15 with these flags.
  EXPECT_EQ(v->shieldStrength, 15.0);
  EXPECT_EQ(v->allDmgBonus, 15.0);
}

}  // namespace
