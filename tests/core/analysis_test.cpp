/*
 * Tests the damage-gain analysis. For a given current character it builds an AnalysisModel from a
 * snapshot of the shared state, then checks the blocks (options), their rows of labelled cells,
 * and each cell's gain and its "DMG+x.x%" text. The fixture wipes the shared values and the
 * GlobalState singleton around every test, so each test sets only the fields it relies on. Helpers
 * find a row by the English text of its first label. builderGain recomputes the expected gain from
 * two calcDMG calls, so builder rows are checked against the damage formula itself. Two free tests
 * cover the resistance multiplier and gain formatting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/snapshot.h"
#include "calc/talent_tables.h"
#include "calc/variables.h"
#include "catalogue/character_ids.h"
#include "lines/analysis.h"

namespace talmora {
namespace {

using lines::AnalysisCell;
using lines::AnalysisModel;
using lines::AnalysisOption;
using lines::AnalysisRowModel;

using Terms = std::vector<BaseSectionItem>;
using Extras = std::vector<double>;

class Analysis : public ::testing::Test {
protected:
  // Reset on both sides because vals() and GlobalState::instance() are shared by every test in the
  // process; a field set in one test would otherwise leak into the next test or into other suites.
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  static void clear() {
    resetValues();
    GlobalState::instance().reset();
  }

  static Values& v() { return vals(); }
  static GlobalState& gs() { return GlobalState::instance(); }

  // Writes the id into the shared values before capturing, so the model reflects every field the
  // test has set so far, and the current character stays changed afterwards.
  static AnalysisModel model(const std::string& id) {
    vals().currentcharacter = id;
    return lines::analysisModel(captureSnapshot(GlobalState::instance()));
  }

  // The row whose first label reads `label` (English wording) in the first option.
  static AnalysisRowModel row(const std::string& id, const std::string& label, std::size_t option = 0) {
    const AnalysisModel m = model(id);
    // A missing option or row is a non-fatal failure; the empty row returned makes texts() yield
    // an empty vector and gain() yield NaN, so the calling expectation fails too rather than
    // crashing.
    if (option >= m.options.size()) {
      ADD_FAILURE() << id << " has no option " << option;
      return {};
    }
    // Only the first cell's label is compared and the first match wins, so a paired row is found
    // by its "+10%" label, never by its smaller second label.
    for (const AnalysisRowModel& r : m.options[option].rows)
      if (r.cells.front().label.text() == label) return r;
    ADD_FAILURE() << id << " has no row " << label;
    return {};
  }

  // The gain texts of a row, e.g. {"DMG+5.0%", "DMG+2.9%"}.
  static std::vector<std::string> texts(const std::string& id, const std::string& label, std::size_t option = 0) {
    std::vector<std::string> out;
    for (const AnalysisCell& c : row(id, label, option).cells) out.push_back(c.text.text());
    return out;
  }

  static double gain(const std::string& id, const std::string& label, std::size_t cell = 0) {
    const AnalysisRowModel r = row(id, label);
    // An out-of-range cell gives NaN, which fails any EXPECT_NEAR instead of reading past the end.
    return cell < r.cells.size() ? r.cells[cell].gain : std::nan("");
  }

  // The gain of a what-if call over the plain one, as the builder rows compute it.
  static double builderGain(const Terms& terms, const Extras& whatIfExtras, const Extras& extras, Element element,
                            AttackKind kind, double whatIfCr, double cr, double cd, std::string_view word) {
    // The what-if call gets the raised crit rate and the step word; the plain call gets the
    // current crit rate and no word. Both share the crit damage, so only the word, the extras and
    // the rate differ between them.
    DamageOptions w;
    w.alonebonusCR = whatIfCr;
    w.alonebonusCD = cd;
    w.bonusstring = word;
    DamageOptions p;
    p.alonebonusCR = cr;
    p.alonebonusCD = cd;
    // Both calls use DamageMode::exp; the ratio is turned into a percent gain, e.g. 2100 over 2000
    // gives 100 × 1.05 − 100 = 5.
    return 100 * calcDMG(terms, whatIfExtras, element, kind, DamageMode::exp, w) /
               calcDMG(terms, extras, element, kind, DamageMode::exp, p) -
           100;
  }

  // Results under which every element's hit deals damage.
  static void plainEnemy() {
    // Sets all eight element multipliers through pointers to members, so whichever element a hit
    // uses, it is scaled by 0.9 rather than by the zero left by the reset.
    for (double Values::*m : {&Values::pyroResMultiplier, &Values::hydroResMultiplier, &Values::cryoResMultiplier,
                              &Values::electroResMultiplier, &Values::anemoResMultiplier, &Values::geoResMultiplier,
                              &Values::dendroResMultiplier, &Values::physicalResMultiplier})
      vals().*m = 0.9;
    vals().totalAtk = 2000;
    vals().baseAtk = 1000;
    vals().totalHp = 30000;
    vals().characterBaseHp = 12000;
    vals().totalCritRate = 60;
    vals().totalCritDmg = 120;
  }
};

// The expected values fit 1 − res/200 below 0, 1 − res/100 up to 75, 1/(4·res/100 + 1) above 75,
// and 0 from 800 on: e.g. 76 gives 1/(3.04 + 1) = 1/4.04, and both formulas meet at 0.25 for 75.
TEST(EnemyResToMultiplier, EachRange) {
  const std::vector<std::pair<Int, double>> cases = {{-20, 1.1},     {0, 1.0},         {10, 0.9},  {75, 0.25},
                                                     {76, 1 / 4.04}, {799, 1 / 32.96}, {800, 0.0}, {999, 0.0}};
  for (const auto& [res, expected] : cases) EXPECT_DOUBLE_EQ(lines::enemyresvtores(res), expected) << res;
}

// gainText prints one decimal after "DMG+", and analysisGain returns 100·a/b − 100, e.g. (2, 1)
// gives 100.
TEST(GainText, OneDecimalNeverMinusZeroOrNotANumber) {
  EXPECT_EQ(lines::gainText(10).text(), "DMG+10.0%");
  EXPECT_EQ(lines::gainText(3.449).text(), "DMG+3.4%");
  EXPECT_EQ(lines::gainText(0.05).text(), "DMG+0.1%");  // a tie away from zero
  // Small negatives round to zero and are shown without a minus sign.
  EXPECT_EQ(lines::gainText(-0.04).text(), "DMG+0.0%");
  EXPECT_EQ(lines::gainText(-1e-13).text(), "DMG+0.0%");
  EXPECT_EQ(lines::gainText(std::nan("")).text(), "—");
  EXPECT_EQ(lines::gainText(INFINITY).text(), "—");
  EXPECT_TRUE(lines::gainText(1).parts.front().translate);  // "DMG" is a translation key
  // A zero denominator yields NaN, not infinity, even for 0/0 and 1/0; NaN then shows as a dash.
  EXPECT_TRUE(std::isnan(lines::analysisGain(0, 0)));
  EXPECT_TRUE(std::isnan(lines::analysisGain(1, 0)));
  EXPECT_TRUE(std::isnan(lines::analysisGain(NAN, 1)));
  EXPECT_DOUBLE_EQ(lines::analysisGain(2, 1), 100);
}

TEST_F(Analysis, DispatchGivesTheBlocksOfTheCurrentCharacter) {
  struct Case {
    std::string id;
    std::size_t rows;
  };
  const std::vector<Case> cases = {
      {kGanyu, 6},       {kYoimiya, 5},  {kAyaka, 6}, {kRaiden, 6},    {kHutao, 7},  {kEula, 5},
      {kItto, 6},        {kXiao, 5},     {kYae, 6},   {kNahida, 6},    {kKeqing, 6}, {kAlhaitham, 6},
      {kFischl, 6},      {kWanderer, 5}, {kAyato, 6}, {kXiangling, 7}, {kLyney, 5},  {kWriothesley, 5},
      {kNeuvillette, 5}, {kXingqiu, 6},  {kYelan, 6}, {kFurina, 5},    {kKokomi, 5},
  };
  // Each listed character must give exactly one block with analysis, picture, a non-empty target,
  // height 500 and its own row count.
  for (const Case& c : cases) {
    const AnalysisModel m = model(c.id);
    ASSERT_EQ(m.options.size(), 1u) << c.id;
    const AnalysisOption& o = m.options.front();
    EXPECT_TRUE(o.analysis) << c.id;
    EXPECT_TRUE(o.avatar) << c.id;
    EXPECT_FALSE(o.target.parts.empty()) << c.id;
    EXPECT_EQ(o.height, 500) << c.id;
    EXPECT_EQ(o.rows.size(), c.rows) << c.id;
  }
  EXPECT_EQ(model(kRaiden).options.front().width, 560);
  EXPECT_EQ(model(kGanyu).options.front().width, 500);
  EXPECT_EQ(model(kGanyu).options.front().target.text(), "Frostflake Arrow All");
  EXPECT_EQ(model(kYoimiya).options.front().target.text(), "Teika Fire Dance/per loop");
  // The target is joined from parts; the second part here is literal text, not a translation key.
  EXPECT_FALSE(model(kYoimiya).options.front().target.parts[1].translate);
  EXPECT_EQ(model(kKokomi).options.front().target.text(), "Nereid's Ascension1-Hit Damage");

  // Two blocks for one character, the second without picture in a lower box.
  const AnalysisModel t = model(kTartaglia);
  ASSERT_EQ(t.options.size(), 2u);
  EXPECT_EQ(t.options[0].rows.size(), 6u);
  EXPECT_EQ(t.options[0].rows.back().cells.front().label.text(), "EM+100");
  EXPECT_TRUE(t.options[0].avatar);
  EXPECT_EQ(t.options[0].width, 500);
  EXPECT_EQ(t.options[0].height, 500);
  EXPECT_EQ(t.options[1].rows.size(), 5u);
  EXPECT_FALSE(t.options[1].avatar);
  EXPECT_EQ(t.options[1].width, 500);
  EXPECT_EQ(t.options[1].height, 300);

  // These ids give a picture-only block: one option, no rows, no analysis, 300 by 300.
  for (const std::string id : {"diy", kCyno, kZhongli, kNoelle}) {
    const AnalysisModel m = model(id);
    ASSERT_EQ(m.options.size(), 1u) << id;
    EXPECT_FALSE(m.options[0].analysis);
    EXPECT_TRUE(m.options[0].avatar);
    EXPECT_TRUE(m.options[0].rows.empty());
    EXPECT_EQ(m.options[0].width, 300);
    EXPECT_EQ(m.options[0].height, 300);
  }
  // An unknown or empty id gives no block at all, not an empty one.
  EXPECT_TRUE(model("10009999").options.empty());
  EXPECT_TRUE(model("").options.empty());
}

TEST_F(Analysis, RowLabelsAndKinds) {
  // Labels are gathered cell by cell in row order; Hu Tao's seven rows yield twelve labels,
  // because the Damage Bonus and RES debuff rows have a single cell and the other five are pairs.
  const AnalysisOption o = model(kHutao).options.front();
  std::vector<std::string> labels;
  for (const AnalysisRowModel& r : o.rows)
    for (const AnalysisCell& c : r.cells) labels.push_back(c.label.text());
  EXPECT_EQ(labels, (std::vector<std::string>{"ATK+10%", "ATK+5.8%", "Crit Rate+10%", "Crit Rate+3.9%",
                                              "Crit Damage+10%", "Crit Damage+7.8%", "Damage Bonus+10%",
                                              "RES debuff+10%", "EM+100", "EM+23", "HP+10%", "HP+5.8%"}));
  EXPECT_TRUE(o.rows[0].pair());
  EXPECT_FALSE(o.rows[3].pair());
  // The stat name is a translation key while the "+10%" part is literal.
  EXPECT_TRUE(o.rows[0].cells[0].label.parts[0].translate);
  EXPECT_FALSE(o.rows[0].cells[0].label.parts[1].translate);
  EXPECT_EQ(row(kItto, "DEF+10%").cells[1].label.text(), "DEF+7.3%");
  EXPECT_EQ(row(kYelan, "Energy Recharge+10%").cells[1].label.text(), "Energy Recharge+6.5%");
  EXPECT_EQ(row(kKokomi, "Healing Bonus+10%").cells.size(), 1u);
}

TEST_F(Analysis, ResistanceGain) {
  // The row lowers resistance by 10 points: at 10 the multiplier goes 0.9 → 1.0, giving 11.1 %; at
  // 80 it goes 1/4.2 → 0.3, giving 26.0 %; at 800 and above the multiplier is 0, so the gain is
  // NaN and shows a dash.
  const std::vector<std::pair<Int, std::string>> cases = {{10, "DMG+11.1%"}, {0, "DMG+5.0%"},   {-20, "DMG+4.5%"},
                                                          {80, "DMG+26.0%"}, {85, "DMG+10.0%"}, {800, "—"},
                                                          {999, "—"}};
  for (const auto& [res, text] : cases) {
    gs().setEnemyResistance(ElementType::water, res);
    EXPECT_EQ(texts(kXingqiu, "RES debuff+10%"), std::vector<std::string>{text}) << res;
  }
  // The element follows the hit's switch.
  gs().setEnemyResistance(ElementType::physical, 10);
  gs().setEnemyResistance(ElementType::fire, 0);
  EXPECT_EQ(texts(kHutao, "RES debuff+10%"), std::vector<std::string>{"DMG+11.1%"});
  v().hutaoParamitaOn = true;
  EXPECT_EQ(texts(kHutao, "RES debuff+10%"), std::vector<std::string>{"DMG+5.0%"});
}

TEST_F(Analysis, AmplifyingMastery) {
  v().totalEm = 0;
  EXPECT_EQ(texts(kGanyu, "EM+100"), (std::vector<std::string>{"DMG+18.5%", "DMG+4.5%"}));
  v().witch4pOn = true;
  EXPECT_EQ(texts(kGanyu, "EM+100"), (std::vector<std::string>{"DMG+16.1%", "DMG+3.9%"}));
}

// With rate 60 and damage 120 the expectation is 1 + 0.6 × 1.2 = 1.72; +10 rate gives 1.84 (7.0 %)
// and +10 damage gives 1.78 (3.5 %). At 95 the raised rate caps at 100, giving 3/2.9, so 3.4 %.
TEST_F(Analysis, CritExpectationKeepsTheRateWithinZeroToHundred) {
  struct Case {
    double rate, dmg;
    std::vector<std::string> critRate, critDmg;
  };
  const std::vector<Case> cases = {
      {60, 120, {"DMG+7.0%", "DMG+2.7%"}, {"DMG+3.5%", "DMG+2.7%"}},
      {95, 200, {"DMG+3.4%", "DMG+2.7%"}, {"DMG+3.3%", "DMG+2.6%"}},
      {100, 200, {"DMG+0.0%", "DMG+0.0%"}, {"DMG+3.3%", "DMG+2.6%"}},
      {130, 200, {"DMG+0.0%", "DMG+0.0%"}, {"DMG+3.3%", "DMG+2.6%"}},
      // A negative rate counts as 0: a crit damage step gains nothing, and loses nothing.
      {-20, 100, {"DMG+0.0%", "DMG+0.0%"}, {"DMG+0.0%", "DMG+0.0%"}},
      {-5, 100, {"DMG+5.0%", "DMG+0.0%"}, {"DMG+0.0%", "DMG+0.0%"}},
  };
  for (const Case& c : cases) {
    v().totalCritRate = c.rate;
    v().totalCritDmg = c.dmg;
    EXPECT_EQ(texts(kXingqiu, "Crit Rate+10%"), c.critRate) << c.rate << "/" << c.dmg;
    EXPECT_EQ(texts(kXingqiu, "Crit Damage+10%"), c.critDmg) << c.rate << "/" << c.dmg;
  }
  // Elemental bursts of Raiden and Eula add the weapon's burst crit rate.
  v().totalCritRate = 85;
  v().burstCritRate = 10;
  v().totalCritDmg = 200;
  EXPECT_EQ(texts(kRaiden, "Crit Rate+10%")[0], "DMG+3.4%");
  EXPECT_EQ(texts(kEula, "Crit Rate+10%")[0], "DMG+3.4%");
}

TEST_F(Analysis, ShareAndBonusSumRules) {
  // +10 % of base ATK 1000 is 100 over 2000, so 5.0 %; a +10 bonus over a bonus sum of 0 is
  // 110/100, so 10.0 %.
  v().totalAtk = 2000;
  v().baseAtk = 1000;
  EXPECT_EQ(texts(kXingqiu, "ATK+10%"), (std::vector<std::string>{"DMG+5.0%", "DMG+2.9%"}));
  EXPECT_EQ(texts(kXingqiu, "Damage Bonus+10%"), std::vector<std::string>{"DMG+10.0%"});
  v().eulaC4On = true;
  EXPECT_EQ(texts(kEula, "Damage Bonus+10%"), std::vector<std::string>{"DMG+8.0%"});
  v().totalHp = 30000;
  v().characterBaseHp = 10000;
  // +10 % of base HP 10000 is 1000 over 30000, so 3.3 %.
  for (const std::string id : {kYelan, kFurina})
    EXPECT_EQ(texts(id, "HP+10%"), (std::vector<std::string>{"DMG+3.3%", "DMG+1.9%"})) << id;
  // Xiangling's sixth constellation is taken out of the pyro bonus.
  v().pyroDmgBonus = 15;
  // Off: 125/115 gives 8.7 %; on: the 15 is subtracted, so 110/100 gives 10.0 %.
  v().xianglingC6On = false;
  EXPECT_EQ(texts(kXiangling, "Damage Bonus+10%"), std::vector<std::string>{"DMG+8.7%"});
  v().xianglingC6On = true;
  EXPECT_EQ(texts(kXiangling, "Damage Bonus+10%"), std::vector<std::string>{"DMG+10.0%"});
  // Yae: each point of mastery is 0.15 % DMG bonus.
  EXPECT_EQ(texts(kYae, "EM+100")[0], "DMG+15.0%");
  // 23 mastery × 0.15 = 3.45.
  EXPECT_NEAR(gain(kYae, "EM+100", 1), 3.45, 1e-9);
}

TEST_F(Analysis, HandBuiltBases) {
  // Tartaglia's normal attack: the echo addition dilutes the ATK step.
  v().totalAtk = 2000;
  v().baseAtk = 1000;
  v().tartagliaRagingTideHit1Ratio = 60;
  v().echo4pOn = true;
  EXPECT_EQ(texts(kTartaglia, "ATK+10%", 1), (std::vector<std::string>{"DMG+3.1%", "DMG+1.8%"}));
  v().echo4pOn = false;
  EXPECT_EQ(texts(kTartaglia, "ATK+10%", 1), (std::vector<std::string>{"DMG+5.0%", "DMG+2.9%"}));

  // Kokomi's example: B = 1000 × 0.9 + 40000 × 17.5 / 100 = 7900.
  v().totalAtk = 1000;
  v().baseAtk = 800;
  v().hit1Ratio = 90;
  v().kokomiNereidsAscensionOn = true;
  v().kokomiNereidsAscensionNormalHpRatio = 10;
  v().totalHealingBonus = 50;
  v().totalHp = 40000;
  v().characterBaseHp = 13000;
  EXPECT_EQ(texts(kKokomi, "ATK+10%")[0], "DMG+0.9%");
  EXPECT_EQ(texts(kKokomi, "HP+10%")[0], "DMG+2.9%");
  EXPECT_EQ(texts(kKokomi, "Healing Bonus+10%")[0], "DMG+7.6%");
  v().kokomiNereidsAscensionOn = false;
  EXPECT_EQ(texts(kKokomi, "HP+10%"), (std::vector<std::string>{"DMG+0.0%", "DMG+0.0%"}));
  EXPECT_EQ(texts(kKokomi, "Healing Bonus+10%")[0], "DMG+0.0%");
  // Without the ascension the base is plain ATK, so 80 over 1000 gives 8.0 %.
  EXPECT_EQ(texts(kKokomi, "ATK+10%"), (std::vector<std::string>{"DMG+8.0%", "DMG+4.6%"}));  // the ATK share

  // Itto without the DEF parts: the ATK share, and nothing from DEF.
  v().totalAtk = 2000;
  v().baseAtk = 1000;
  v().ittoKesagiriComboSlashRatio = 180;
  v().totalDef = 2500;
  v().characterBaseDef = 900;
  EXPECT_EQ(texts(kItto, "ATK+10%"), (std::vector<std::string>{"DMG+5.0%", "DMG+2.9%"}));
  EXPECT_EQ(texts(kItto, "DEF+10%"), (std::vector<std::string>{"DMG+0.0%", "DMG+0.0%"}));
  // With the bloodline: B = 3600 + 875; DEF +10% adds 0.35 × 90.
  v().ittoBloodlineOn = true;
  // B = 2000 × 1.8 + 0.35 × 2500 = 4475; DEF +10 % of 900 adds 0.35 × 90, and ATK +100 adds 100 ×
  // 1.8.
  EXPECT_NEAR(gain(kItto, "DEF+10%"), 100 * 0.35 * 90 / 4475, 1e-9);
  EXPECT_NEAR(gain(kItto, "ATK+10%"), 100 * 0.1 * 1000 * 1.8 / 4475, 1e-9);
}

TEST_F(Analysis, EnergyRechargeEdges) {
  // The set's burst bonus counts while a quarter of the raised recharge stays below 75.
  v().tsuba4pOn = true;
  v().totalEr = 290;
  v().xianglingC6On = false;  // no bonus at all
  for (const std::string id : {kXingqiu, kYelan, kXiangling})
    EXPECT_EQ(texts(id, "Energy Recharge+10%"), (std::vector<std::string>{"DMG+0.0%", "DMG+1.6%"})) << id;
  v().tsuba4pOn = false;
  EXPECT_EQ(texts(kXingqiu, "Energy Recharge+10%"), (std::vector<std::string>{"DMG+0.0%", "DMG+0.0%"}));

  // Raiden: a fixed 0.004 per point, the set below its cap, the weapon's ATK below its cap.
  v().totalAtk = 2000;
  v().baseAtk = 1000;
  v().tsuba4pOn = true;
  v().totalEr = 292;
  EXPECT_EQ(texts(kRaiden, "Energy Recharge+10%")[0], "DMG+4.0%");
  // The gain compares against the current totals; the tolerance is tight, so this checks the exact
  // value, not its rounded text.
  EXPECT_NEAR(gain(kRaiden, "Energy Recharge+10%", 1), 4.225, 1e-9);
  v().tsuba4pOn = false;
  v().engulfinglightning1On = true;
  // The weapon's gain is read at refinement 1, with the 2.8 % of base and the 80 cap in the
  // comments below.
  gs().setWeaponRef(1);
  v().totalEr = 200;  // (200 + 10 − 100) × 0.28 = 30.8 < 80: ATK + 2.8 % of base
  EXPECT_NEAR(gain(kRaiden, "Energy Recharge+10%"), 100 * 2028 * 1.04 / 2000 - 100, 1e-9);
  v().totalEr = 380;  // (380 + 10 − 100) × 0.28 = 81.2: nothing more
  EXPECT_EQ(texts(kRaiden, "Energy Recharge+10%")[0], "DMG+4.0%");
}

TEST_F(Analysis, HuTaoHpRule) {
  v().totalAtk = 2000;
  v().baseAtk = 1000;
  v().totalHp = 30000;
  v().characterBaseHp = 15000;
  EXPECT_EQ(texts(kHutao, "HP+10%"), (std::vector<std::string>{"DMG+0.0%", "DMG+0.0%"}));
  // Without this weapon the HP step moves nothing that the hit uses, so both cells read 0.0 %.
  gs().setWeaponSelect("13501");
  gs().setWeaponRef(1);
  // S = 15000 × 0.1 × 0.8 / 100 = 12.
  EXPECT_NEAR(gain(kHutao, "HP+10%"), 100 * 12.0 / 2000, 1e-9);
  v().hpBelowHalfOn = true;  // U = 15000 × 0.1 × 1.0 / 100 = 15
  EXPECT_NEAR(gain(kHutao, "HP+10%"), 100 * 27.0 / 2000, 1e-9);
  // Paramita adds P % of the step's HP, but nothing once 30000 × P / 100 passes 4 × base ATK.
  v().hutaoParamitaOn = true;
  // p is read at the current skill level, so the expectation follows the talent table rather than
  // a fixed number.
  const double p = hutaoTalentTable.at("paramita atk increase", gs().eskillLv());
  EXPECT_NEAR(gain(kHutao, "HP+10%"), 100 * (27.0 + 1500 * p / 100) / 2000, 1e-9);
  // Dropping base ATK just under 30000 × p / 400 makes the Paramita amount pass 4 × base ATK, so
  // only the weapon's 27 remains; the 2000 total ATK, the denominator, is unchanged.
  v().baseAtk = static_cast<Int>(30000 * p / 100 / 4) - 1;
  EXPECT_NEAR(gain(kHutao, "HP+10%"), 100 * 27.0 / 2000, 1e-9);
}

TEST_F(Analysis, BuilderRowsCompareTwoFormulaCalls) {
  // Builder rows are compared with builderGain, which calls the formula with the same terms,
  // extras and crit values the row should pass.
  plainEnemy();
  // Lyney: one extra bonus of 60 + 20 per pyro member.
  v().lyneyPropArrowRatio = 200;
  v().lyneyConclusiveOvationOn = true;
  v().lyneyPyroCount = 2;
  EXPECT_NEAR(gain(kLyney, "ATK+10%"),
              builderGain({{200, "allatk"}}, {100}, {100}, Element::pyro, AttackKind::charged, 0, 0, 0, "atk10"), 1e-9);
  // Wriothesley: the plea's bonus and the sixth constellation's crit in every builder row.
  v().chargedRatio = 150;
  v().wriothesleyPleaOn = true;
  v().wriothesleyC1On = true;
  v().wriothesleyC6On = true;
  v().totalCritRate = 90;
  EXPECT_NEAR(gain(kWriothesley, "Crit Rate+10%"),
              builderGain({{150, "allatk"}}, {200}, {200}, Element::cryo, AttackKind::charged, 10, 10, 80, "cr10"),
              1e-9);
  EXPECT_DOUBLE_EQ(gain(kWriothesley, "Crit Rate+10%"), 0.0);  // 100 + 10 is counted as 100
  v().wriothesleyC6On = false;
  EXPECT_NEAR(gain(kWriothesley, "Crit Damage+10%", 1),
              builderGain({{150, "allatk"}}, {200}, {200}, Element::cryo, AttackKind::charged, 0, 0, 0, "cd78"), 1e-9);
  // Neuvillette at stack 3: ratio × 1.6 and 14 crit damage a stack; HP steps.
  v().neuvilletteEquitableJudgmentRatio = 10;
  // Stack 3 scales the ratio 10 by 1.6 to 16 and gives 3 × 14 = 42 crit damage; stack 0 gives back
  // 10 and 0.
  v().neuvilletteHeirStack = 3;
  v().neuvilletteC2On = true;
  EXPECT_NEAR(gain(kNeuvillette, "HP+10%"),
              builderGain({{16, "allHP"}}, {}, {}, Element::hydro, AttackKind::charged, 0, 0, 42, "hp10"), 1e-9);
  EXPECT_NEAR(gain(kNeuvillette, "Crit Damage+10%"),
              builderGain({{16, "allHP"}}, {}, {}, Element::hydro, AttackKind::charged, 0, 0, 42, "cd10"), 1e-9);
  v().neuvilletteHeirStack = 0;
  EXPECT_NEAR(gain(kNeuvillette, "Crit Damage+10%"),
              builderGain({{10, "allHP"}}, {}, {}, Element::hydro, AttackKind::charged, 0, 0, 0, "cd10"), 1e-9);
  // A word that touches nothing of the hit gains nothing.
  EXPECT_EQ(texts(kNeuvillette, "Damage Bonus+10%").size(), 1u);
}

TEST_F(Analysis, MasteryDependentBonusesFollowTheRaisedMastery) {
  plainEnemy();
  v().nahidaTriKarmaPurificationAtkRatio = 100;
  v().nahidaTriKarmaPurificationEmRatio = 200;
  const Terms nahida{{100, "allatk"}, {200, "allEM"}};
  // At 200 the mastery bonus is absent and the crit rate 0; raised, they are taken at 300 and 223.
  v().totalEm = 200;
  EXPECT_NEAR(gain(kNahida, "EM+100"),
              builderGain(nahida, {10}, {}, Element::dendro, AttackKind::skill, 3, 0, 0, "em100"), 1e-9);
  EXPECT_NEAR(gain(kNahida, "EM+100", 1),
              builderGain(nahida, {2.3}, {}, Element::dendro, AttackKind::skill, 0.69, 0, 0, "em23"), 1e-9);
  EXPECT_NEAR(gain(kNahida, "ATK+10%"),
              builderGain(nahida, {}, {}, Element::dendro, AttackKind::skill, 0, 0, 0, "atk10"), 1e-9);
  // At 1000 the bonus stays at 80 and the crit rate at 24 for all three masteries.
  v().totalEm = 1000;
  EXPECT_NEAR(gain(kNahida, "EM+100"),
              builderGain(nahida, {80}, {80}, Element::dendro, AttackKind::skill, 24, 24, 0, "em100"), 1e-9);
  EXPECT_NEAR(gain(kNahida, "Crit Rate+10%"),
              builderGain(nahida, {80}, {80}, Element::dendro, AttackKind::skill, 24, 24, 0, "cr10"), 1e-9);
  // The Illusory Heart entry needs one or two pyro members.
  v().nahidaIllusoryHeartOn = true;
  v().nahidaIllusoryHeart1PyroBonus = 20;
  v().nahidaIllusoryHeart2PyroBonus = 30;
  // With no pyro member neither Illusory Heart bonus enters; with two, the two-member 30 is added
  // ahead of the 80.
  v().nahidaPyroCount = 0;
  EXPECT_NEAR(gain(kNahida, "ATK+10%"),
              builderGain(nahida, {80}, {80}, Element::dendro, AttackKind::skill, 24, 24, 0, "atk10"), 1e-9);
  v().nahidaPyroCount = 2;
  EXPECT_NEAR(gain(kNahida, "ATK+10%"),
              builderGain(nahida, {30, 80}, {30, 80}, Element::dendro, AttackKind::skill, 24, 24, 0, "atk10"), 1e-9);

  // Alhaitham at 950: the raised calls take 100 (105 capped) and 97.3.
  v().alhaithamFettersInstanceAtkRatio = 100;
  v().alhaithamFettersInstanceEmRatio = 200;
  // The bonus fits EM/10 capped at 100: 950 gives 95, +100 gives 105 capped to 100, and +23 gives
  // 97.3.
  v().totalEm = 950;
  const Terms alhaitham{{100, "allatk"}, {200, "allEM"}};
  EXPECT_NEAR(gain(kAlhaitham, "EM+100"),
              builderGain(alhaitham, {100}, {95}, Element::dendro, AttackKind::burst, 0, 0, 0, "em100"), 1e-9);
  EXPECT_NEAR(gain(kAlhaitham, "EM+100", 1),
              builderGain(alhaitham, {97.3}, {95}, Element::dendro, AttackKind::burst, 0, 0, 0, "em23"), 1e-9);
}

TEST_F(Analysis, ReadsTheSnapshotNotTheLiveState) {
  plainEnemy();
  v().lyneyPropArrowRatio = 200;
  gs().setEnemyResistance(ElementType::fire, 10);
  v().currentcharacter = kLyney;
  // Everything changed after this capture (ATK, multiplier, resistance, current character) must be
  // ignored, since the model is built from the snapshot.
  const Snapshot s = captureSnapshot(gs());
  v().totalAtk = 4000;
  v().pyroResMultiplier = 0;
  gs().setEnemyResistance(ElementType::fire, 0);
  v().currentcharacter = kGanyu;
  const AnalysisModel m = lines::analysisModel(s);
  ASSERT_EQ(m.options.size(), 1u);
  // The RES debuff row, fifth here, still reads resistance 10 from the snapshot, giving 11.1 %.
  EXPECT_EQ(m.options[0].rows[0].cells[0].text.text(), "DMG+5.0%");  // 2000 + 100 over 2000
  EXPECT_EQ(m.options[0].rows[4].cells[0].text.text(), "DMG+11.1%");
}

TEST_F(Analysis, ImmuneEnemyShowsADash) {
  plainEnemy();
  v().ganyuFrostflakeArrowRatio = 200;
  v().cryoResMultiplier = 0;  // the engine's multiplier at 800 and above
  gs().setEnemyResistance(ElementType::ice, 800);
  const AnalysisOption o = model(kGanyu).options.front();
  // The first five rows go through the formula, whose result is 0 on both sides, so analysisGain
  // returns NaN and the text is a dash.
  for (std::size_t i = 0; i < 5; ++i)
    for (const AnalysisCell& c : o.rows[i].cells) {
      EXPECT_TRUE(std::isnan(c.gain)) << c.label.text();
      EXPECT_EQ(c.text.text(), "—") << c.label.text();
    }
  EXPECT_EQ(o.rows[5].cells[0].text.text(), "DMG+18.5%");  // mastery is not the formula's
}

}  // namespace
}  // namespace talmora
