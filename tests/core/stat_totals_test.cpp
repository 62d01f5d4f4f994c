/*
 * Checks the stat engine's lookups and the totals it computes. Ascension tables and party tables
 * are read by level directly. Every other test builds StatInputs and a Values from neutralValues,
 * turns on a few flags, runs computeStatTotals and compares the fields it writes back into Values.
 * Most tests share one baseline: base HP 10164, base ATK 300 + weapon ATK 500 = 800, base DEF 600,
 * 100 % character recharge and the character "diy", so each expected number can be traced from
 * that baseline and the few values a case changes. Case tables are looped with a streamed label,
 * so a failure names its row.
 */
#include "calc/stat_totals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "calc/ascension_tables.h"
#include "calc/variables.h"
#include "stat_test_support.h"

using namespace talmora;
using talmora::stattest::neutralValues;

namespace {

// Local baseline for the StatTotals tests: the shared inputs with base HP 10164 and 100 %
// character recharge, so recharge-based terms start from exactly 100.
StatInputs plainInputs() {
  StatInputs in = stattest::plainInputs(10164);
  in.characterEr = 100.0;
  return in;
}

// Both helpers index the per-kind arrays by the enum's underlying value, so each ArtifactAttr has
// one slot in mainSum and one in subSum; a later call overwrites that slot rather than adding to
// it.
void setSub(StatInputs& in, ArtifactAttr attr, double value) { in.subSum[static_cast<std::size_t>(attr)] = value; }
void setMain(StatInputs& in, ArtifactAttr attr, double value) { in.mainSum[static_cast<std::size_t>(attr)] = value; }

TEST(AscensionTables, LooksUpByCharacterAndLevel) {
  struct Case {
    const AscensionTable* table;
    const char* character;
    std::int64_t level;
    double expected;
  };
  const Case cases[] = {
      {&baseCritRateTable, "10000049", 80, 19.4},
      {&baseCritRateTable, "10000089", 90, 24.2},
      {&baseCritRateTable, "10000037", 80, 5.0},  // no row
      {&baseCritRateTable, "diy", 90, 5.0},
      {&baseCritDmgTable, "10000037", 1, 50.0},
      {&baseCritDmgTable, "10000086", 1, 50.0},
      {&baseCritDmgTable, "10000037", 80, 78.8},
      {&baseCritDmgTable, "10000049", 80, 50.0},
      {&characterEmTable, "10000023", 90, 96.0},
      {&characterEmTable, "10000073", 90, 115.0},
      {&characterEmTable, "10000073", 80, 86.0},
      {&characterHpPercentTable, "10000082", 50, 7.2},
      {&characterDefPercentTable, "10000034", 70, 15.0},
      {&characterHealingBonusTable, "10000003", 90, 22.1},
      {&characterHydroDmgBonusTable, "10000054", 60, 14.4},
      {&characterGeoDmgBonusTable, "10000030", 80, 21.6},
      {&characterDendroDmgBonusTable, "10000078", 40, 0.0},
      // A level between the keys takes the nearest lower key; above 90 the last.
      {&baseCritRateTable, "10000049", 85, 19.4},
      {&baseCritRateTable, "10000049", 59, 9.8},
      {&baseCritRateTable, "10000049", 120, 24.2},
      // Below the first key: the table's fallback.
      {&baseCritRateTable, "10000049", 0, 5.0},
      {&baseCritDmgTable, "10000037", -7, 50.0},
      {&characterEmTable, "10000073", std::numeric_limits<std::int64_t>::min(), 0.0},
  };
  // Values are compared exactly, so they must match the table entries bit for bit. The fallback
  // below the first key differs by table: 5.0 for crit rate, 50.0 for crit damage, 0.0 for
  // mastery.
  for (const Case& c : cases) {
    EXPECT_EQ(ascensionValue(*c.table, c.character, c.level), c.expected) << c.character << " at " << c.level;
  }
}

TEST(PartyTableValue, TakesTheNearestLowerKey) {
  EXPECT_EQ(bennetqlvtoratio.atOrBelow(1), 56.0);
  EXPECT_EQ(bennetqlvtoratio.atOrBelow(15), 133.0);
  EXPECT_EQ(bennetqlvtoratio.atOrBelow(16), 133.0);
  // Level 0 lies below every key and yields 0.0, while the largest int64 maps to the last key's
  // value, so neither end reads past the table.
  EXPECT_EQ(bennetqlvtoratio.atOrBelow(0), 0.0);
  EXPECT_EQ(gorouelvtodef.atOrBelow(std::numeric_limits<std::int64_t>::max()), 490.0);
  EXPECT_EQ(cleveltoPyroDMGpercent.atOrBelow(80), 0.0);
}

// Artifact contributions are truncated per kind, separately for main and sub-stats.
TEST(StatTotals, ArtifactSumsAreTruncatedPerKind) {
  struct Case {
    const char* what;
    ArtifactAttr attr;
    bool main;
    double sum;
    double bonusHp;
  };
  // Traced: 5.8 % of 10164 is 589.512 and 46.6 % is 4736.424, each truncated toward zero; 298.75
  // flat drops to 298. totalHp is base HP plus the truncated bonus.
  const Case cases[] = {
      {"5.8 % HP sub-stat", ArtifactAttr::hpPercent, false, 5.8, 589.0},
      {"46.6 % HP main stat", ArtifactAttr::hpPercent, true, 46.6, 4736.0},
      {"298.75 flat HP sub-stats", ArtifactAttr::hp, false, 298.75, 298.0},
      {"4780 flat HP main stat", ArtifactAttr::hp, true, 4780.0, 4780.0},
  };
  // Fresh Values and inputs per row, so one row's sum cannot leak into the next.
  for (const Case& c : cases) {
    auto v = neutralValues();
    StatInputs in = plainInputs();
    (c.main ? in.mainSum : in.subSum)[static_cast<std::size_t>(c.attr)] = c.sum;
    computeStatTotals(in, *v);
    EXPECT_EQ(v->bonusHp, c.bonusHp) << c.what;
    EXPECT_EQ(v->totalHp, 10164.0 + c.bonusHp) << c.what;
  }

  // Main and sub-stat percentages do not pool before truncation.
  auto v = neutralValues();
  // From here one Values and one StatInputs are reused, and each later block adds slots on top of
  // the earlier ones, so the HP slots stay set while ATK, DEF and mastery are checked.
  StatInputs in = plainInputs();
  setSub(in, ArtifactAttr::hpPercent, 5.8);
  setMain(in, ArtifactAttr::hpPercent, 46.6);
  setSub(in, ArtifactAttr::hp, 298.75);
  computeStatTotals(in, *v);
  // The expected HP bonus is three separately truncated parts: 589 + 4736 + 298 = 5623.
  EXPECT_EQ(v->bonusHp, 589.0 + 4736.0 + 298.0);

  // ATK: percent sums of baseAtk 800, and flat sums.
  setSub(in, ArtifactAttr::atkPercent, 9.9);    // 79.2
  setMain(in, ArtifactAttr::atkPercent, 46.6);  // 372.8
  setMain(in, ArtifactAttr::atk, 311.0);
  setSub(in, ArtifactAttr::atk, 33.5);
  computeStatTotals(in, *v);
  // baseAtk stays 300 + 500 with artifact ATK set, so artifact terms land only in bonusAtk.
  EXPECT_EQ(v->baseAtk, 800);
  // Each part truncates on its own: 79.2 → 79, 372.8 → 372, 33.5 → 33, and 311 stays, for 795 in
  // all.
  EXPECT_EQ(v->bonusAtk, 79.0 + 372.0 + 311.0 + 33.0);

  // DEF and mastery.
  setSub(in, ArtifactAttr::def, 39.9);
  setSub(in, ArtifactAttr::defPercent, 7.3);    // 43.8
  setMain(in, ArtifactAttr::defPercent, 58.3);  // 349.8
  setSub(in, ArtifactAttr::em, 42.5);
  setMain(in, ArtifactAttr::em, 186.5);
  computeStatTotals(in, *v);
  // DEF percentages apply to base DEF 600: 7.3 % gives 43.8 → 43 and 58.3 % gives 349.8 → 349,
  // plus flat 39.9 → 39.
  EXPECT_EQ(v->bonusDef, 39.0 + 43.0 + 349.0);
  // Mastery slots truncate too: 42.5 → 42 and 186.5 → 186.
  EXPECT_EQ(v->bonusEm, 42 + 186);
}

// anyBuffOn is set by team-wide and manual switches but not by the character's own weapon, set or
// talent switches. A party effect also stops counting when the current character is the one who
// gives it.
TEST(StatTotals, AnyBuffFlagCountsTeamAndManualSwitchesOnly) {
  struct Case {
    const char* what;
    std::function<void(Values&)> set;
    bool expected;
  };
  const Case cases[] = {
      {"nothing", [](Values&) {}, false},
      {"superconduct", [](Values& v) { v.superconductOn = true; }, true},
      {"manual RES", [](Values& v) { v.manualresdebuffOn = true; }, true},
      {"party weapon", [](Values& v) { v.freedomswornbuffOn = true; }, true},
      {"weapon passive", [](Values& v) { v.amos1On = v.skywardharp1On = true; }, false},
      {"set effect", [](Values& v) { v.gladiator2pOn = v.blizzard4pCryoOn = true; }, false},
      {"own talent", [](Values& v) { v.ganyuHarmonyOn = true; }, false},
      {"Baizhu's party effect", [](Values& v) { v.allthingsareoftheearthOn = true; }, true},
      {"Baizhu's own",
       [](Values& v) {
         v.allthingsareoftheearthOn = true;
         v.currentcharacter = "10000082";
       },
       false},
      {"Raiden's party effect", [](Values& v) { v.raideneOn = true; }, true},
      {"Raiden's own",
       [](Values& v) {
         v.raideneOn = true;
         v.currentcharacter = "10000052";
       },
       false},
  };
  for (const Case& c : cases) {
    auto v = neutralValues();
    c.set(*v);
    computeStatTotals(plainInputs(), *v);
    EXPECT_EQ(v->anyBuffOn, c.expected) << c.what;
  }  // Each of the 51 party switches alone counts, for a character of none of them.
  // The count pins the list's length, so a switch added to or dropped from partySwitches shows up
  // here. Each switch is then set alone on the neutral "diy" character.
  ASSERT_EQ(partySwitches().size(), 51u);
  for (bool Values::*member : partySwitches()) {
    auto v = neutralValues();
    (*v).*member = true;
    computeStatTotals(plainInputs(), *v);
    EXPECT_TRUE(v->anyBuffOn);
  }
}

TEST(StatTotals, CritRate) {
  struct Case {
    const char* what;
    const char* character;
    std::function<void(Values&)> set;
    double total;
  };
  // Traced from the 5 % fallback: both blizzard switches add 40 to reach 45. Kokomi's row lands at
  // -95, 100 below the fallback, and a manual +20 lifts it to -75. Three marechaussee stacks add
  // 36, 12 each.
  const Case cases[] = {
      {"row at level 80", "10000049", [](Values&) {}, 19.4},
      {"no row", "10000037", [](Values&) {}, 5.0},
      {"blizzard both", "diy", [](Values& v) { v.blizzard4pCryoOn = v.blizzard4pFrozenOn = true; }, 45.0},
      {"Kokomi", "10000054", [](Values&) {}, -95.0},
      {"Kokomi with manual", "10000054",
       [](Values& v) {
         v.manualCRpercentOn = true;
         v.manualCRpercent = 20;
       },
       -75.0},
      {"marechaussee", "diy",
       [](Values& v) {
         v.marechaussee4pOn = true;
         v.marechaussee4pStack = 3;
       },
       41.0},
      {"Nilou capped", "10000070", [](Values& v) { v.nilouC6On = true; }, 35.0},
  };
  for (const Case& c : cases) {
    auto v = neutralValues();
    v->currentcharacter = c.character;
    c.set(*v);
    StatInputs in = plainInputs();
    // Every row gets a base HP of 60000; the "Nilou capped" row expects the cap value 35.
    in.characterBaseHp = 60000;
    computeStatTotals(in, *v);
    EXPECT_DOUBLE_EQ(v->totalCritRate, c.total) << c.what;
  }
}

TEST(StatTotals, MasteryTerms) {
  struct Case {
    const char* what;
    const char* character;
    std::function<void(Values&)> set;
    std::int64_t bonusEm;
    std::int64_t totalEm;
  };
  // Glided dream gives 150 at count 0 and nothing at count 3. The dendro extras add mastery only
  // together with dendro2On. For Nahida, whose table mastery at level 80 is 86, a party highest of
  // 998, 1000 or 1002 adds 250 while 994 adds 249. That added part shows in totalEm but not in
  // bonusEm.
  const Case cases[] = {
      {"glided dream 4p count 0", "diy",
       [](Values& v) {
         v.glideddream4pOn = true;
         v.glideddream4pCount = 0;
       },
       150, 150},
      {"glided dream 4p count 3", "diy",
       [](Values& v) {
         v.glideddream4pOn = true;
         v.glideddream4pCount = 3;
       },
       0, 0},
      {"dendro extras need the resonance", "diy", [](Values& v) { v.dendro2p1On = v.dendro2p2On = true; }, 0, 0},
      {"dendro resonance with both extras", "diy",
       [](Values& v) { v.dendro2On = v.dendro2p1On = v.dendro2p2On = true; }, 100, 100},
      {"Nahida highest 1000", "10000073",
       [](Values& v) {
         v.nahidaOwnEmAsHighestOn = false;
         v.nahidaPartyHighestEm = 1000;
       },
       0, 86 + 250},
      {"Nahida highest 1002", "10000073",
       [](Values& v) {
         v.nahidaOwnEmAsHighestOn = false;
         v.nahidaPartyHighestEm = 1002;
       },
       0, 86 + 250},
      {"Nahida highest 998", "10000073",
       [](Values& v) {
         v.nahidaOwnEmAsHighestOn = false;
         v.nahidaPartyHighestEm = 998;
       },
       0, 86 + 250},
      {"Nahida highest 994", "10000073",
       [](Values& v) {
         v.nahidaOwnEmAsHighestOn = false;
         v.nahidaPartyHighestEm = 994;
       },
       0, 86 + 249},
      {"Nahida own mastery", "10000073",
       [](Values& v) {
         v.manualEMOn = true;
         v.manualEM = 400;
       },
       400, 86 + 400 + 122},
      {"compassion is Nahida's only", "diy",
       [](Values& v) {
         v.nahidaOwnEmAsHighestOn = false;
         v.nahidaPartyHighestEm = 1000;
       },
       0, 0},
      {"full-stack khaj counts only with its weapon", "diy", [](Values& v) { v.khajFullStackOn = true; }, 0, 0},
      {"elegy party weapon", "diy",
       [](Values& v) {
         v.elegyfortheendbuffOn = true;
         v.elegyfortheendref = 5;
       },
       200, 200},
  };
  for (const Case& c : cases) {
    auto v = neutralValues();
    v->currentcharacter = c.character;
    c.set(*v);
    computeStatTotals(plainInputs(), *v);
    EXPECT_EQ(v->bonusEm, c.bonusEm) << c.what;
    EXPECT_EQ(v->totalEm, c.totalEm) << c.what;
  }
}

// nahidaHighestEm is filled for any character. It comes from the character's own mastery (321 here
// via the manual value) unless nahidaOwnEmAsHighestOn is off, when the party value is taken. The
// compassion bonus stays 0 when the character is not Nahida.
TEST(StatTotals, NahidaHighestMasteryIsComputedForEveryCharacter) {
  auto v = neutralValues();
  v->manualEMOn = true;
  v->manualEM = 321;
  computeStatTotals(plainInputs(), *v);
  EXPECT_EQ(v->nahidaHighestEm, 321);
  EXPECT_EQ(v->nahidaCompassionIlluminatedEm, 0);
  v->nahidaOwnEmAsHighestOn = false;
  v->nahidaPartyHighestEm = 777;
  computeStatTotals(plainInputs(), *v);
  EXPECT_EQ(v->nahidaHighestEm, 777);
}

// baseAtk is 800 in these cases (300 + 500).
TEST(StatTotals, AtkTerms) {
  struct Case {
    const char* what;
    const char* character;
    const char* weapon;
    std::int64_t refinement;
    std::function<void(Values&)> set;
    double bonusAtk;
  };
  // Traced against the 800 base: 4 polar star stacks give 384 = 48 % and 3 give 240 = 30 %; a
  // refinement 5 party weapon gives 320 = 40 %; engulfing with 900 % manual recharge caps at 640 =
  // 80 %; 2 nymph stacks give 128, 8 % each; 5 unforged stacks with shield give 320 = 40 %; memory
  // of dust at refinement 2 without shield gives 200 = 25 %.
  const Case cases[] = {
      {"polar star 4 stacks r1 is 48 %", "diy", "15507", 1, [](Values& v) { v.polarstarStack = 4; }, 384.0},
      {"polar star 3 stacks r1", "diy", "15507", 1, [](Values& v) { v.polarstarStack = 3; }, 240.0},
      {"party weapons take the larger refinement", "diy", "", 1,
       [](Values& v) {
         v.elegyfortheendbuffOn = true;
         v.elegyfortheendref = 1;
         v.freedomswornref = 5;
       },
       320.0},
      {"engulfing capped at 10r + 70", "diy", "", 1,
       [](Values& v) {
         v.engulfinglightning1On = true;
         v.manualERpercentOn = true;
         v.manualERpercent = 900;
       },
       640.0},
      {"engulfing below 100 % recharge", "diy", "", 1,
       [](Values& v) {
         v.engulfinglightning1On = true;
         v.manualERpercentOn = true;
         v.manualERpercent = 0;
       },
       0.0},
      {"nymph 4p stack 2", "diy", "", 1,
       [](Values& v) {
         v.nymph4pOn = true;
         v.nymph4pStack = 2;
       },
       128.0},
      {"nymph 4p stack 0", "diy", "", 1,
       [](Values& v) {
         v.nymph4pOn = true;
         v.nymph4pStack = 0;
       },
       0.0},
      {"unforged doubled by its shield", "diy", "12504", 1,
       [](Values& v) {
         v.unforgedStack = 5;
         v.unforgedShieldOn = true;
       },
       320.0},
      {"memory of dust without shield", "diy", "14504", 2,
       [](Values& v) {
         v.unforgedStack = 5;
         v.unforgedShieldOn = false;
       },
       200.0},
      {"first great magic 3 stacks r1", "diy", "15512", 1, [](Values& v) { v.thefirstgreatmagicStack = 3; }, 384.0},
      {"manual basic ATK raises the base", "diy", "", 1,
       [](Values& v) {
         // Manual base ATK 200 lifts the base to 1000, and the expected 250 is a quarter of that
         // rather than of 800.
         v.manualbasicatkOn = true;
         v.manualbasicatk = 200;
         v.pyro2On = true;
       },
       250.0},
      {"bennett q level 8 with C1", "diy", "", 1,
       [](Values& v) {
         // 1096 is 109.6 % of Bennett's 1000 base ATK at burst level 8 with C1.
         v.bennetqOn = v.bennetc1On = true;
         v.bennetbasicatk = 1000;
         v.bennetqlv = 8;
       },
       1096.0},
  };
  for (const Case& c : cases) {
    auto v = neutralValues();
    v->currentcharacter = c.character;
    c.set(*v);
    StatInputs in = plainInputs();
    in.weaponId = c.weapon;
    in.refinement = c.refinement;
    computeStatTotals(in, *v);
    EXPECT_DOUBLE_EQ(v->bonusAtk, c.bonusAtk) << c.what;
    // totalAtk is checked against whatever baseAtk the run produced, so rows that change the base
    // still compare consistently.
    EXPECT_DOUBLE_EQ(v->totalAtk, static_cast<double>(v->baseAtk) + c.bonusAtk) << c.what;
  }
}

TEST(StatTotals, EngulfingBelowFullRechargeIsNegative) {
  auto v = neutralValues();
  v->engulfinglightning1On = true;
  StatInputs in = plainInputs();
  in.characterEr = 100.0;
  in.weaponEr = -10.0;  // total 90 %
  computeStatTotals(in, *v);
  // Total recharge 90 % is 10 below 100, so the term is -10 × 28 / 100 = -2.8 % of 800, i.e.
  // -22.4; the weapon term goes negative instead of stopping at zero.
  EXPECT_DOUBLE_EQ(v->bonusAtk, 800.0 / 100 * (-10.0 * 28 / 100));
  EXPECT_LT(v->bonusAtk, 0.0);
}

TEST(StatTotals, HuTaoParamitaIsCappedAtFourTimesBaseAtk) {
  auto v = neutralValues();
  v->currentcharacter = "10000046";
  v->hutaoParamitaOn = true;
  StatInputs in = plainInputs();
  in.eskillLv = 10;  // 6.26 %
  in.characterBaseHp = 15000;
  computeStatTotals(in, *v);
  // 15000 × 6.26 % = 939, well under the cap of 4 × 800 = 3200.
  EXPECT_DOUBLE_EQ(v->bonusAtk, 15000.0 * 6.26 / 100);

  in.characterBaseAtk = 10;
  in.weaponAtk = 10;  // baseAtk 20, cap 80
  computeStatTotals(in, *v);
  // All other inputs are unchanged, so the 939 HP-based bonus is cut to exactly 4 × 20.
  EXPECT_EQ(v->bonusAtk, 80.0);
}

TEST(StatTotals, Weapon14425HpNeedsItsSwitch) {
  auto v = neutralValues();
  StatInputs in = plainInputs();
  in.weaponId = "14425";
  in.refinement = 5;
  // Selecting weapon 14425 at refinement 5 adds no HP by itself. With the switch on, it adds 24 %
  // of base HP 10164, i.e. 2439.36.
  computeStatTotals(in, *v);
  EXPECT_EQ(v->bonusHp, 0.0);
  v->weapon14425HpOn = true;
  computeStatTotals(in, *v);
  EXPECT_DOUBLE_EQ(v->bonusHp, 0.24 * 10164);
}

TEST(StatTotals, NoelleBurstLevelChangesAtkInTheSameRun) {
  auto v = neutralValues();
  v->currentcharacter = "10000034";
  v->noelleC6On = false;
  StatInputs in = plainInputs();
  in.characterBaseDef = 800;
  in.eburstLv = 8;  // 64
  computeStatTotals(in, *v);
  const double atLevel8 = v->totalAtk;
  EXPECT_EQ(v->noelleSweepingTimeAtkBonusRatio, 64.0);
  in.eburstLv = 13;  // 85
  computeStatTotals(in, *v);
  EXPECT_EQ(v->noelleSweepingTimeAtkBonusRatio, 85.0);
  // The ATK change between the two runs is exactly 21 % of total DEF, so this run's ATK uses the
  // ratio read at the new burst level, not the previous run's.
  EXPECT_DOUBLE_EQ(v->totalAtk - atLevel8, (85.0 - 64.0) * v->totalDef / 100);
}

TEST(StatTotals, TalentValuesAtCurrentLevels) {
  auto v = neutralValues();
  StatInputs in = plainInputs();
  in.eskillLv = 1;
  in.eburstLv = 15;
  computeStatTotals(in, *v);
  // These ratios are written even for the "diy" character, from the skill level 1 and burst level
  // 15 rows.
  EXPECT_EQ(v->ittoRoyalDescentDef2AtkRatio, 136.8);
  EXPECT_EQ(v->xiaoBaneOfAllEvilBonus, 117.95);
  EXPECT_EQ(v->ayatoNamisenBonusRatio, 0.56);
  EXPECT_EQ(v->ayatoSuiyuuNormalAtkBonus, 20.0);
  EXPECT_EQ(v->raidenTranscendenceBuffRatio, 0.22);
  EXPECT_EQ(v->furinaFanfareToDmgBonus, 0.35);
  EXPECT_EQ(v->furinaFanfareToIncomingHealingBonus, 0.15);
  // Outside 1..15 the level is clamped into the table.
  in.eskillLv = 0;
  // Skill level 0 reads like level 1 (0.56) and burst level 40 like level 15 (95.0).
  in.eburstLv = 40;
  computeStatTotals(in, *v);
  EXPECT_EQ(v->ayatoNamisenBonusRatio, 0.56);
  EXPECT_EQ(v->noelleSweepingTimeAtkBonusRatio, 95.0);
}

TEST(StatTotals, EnemyDefenceReduction) {
  auto v = neutralValues();
  StatInputs in = plainInputs();
  in.enemyDefence = 10;
  v->ayakaC4On = true;
  computeStatTotals(in, *v);
  EXPECT_EQ(v->totalEnemyDefenceDebuff, 10);  // Ayaka's C4 needs Ayaka
  // The second run keeps ayakaC4On, turns on nahidaconstellation2On1 and sets character 10000002;
  // the total rises from 10 to 70.
  v->currentcharacter = "10000002";
  v->nahidaconstellation2On1 = true;
  computeStatTotals(in, *v);
  EXPECT_EQ(v->totalEnemyDefenceDebuff, 70);
}

TEST(StatTotals, ExtremeInputsStayDefined) {
  auto v = neutralValues();
  v->manualbasicatkOn = v->manualEMOn = v->elegyfortheendbuffOn = true;
  v->manualbasicatk = std::numeric_limits<std::int64_t>::max();
  v->manualEM = std::numeric_limits<std::int64_t>::max();
  v->elegyfortheendref = std::numeric_limits<std::int64_t>::max();
  v->glideddream4pOn = true;
  v->glideddream4pCount = std::numeric_limits<std::int64_t>::min();
  StatInputs in = plainInputs();
  in.refinement = std::numeric_limits<std::int64_t>::max();
  in.weaponId = "14402";
  v->widsithBuffType = 3;
  setSub(in, ArtifactAttr::hp, std::numeric_limits<double>::quiet_NaN());
  setSub(in, ArtifactAttr::atk, std::numeric_limits<double>::infinity());
  // Int64 extremes, NaN and infinite sub-stats and widsithBuffType 3 go in together. The run must
  // return, and baseAtk and totalEm stop at the int64 maximum instead of wrapping.
  computeStatTotals(in, *v);
  EXPECT_EQ(v->baseAtk, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(v->totalEm, std::numeric_limits<std::int64_t>::max());
}

}  // namespace
