// Damage lines of raiden, hutao, itto, eula, xiao, zhongli, yae, jean, ayato and xiangling:
// every line against the damage formula called with the terms it should hand over, the
// switches that change lines, and the panels of each on the shipped catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/buildcalc.h"
#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "lines/line_table.h"
#include "lines/skill_damage.h"
#include "lines_test_support.h"

using namespace talmora;
using namespace talmora::lines;
using namespace talmora::colour;
using namespace talmora::linestest;

namespace {

// Ratios that differ from each other, so a line reading the wrong value shows.
void setBuild(Values& v) {
  // setCardBuild supplies the shared stats. The anemo and geo bonuses set next feed those
  // elements' lines.
  setCardBuild(v);
  v.anemoDmgBonus = 25.0;
  v.geoDmgBonus = 35.0;
  // Charged and plunge ratios shared by the normal tiles of several characters.
  v.chargedCyclicRatio = 68.8;
  v.chargedFinalRatio = 124.4;
  v.plungeRatio = 63.9;
  v.lowPlungeRatio = 127.8;
  v.highPlungeRatio = 159.6;

  v.raidenTranscendenceRatio = 117.2;
  v.raidenTranscendenceCoRatio = 42.0;
  v.raidenMusounohitotachiRatio = 400.8;
  v.raidenMusoushinsetsuHit1Ratio = 44.7;
  v.raidenMusoushinsetsuHit2Ratio = 43.9;
  v.raidenMusoushinsetsuHit3Ratio = 53.8;
  v.raidenMusoushinsetsuHit4Ratio = 30.9;
  v.raidenMusoushinsetsuHit5Ratio = 73.9;
  v.raidenMusoushinsetsuChargedRatio = 61.6;
  v.raidenMusoushinsetsuPlungeRatio = 65.3;
  v.raidenMusoushinsetsuLowPlungeRatio = 130.6;
  v.raidenMusoushinsetsuHighPlungeRatio = 163.1;
  // Resolve bonuses are per stack, and the burst test multiplies them by the stack count: 60
  // stacks give 3.89×60 = 233.40 and 0.73×60 = 43.80.
  v.raidenResolveBonusInitRatio = 3.89;
  v.raidenResolveBonusRatio = 0.73;

  v.hutaoBloodBlossomRatio = 64.0;
  v.hutaoSpiritSootherRatio = 303.0;
  v.hutaoSpiritSootherLowHpRatio = 379.0;

  v.ittoKesagiriComboSlashRatio = 91.2;
  v.ittoKesagiriFinalSlashRatio = 190.9;
  v.ittoSaichimonjiSlashRatio = 90.5;
  v.ittoAkaushiBurstRatio = 307.2;

  v.eulaIcetideVortexPressRatio = 146.0;
  v.eulaIcetideVortexHoldRatio = 245.0;
  v.eulaIcewhirlBrandRatio = 96.0;
  v.eulaGlacialIlluminationRatio = 245.6;
  v.eulaLightfallSwordBaseRatio = 367.1;
  // Lightfall Sword adds 75 per stack to its base of 367.1. The Roiling Rime line in the skill
  // panel shows half the base, 183.55.
  v.eulaLightfallSwordPerStackRatio = 75.0;

  v.xiaoLemniscaticWindCyclingRatio = 252.84;

  v.zhongliStoneStelePressRatio = 16.0;
  v.zhongliStoneSteleHoldRatio = 80.5;
  v.zhongliResonanceRatio = 81.2;
  // A flat shield amount, not a ratio. The shield bar label shows it rounded to one decimal as
  // 4567.9.
  v.zhongliJadeShieldAbsorption = 4567.89;
  v.zhongliPlanetBefallRatio = 401.0;

  v.yaeSesshouSakuraRatio = 60.7;
  v.yaeTenkoKenshinRatio = 260.0;
  v.yaeTenkoThunderboltRatio = 333.8;

  v.jeanGaleBladeRatio = 292.0;
  v.jeanDandelionBreezeBurstRatio = 425.6;
  v.jeanDandelionBreezeFieldRatio = 78.6;
  // Healing is a ratio of attack plus a flat amount. With 2000 attack and no healing bonus,
  // activation heals 251.2% of 2000 + 1540 = 6564.
  v.jeanFieldActivationHealingRatio = 251.2;
  v.jeanFieldActivationHealingFlat = 1540.0;
  v.jeanContinuousRegenerationRatio = 25.1;
  v.jeanContinuousRegenerationFlat = 154.0;

  v.ayatoShunsuikenHit1Ratio = 52.9;
  v.ayatoShunsuikenHit2Ratio = 58.9;
  v.ayatoShunsuikenHit3Ratio = 64.9;
  // An HP share per Namisen stack: 4 stacks give 0.56×4 = 2.24% of HP on each Shunsuiken hit.
  v.ayatoNamisenBonusRatio = 0.56;
  v.ayatoWaterIllusionRatio = 101.5;
  v.ayatoBloomwaterBladeRatio = 66.5;

  v.xianglingGuobaAttackRatio = 111.3;
  v.xianglingPyronadoRatio = 112.0;
  v.xianglingPyronadoHit1SwingRatio = 72.0;
  v.xianglingPyronadoHit2SwingRatio = 88.0;
  v.xianglingPyronadoHit3SwingRatio = 109.6;
}

// ---- Expected lines ----------------------------------------------------------------------

struct Hit {
  // One expected line: the formula inputs, plus the label colour and the element the row must
  // show. By default factor, opts and colour describe a plain line with no reaction, no options
  // and a black label.
  std::string label;
  std::vector<Terms> rows;  // one row, or the rows of a summed line
  std::vector<double> extras;
  std::string elem;
  std::string kind;
  double factor = 1.0;
  // Extra formula switches: ignored defence, solo crit damage, or reactions off.
  DamageOptions opts = {};
  Colour colour = black;
};

// Term builders. a is attack only, ah adds an HP share and ad adds a defence share, each given as
// a percent ratio.
Terms a(double r) { return {{r, "allatk"}}; }
Terms ah(double r, double h) { return {{r, "allatk"}, {h, "allHP"}}; }
Terms ad(double r, double d) { return {{r, "allatk"}, {d, "alldef"}}; }

// Each option helper sets a single field of an otherwise default DamageOptions.
DamageOptions ignoreDefence(double d) {
  DamageOptions o;
  o.ignoreDef = d;
  return o;
}

DamageOptions critDamage(double cd) {
  DamageOptions o;
  o.alonebonusCD = cd;
  return o;
}

DamageOptions noReaction() {
  DamageOptions o;
  o.ignorereaction = true;
  return o;
}

// Turns a line into its vaporize variant. The label shows only the multiplier, 200.0 for a factor
// of exactly 2 and 150.0 for any other, and the label turns red. Rows, extras and element stay
// those of the source line.
Hit vaporize(Hit h, double f) {
  h.label = "Vaporize:(" + std::string(f == 2 ? "200.0" : "150.0") + "%)";
  h.factor = f;
  h.colour = red;
  return h;
}

// Works like vaporize but labels the line Melt.
Hit melt(Hit h, double f) {
  h.label = "Melt:(" + std::string(f == 2 ? "200.0" : "150.0") + "%)";
  h.factor = f;
  h.colour = red;
  return h;
}

// Checks the row count first. Per row it then checks the label, the label colour, and the element
// swatch of the first value colour. Finally each of the three modes must equal the formula summed
// over the line's rows and must be positive. what names the case in failure output.
void expectHits(const std::vector<DamageRow>& got, const std::vector<Hit>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const Hit& h = want[i];
    EXPECT_EQ(got[i].label.text(), h.label) << what << " #" << i;
    EXPECT_EQ(got[i].labelColour, h.colour) << what << " " << h.label;
    EXPECT_EQ(got[i].colours[0].swatch, elementTextSwatch(h.elem)) << what << " " << h.label;
    const Triplet want = formulaSum(h.rows, h.extras, h.elem, h.kind, h.factor, h.opts);
    for (std::size_t m = 0; m < 3; ++m) {
      EXPECT_GT(want[m], 0.0) << what << " " << h.label;
      EXPECT_DOUBLE_EQ(got[i].values[m], want[m]) << what << " " << h.label << " " << kModes[m];
    }
  }
}

// Builds the rows of a per-loop line from 1-based hit numbers, so a repeated number adds the same
// hit again. For example, loop({1, 4, 4}, kHits) gives rows for 40.1, 43.4 and 43.4. A positive
// hpShare adds that HP term to every row.
std::vector<Terms> loop(std::initializer_list<int> hits, const std::vector<double>& ratios, double hpShare = 0) {
  std::vector<Terms> rows;
  for (int n : hits) rows.push_back(hpShare > 0 ? ah(ratios[n - 1], hpShare) : a(ratios[n - 1]));
  return rows;
}

// Normal hit ratios the lines are expected to show, 1-Hit through 6-Hit. setBuild does not set
// them; both loop and the per-hit expectations index into this list.
const std::vector<double> kHits = {40.1, 41.2, 42.3, 43.4, 44.5, 45.6};

// These lines are checked with no weapon selected.
class GroupALinesTest : public LinesTestBase<setBuild> {
protected:
  // Defaults the bar scale to 10 and always passes an empty third argument to the base model.
  static SkillDamageModel model(std::string_view character, Int scale = 10) {
    return LinesTestBase::model(character, scale, "");
  }
};

// ---- raiden -----------------------------------------------------------------------------------

TEST_F(GroupALinesTest, RaidenNormalAndSkillLinesNeverIgnoreDefence) {
  // These switches only affect the burst lines. With both on, the normal and skill lines must
  // still use default options.
  vals().raidenC2On = true;
  vals().raidenResolveStack = 60;
  const SkillDamageModel m = model("10000052");
  // The loop sums hits 1, 2, 3, 4, 4 and 5 because the 4-Hit counts twice. The charged label shows
  // 55.12 while the formula uses 55.123.
  expectHits(damageRowsOf(*m.panel(PanelKind::normal)),
             {
                 {"Normal Attack Damage/per loop:", loop({1, 2, 3, 4, 4, 5}, kHits), {}, "physical", "normal"},
                 {"1-Hit Damage:(40.1%)", {a(40.1)}, {}, "physical", "normal"},
                 {"2-Hit Damage:(41.2%)", {a(41.2)}, {}, "physical", "normal"},
                 {"3-Hit Damage:(42.3%)", {a(42.3)}, {}, "physical", "normal"},
                 {"4-Hit Damage:(43.4% \u00d72)", {a(43.4)}, {}, "physical", "normal"},
                 {"5-Hit Damage:(44.5%)", {a(44.5)}, {}, "physical", "normal"},
                 {"Charged Attack Damage:(55.12%)", {a(55.123)}, {}, "physical", "charged"},
                 {"Plunge Damage:(63.9%)", {a(63.9)}, {}, "physical", "plunge"},
                 {"Low Plunge Damage:(127.8%)", {a(127.8)}, {}, "physical", "plunge"},
                 {"High Plunge Damage:(159.6%)", {a(159.6)}, {}, "physical", "plunge"},
             },
             "raiden normal");
  expectHits(damageRowsOf(*m.panel(PanelKind::skill)),
             {
                 {"Transcendence: Baleful Omen:(117.2%)", {a(117.2)}, {}, "electro", "skill"},
                 {"Transcendence: Baleful Omen Coordinated Atk:(42.0%)", {a(42.0)}, {}, "electro", "skill"},
             },
             "raiden skill");
  // shape spells the panel items as a token string, so any change in the order or number of items
  // breaks these checks.
  EXPECT_EQ(shape(m.panel(PanelKind::normal)->items), "T G10");
  EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 D G10 D G10 G10");
}

TEST_F(GroupALinesTest, RaidenBurstResolveBonusesAndC2) {
  struct Case {
    Int stack;
    bool c2;
    const char* init;  // the bonus texts in the labels
    const char* hit;
  };
  // Labels show each bonus with two decimals: 7 stacks give 3.89×7 = 27.23 and 0.73×7 = 5.11.
  const Case cases[] = {{0, false, "0.00", "0.00"}, {60, true, "233.40", "43.80"}, {7, false, "27.23", "5.11"}};
  // vals persists across loop passes, so each case sets both switches before building the model.
  for (const Case& c : cases) {
    vals().raidenResolveStack = c.stack;
    vals().raidenC2On = c.c2;
    const double stack = static_cast<double>(c.stack);
    const double init = 3.89 * stack;
    const double hit = 0.73 * stack;
    // With C2 every burst line ignores 60% of defence. Without it, the option is passed as 0.
    const DamageOptions o = ignoreDefence(c.c2 ? 60 : 0);
    // The default tail closes the label, and the charged line passes a tail that marks the hit as
    // counted twice.
    const auto label = [&](const std::string& k, const char* r, const char* b, const char* tail = "%)") {
      return k + ":(" + r + "%) + Resolve Bonus:(" + b + tail;
    };
    const SkillDamageModel m = model("10000052");
    // Each burst ratio gains the per-hit bonus, and the charged line gains it twice. At 60 stacks
    // the charged ratio is 61.6 + 2×43.8 = 149.2.
    expectHits(damageRowsOf(*m.panel(PanelKind::burst)),
               {
                   {label("Musounohitotachi", "400.8", c.init), {a(400.8 + init)}, {}, "electro", "burst", 1, o},
                   {label("1-Hit Damage", "44.7", c.hit), {a(44.7 + hit)}, {}, "electro", "burst", 1, o},
                   {label("2-Hit Damage", "43.9", c.hit), {a(43.9 + hit)}, {}, "electro", "burst", 1, o},
                   {label("3-Hit Damage", "53.8", c.hit), {a(53.8 + hit)}, {}, "electro", "burst", 1, o},
                   {label("4-Hit Damage", "30.9", c.hit), {a(30.9 + hit)}, {}, "electro", "burst", 1, o},
                   {label("5-Hit Damage", "73.9", c.hit), {a(73.9 + hit)}, {}, "electro", "burst", 1, o},
                   {label("Charged Attack Damage", "61.6", c.hit, "% \u00d72)"),
                    {a(61.6 + 2 * hit)},
                    {},
                    "electro",
                    "burst",
                    1,
                    o},
                   {label("Plunge Damage", "65.3", c.hit), {a(65.3 + hit)}, {}, "electro", "burst", 1, o},
                   {label("Low Plunge Damage", "130.6", c.hit), {a(130.6 + hit)}, {}, "electro", "burst", 1, o},
                   {label("High Plunge Damage", "163.1", c.hit), {a(163.1 + hit)}, {}, "electro", "burst", 1, o},
               },
               "raiden burst, stack " + std::to_string(c.stack));
    EXPECT_EQ(shape(m.panel(PanelKind::burst)->items), "T");
  }
}

// ---- hutao ------------------------------------------------------------------------------------

TEST_F(GroupALinesTest, HutaoParamitaTurnsTheNormalTilePyroAndAddsItsVariants) {
  // Paramita switches every line of the normal tile to pyro. It also adds vaporize at 1.5 and melt
  // at 2, directly after the charged head only.
  for (bool paramita : {false, true}) {
    vals().hutaoParamitaOn = paramita;
    const std::string e = paramita ? "pyro" : "physical";
    // This head label keeps three decimals, unlike the 55.12 shown for several other characters.
    const Hit head{"Charged Attack Damage:(55.123%)", {a(55.123)}, {}, e, "charged"};
    std::vector<Hit> want = {head};
    if (paramita) {
      Hit pyroHead = head;
      pyroHead.elem = "pyro";
      want.push_back(vaporize(pyroHead, 1.5));
      want.push_back(melt(pyroHead, 2));
    }
    const char* labels[] = {"1-Hit Damage:(40.1%)",         "2-Hit Damage:(41.2%)",
                            "3-Hit Damage:(42.3% \u00d72)", "4-Hit Damage:(43.4% \u00d72)",
                            "5-Hit Damage:(44.5% \u00d72)", "6-Hit Damage:(45.6% \u00d72)"};
    // Hits 3 to 6 each carry ×2 in their labels.
    for (int n = 1; n <= 6; ++n) want.push_back({labels[n - 1], {a(kHits[n - 1])}, {}, e, "normal"});
    want.push_back({"Plunge Damage:(63.9%)", {a(63.9)}, {}, e, "plunge"});
    want.push_back({"Low Plunge Damage:(127.8%)", {a(127.8)}, {}, e, "plunge"});
    want.push_back({"High Plunge Damage:(159.6%)", {a(159.6)}, {}, e, "plunge"});
    const SkillDamageModel m = model("10000046");
    const PanelModel& normal = *m.panel(PanelKind::normal);
    expectHits(damageRowsOf(normal), want, paramita ? "hutao paramita" : "hutao");
    // Every child, the variants included, is followed by its gap.
    ASSERT_EQ(tilesOf(normal).size(), 1u);
    // Every expected line except the head is a child, and each child comes with its gap. Without
    // Paramita that is 10 − 1 = 9 children, so 18 items.
    EXPECT_EQ(tilesOf(normal)[0]->children.size(), 2 * (want.size() - 1));
    EXPECT_EQ(shape(tilesOf(normal)[0]->children).substr(0, 11), "D G10 D G10");
  }
}

TEST_F(GroupALinesTest, HutaoSkillAndBurst) {
  struct Case {
    bool c2;
    bool lowHp;
    double hpRatio;
    double burstRatio;
    const char* burstLabel;
  };
  // With C2 the skill gains a 10% HP share, and low HP switches the burst to its higher ratio.
  const Case cases[] = {{false, false, 0, 303.0, "Spirit Soother DMG:(303.0%)"},
                        {true, true, 10, 379.0, "Spirit Soother DMG:(379.0%)"}};
  for (const Case& c : cases) {
    vals().hutaoC2On = c.c2;
    vals().hpBelowHalfOn = c.lowHp;
    const SkillDamageModel m = model("10000046");
    // The HP term is always there; with C2 off its ratio is 0.
    expectHits(damageRowsOf(*m.panel(PanelKind::skill)),
               {{"Blood Blossom DMG:(64.0%)", {ah(64.0, c.hpRatio)}, {}, "pyro", "skill"}}, "hutao skill");
    EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 D G10");  // no gap of its own
    const Hit head{c.burstLabel, {a(c.burstRatio)}, {}, "pyro", "burst"};
    // The burst head is followed by vaporize at 1.5 and melt at 2.
    expectHits(damageRowsOf(*m.panel(PanelKind::burst)), {head, vaporize(head, 1.5), melt(head, 2)}, "hutao burst");
  }
}

// ---- itto -------------------------------------------------------------------------------------

TEST_F(GroupALinesTest, IttoSwitchesReachOnlyTheirLines) {
  struct Case {
    bool bloodline;
    bool c6;
    bool royal;
  };
  // The four combinations show that each switch changes only its own lines.
  const Case cases[] = {{false, false, false}, {true, true, true}, {true, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    vals().ittoBloodlineOn = c.bloodline;
    vals().ittoC6On = c.c6;
    vals().ittoRoyalDescentOn = c.royal;
    // Royal Descent makes the normal tile geo; the skill line is geo in every case.
    const std::string e = c.royal ? "geo" : "physical";
    // Bloodline adds a 35% defence share and C6 adds 70% solo crit damage, both to the three slash
    // lines only. Plain hits and plunges stay attack only.
    const double d = c.bloodline ? 35 : 0;
    const DamageOptions cd = critDamage(c.c6 ? 70 : 0);
    // Flags print as 0 or 1, so a case is named like "itto 101".
    const std::string what = "itto " + std::to_string(c.bloodline) + std::to_string(c.c6) + std::to_string(c.royal);
    const SkillDamageModel m = model("10000057");
    const PanelModel& normal = *m.panel(PanelKind::normal);
    expectHits(damageRowsOf(normal),
               {
                   {"Arataki Kesagiri Combo Slash:(91.2%)", {ad(91.2, d)}, {}, e, "charged", 1, cd},
                   {"Arataki Kesagiri Final Slash:(190.9%)", {ad(190.9, d)}, {}, e, "charged", 1, cd},
                   {"Saichimonji Slash:(90.5%)", {ad(90.5, d)}, {}, e, "charged", 1, cd},
                   {"1-Hit Damage:(40.1%)", {a(40.1)}, {}, e, "normal"},
                   {"2-Hit Damage:(41.2%)", {a(41.2)}, {}, e, "normal"},
                   {"3-Hit Damage:(42.3% \u00d72)", {a(42.3)}, {}, e, "normal"},
                   {"4-Hit Damage:(43.4% \u00d72)", {a(43.4)}, {}, e, "normal"},
                   {"Plunge Damage:(63.9%)", {a(63.9)}, {}, e, "plunge"},
                   {"Low Plunge Damage:(127.8%)", {a(127.8)}, {}, e, "plunge"},
                   {"High Plunge Damage:(159.6%)", {a(159.6)}, {}, e, "plunge"},
               },
               what);
    // A two-line head with a gap between the lines.
    ASSERT_EQ(tilesOf(normal).size(), 1u);
    EXPECT_EQ(shape(tilesOf(normal)[0]->head), "D G10 D");
    expectHits(damageRowsOf(*m.panel(PanelKind::skill)),
               {{"Masatsu Zetsugi: Akaushi Burst DMG:(307.2%)", {a(307.2)}, {}, "geo", "skill"}}, what);
    // No burst panel is built for this character, so panel returns null.
    EXPECT_EQ(m.panel(PanelKind::burst), nullptr);
  }
}

// The 30000 HP bar keeps a width of 60 at every scale tried, unlike the shield bar further down.
TEST_F(GroupALinesTest, IttoHpBarIgnoresTheBarScale) {
  for (Int scale : {10, 20, 5}) {
    const SkillDamageModel m = model("10000057", scale);
    const PanelModel& skill = *m.panel(PanelKind::skill);
    EXPECT_EQ(shape(skill.items), "G10 D G10 B G10");
    const std::vector<BarRow> bars = barsOf(skill);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].label.text(), "Masatsu Zetsugi: Akaushi Burst HP:(30000.0)");
    EXPECT_DOUBLE_EQ(bars[0].width, 60.0) << scale;
    EXPECT_EQ(bars[0].colour, grey900);
  }
}

// ---- eula -------------------------------------------------------------------------------------

TEST_F(GroupALinesTest, EulaNormalTileCountsTheThirdAndFifthHitTwice) {
  // The 3-Hit and 5-Hit each count twice in the loop and carry ×2 in their labels. The charged
  // lines read the spinning and final ratios set in setBuild.
  const SkillDamageModel m = model("10000051");
  expectHits(damageRowsOf(*m.panel(PanelKind::normal)),
             {
                 {"Normal Attack Damage/per loop:", loop({1, 2, 3, 3, 4, 5, 5}, kHits), {}, "physical", "normal"},
                 {"1-Hit Damage:(40.1%)", {a(40.1)}, {}, "physical", "normal"},
                 {"2-Hit Damage:(41.2%)", {a(41.2)}, {}, "physical", "normal"},
                 {"3-Hit Damage:(42.3% \u00d72)", {a(42.3)}, {}, "physical", "normal"},
                 {"4-Hit Damage:(43.4%)", {a(43.4)}, {}, "physical", "normal"},
                 {"5-Hit Damage:(44.5% \u00d72)", {a(44.5)}, {}, "physical", "normal"},
                 {"Charged Attack Spinning Damage:(68.8%)", {a(68.8)}, {}, "physical", "charged"},
                 {"Charged Attack Final Damage:(124.4%)", {a(124.4)}, {}, "physical", "charged"},
                 {"Plunge Damage:(63.9%)", {a(63.9)}, {}, "physical", "plunge"},
                 {"Low Plunge Damage:(127.8%)", {a(127.8)}, {}, "physical", "plunge"},
                 {"High Plunge Damage:(159.6%)", {a(159.6)}, {}, "physical", "plunge"},
             },
             "eula normal");
}

TEST_F(GroupALinesTest, EulaStacksAndC4) {
  struct Case {
    Int stack;
    bool c4;
    double lightfall;
    const char* lightfallText;
  };
  const Case cases[] = {
      {0, false, 367.1, "367.1"}, {5, true, 367.1 + 75.0 * 5, "742.1"}, {1, false, 367.1 + 75.0, "442.1"}};
  for (const Case& c : cases) {
    vals().eulaGlacialIlluminationStack = c.stack;
    vals().eulaC4On = c.c4;
    // C4 is a 25% extra bonus on the two physical burst-kind lines only. It is passed as 0 when
    // off, so the extras list always has one entry.
    const std::vector<double> c4 = {c.c4 ? 25.0 : 0.0};
    const SkillDamageModel m = model("10000051");
    const std::string what = "eula stack " + std::to_string(c.stack);
    expectHits(damageRowsOf(*m.panel(PanelKind::skill)),
               {
                   {"IceTide Vortex(press):(146.0%)", {a(146.0)}, {}, "cryo", "skill"},
                   {"IceTide Vortex(hold):(245.0%)", {a(245.0)}, {}, "cryo", "skill"},
                   {"Icewhirl Brand:(96.0%)", {a(96.0)}, {}, "cryo", "skill"},
                   // In the skill panel, but a physical burst hit.
                   {"Roiling Rime:(183.55%)", {a(367.1 / 2)}, c4, "physical", "burst"},
               },
               what);
    EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 T D G10 G10");
    expectHits(
        damageRowsOf(*m.panel(PanelKind::burst)),
        {
            {"Glacial Illumination:(245.6%)", {a(245.6)}, {}, "cryo", "burst"},
            {"Lightfall Sword:(" + std::string(c.lightfallText) + "%)", {a(c.lightfall)}, c4, "physical", "burst"},
        },
        what);
    EXPECT_EQ(shape(m.panel(PanelKind::burst)->items), "D G10 D G10");
  }
}

// ---- xiao -------------------------------------------------------------------------------------

TEST_F(GroupALinesTest, XiaoBaneTurnsTheWholeNormalTileAnemo) {
  // The high plunge line leads the tile. Bane turns every line of the normal tile anemo, while the
  // skill is anemo either way.
  for (bool bane : {false, true}) {
    vals().xiaoBaneOfAllEvilOn = bane;
    const std::string e = bane ? "anemo" : "physical";
    const SkillDamageModel m = model("10000026");
    expectHits(damageRowsOf(*m.panel(PanelKind::normal)),
               {
                   {"High Plunge Damage:(159.6%)", {a(159.6)}, {}, e, "plunge"},
                   {"1-Hit Damage:(40.1%)", {a(40.1)}, {}, e, "normal"},
                   {"2-Hit Damage:(41.2%)", {a(41.2)}, {}, e, "normal"},
                   {"3-Hit Damage:(42.3% \u00d72)", {a(42.3)}, {}, e, "normal"},
                   {"4-Hit Damage:(43.4% \u00d72)", {a(43.4)}, {}, e, "normal"},
                   {"5-Hit Damage:(44.5% \u00d72)", {a(44.5)}, {}, e, "normal"},
                   {"6-Hit Damage:(45.6% \u00d72)", {a(45.6)}, {}, e, "normal"},
                   {"Charged Attack Damage:(55.12%)", {a(55.123)}, {}, e, "charged"},
                   {"Plunge Damage:(63.9%)", {a(63.9)}, {}, e, "plunge"},
                   {"Low Plunge Damage:(127.8%)", {a(127.8)}, {}, e, "plunge"},
               },
               bane ? "xiao bane" : "xiao");
    expectHits(damageRowsOf(*m.panel(PanelKind::skill)),
               {{"Lemniscatic Wind Cycling DMG:(252.84%)", {a(252.84)}, {}, "anemo", "skill"}}, "xiao skill");
    EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 D G10");
    // No burst panel is built for this character in either case.
    EXPECT_EQ(m.panel(PanelKind::burst), nullptr);
  }
}

// ---- zhongli ----------------------------------------------------------------------------------

TEST_F(GroupALinesTest, ZhongliLinesCarryTheirHpShares) {
  // Each normal-tile line carries a 1.39% HP share, and the loop counts the 5-Hit four times.
  // Skill lines use 1.9% and the burst uses 33%.
  const SkillDamageModel m = model("10000030");
  expectHits(
      damageRowsOf(*m.panel(PanelKind::normal)),
      {
          {"Normal Attack Damage/per loop:", loop({1, 2, 3, 4, 5, 5, 5, 5, 6}, kHits, 1.39), {}, "physical", "normal"},
          {"1-Hit Damage:(40.1%)", {ah(40.1, 1.39)}, {}, "physical", "normal"},
          {"2-Hit Damage:(41.2%)", {ah(41.2, 1.39)}, {}, "physical", "normal"},
          {"3-Hit Damage:(42.3%)", {ah(42.3, 1.39)}, {}, "physical", "normal"},
          {"4-Hit Damage:(43.4%)", {ah(43.4, 1.39)}, {}, "physical", "normal"},
          {"5-Hit Damage:(44.5% \u00d74)", {ah(44.5, 1.39)}, {}, "physical", "normal"},
          {"6-Hit Damage:(45.6%)", {ah(45.6, 1.39)}, {}, "physical", "normal"},
          {"Charged Attack Damage:(55.123%)", {ah(55.123, 1.39)}, {}, "physical", "charged"},
          {"Plunge Damage:(63.9%)", {ah(63.9, 1.39)}, {}, "physical", "plunge"},
          {"Low Plunge Damage:(127.8%)", {ah(127.8, 1.39)}, {}, "physical", "plunge"},
          {"High Plunge Damage:(159.6%)", {ah(159.6, 1.39)}, {}, "physical", "plunge"},
      },
      "zhongli normal");
  expectHits(damageRowsOf(*m.panel(PanelKind::skill)),
             {
                 {"Stone Stele Press DMG:(16.0%)", {ah(16.0, 1.9)}, {}, "geo", "skill"},
                 {"Stone Stele Hold DMG:(80.5%)", {ah(80.5, 1.9)}, {}, "geo", "skill"},
                 {"Resonance DMG:(81.2%)", {ah(81.2, 1.9)}, {}, "geo", "skill"},
             },
             "zhongli skill");
  EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 D G10 D G10 D G10 B G10");
  expectHits(damageRowsOf(*m.panel(PanelKind::burst)),
             {{"Planet Befall DMG:(401.0%)", {ah(401.0, 33)}, {}, "geo", "burst"}}, "zhongli burst");
  EXPECT_EQ(shape(m.panel(PanelKind::burst)->items), "D G10");
}

TEST_F(GroupALinesTest, ZhongliShieldBarFollowsTheBarScale) {
  // The shield bar width is value / 50 scaled by scale / 10. At scale 20 that is 4567.89 / 50 × 2
  // ≈ 182.7.
  for (Int scale : {10, 20}) {
    const std::vector<BarRow> bars = barsOf(*model("10000030", scale).panel(PanelKind::skill));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].label.text(), "Jade Shield Absorption:(4567.9)");
    EXPECT_EQ(bars[0].colour, grey900);
    EXPECT_DOUBLE_EQ(bars[0].value, 4567.89);
    EXPECT_DOUBLE_EQ(bars[0].width, 4567.89 / 50 * static_cast<double>(scale) / 10);
  }
}

// ---- yae --------------------------------------------------------------------------------------

TEST_F(GroupALinesTest, YaeC6IgnoresDefenceOnTheSkillLineOnly) {
  // C6 ignores 60% of defence on the single skill line. The normal and burst lines keep default
  // options in both cases, and all lines are electro.
  for (bool c6 : {false, true}) {
    vals().yaeC6On = c6;
    const SkillDamageModel m = model("10000058");
    const std::string what = c6 ? "yae c6" : "yae";
    expectHits(damageRowsOf(*m.panel(PanelKind::normal)),
               {
                   {"Charged Attack Damage:(55.123%)", {a(55.123)}, {}, "electro", "charged"},
                   {"1-Hit Damage:(40.1%)", {a(40.1)}, {}, "electro", "normal"},
                   {"2-Hit Damage:(41.2%)", {a(41.2)}, {}, "electro", "normal"},
                   {"3-Hit Damage:(42.3%)", {a(42.3)}, {}, "electro", "normal"},
                   {"Plunge Damage:(63.9%)", {a(63.9)}, {}, "electro", "plunge"},
                   {"Low Plunge Damage:(127.8%)", {a(127.8)}, {}, "electro", "plunge"},
                   {"High Plunge Damage:(159.6%)", {a(159.6)}, {}, "electro", "plunge"},
               },
               what);
    expectHits(damageRowsOf(*m.panel(PanelKind::skill)),
               {{"Yakan Evocation: Sesshou Sakura DMG:(60.7%)",
                 {a(60.7)},
                 {},
                 "electro",
                 "skill",
                 1,
                 ignoreDefence(c6 ? 60 : 0)}},
               what);
    EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 D G10");
    expectHits(damageRowsOf(*m.panel(PanelKind::burst)),
               {
                   {"Great Secret Art:Tenko Kenshin DMG:(260.0%)", {a(260.0)}, {}, "electro", "burst"},
                   {"Tenko Thunderbolt DMG:(333.8%)", {a(333.8)}, {}, "electro", "burst"},
               },
               what);
    EXPECT_EQ(shape(m.panel(PanelKind::burst)->items), "D G10 D G10");
  }
}

// ---- jean -------------------------------------------------------------------------------------

TEST_F(GroupALinesTest, JeanLinesAndGaleBladeC1) {
  // C1 is a 40% extra bonus on Gale Blade only, and the normal and burst lines must not change
  // with it.
  for (bool c1 : {false, true}) {
    vals().jeanC1On = c1;
    const SkillDamageModel m = model("10000003");
    expectHits(damageRowsOf(*m.panel(PanelKind::normal)),
               {
                   {"Normal Attack Damage/per loop:", loop({1, 2, 3, 4, 5}, kHits), {}, "physical", "normal"},
                   {"1-Hit Damage:(40.1%)", {a(40.1)}, {}, "physical", "normal"},
                   {"2-Hit Damage:(41.2%)", {a(41.2)}, {}, "physical", "normal"},
                   {"3-Hit Damage:(42.3%)", {a(42.3)}, {}, "physical", "normal"},
                   {"4-Hit Damage:(43.4%)", {a(43.4)}, {}, "physical", "normal"},
                   {"5-Hit Damage:(44.5%)", {a(44.5)}, {}, "physical", "normal"},
                   {"Charged Attack Damage:(55.12%)", {a(55.123)}, {}, "physical", "charged"},
                   {"Plunge Damage:(63.9%)", {a(63.9)}, {}, "physical", "plunge"},
                   {"Low Plunge Damage:(127.8%)", {a(127.8)}, {}, "physical", "plunge"},
                   {"High Plunge Damage:(159.6%)", {a(159.6)}, {}, "physical", "plunge"},
               },
               "jean normal");
    expectHits(damageRowsOf(*m.panel(PanelKind::skill)),
               {{"Gale Blade DMG:(292.0%)", {a(292.0)}, {c1 ? 40.0 : 0.0}, "anemo", "skill"}}, "jean skill");
    EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 G10 D G10");
    expectHits(damageRowsOf(*m.panel(PanelKind::burst)),
               {
                   {"Dandelion Breeze Burst DMG:(425.6%)", {a(425.6)}, {}, "anemo", "burst"},
                   {"Dandelion Breeze Field DMG:(78.6%)", {a(78.6)}, {}, "anemo", "burst"},
               },
               "jean burst");
    EXPECT_EQ(shape(m.panel(PanelKind::burst)->items), "D G10 D G10 B G10 B G10");
  }
}

TEST_F(GroupALinesTest, JeanWindCompanionBarFollowsTheTileOutsideIt) {
  // With Wind Companion off there is no bar. With it on, the bar comes after the tile rather than
  // inside it.
  vals().jeanWindCompanionOn = false;
  EXPECT_EQ(shape(model("10000003").panel(PanelKind::normal)->items), "G10 T");
  vals().jeanWindCompanionOn = true;
  const SkillDamageModel m = model("10000003");
  EXPECT_EQ(shape(m.panel(PanelKind::normal)->items), "G10 T B");
  const BarRow& bar = std::get<BarRow>(m.panel(PanelKind::normal)->items.back());
  EXPECT_EQ(bar.label.text(), "Wind Companion Healing:300.00(15%ATK)");
  EXPECT_EQ(bar.colour, greenAccent400);
  // Width is the healing value over 50: a 300 heal gives a width of 6.
  EXPECT_DOUBLE_EQ(bar.width, 300.0 / 50);
}

TEST_F(GroupALinesTest, JeanHealingTakesTheHealingMultiplier) {
  struct Case {
    double atk, healing, incoming;
    const char* wind;
    const char* activation;
    const char* regeneration;
  };
  const Case cases[] = {
      {2000.0, 0.0, 0.0, "Wind Companion Healing:300.00(15%ATK)", "Field Activation Healing:6564.00(251.2%ATK+1540.0)",
       "Field Continuous Regeneration:656.00(25.1%ATK+154.0)"},
      {2000.0, 20.0, 10.0, "Wind Companion Healing:390.00(15%ATK)",
       "Field Activation Healing:8533.20(251.2%ATK+1540.0)", "Field Continuous Regeneration:852.80(25.1%ATK+154.0)"},
      {1234.5, 15.0, 0.0, "Wind Companion Healing:212.95(15%ATK)", "Field Activation Healing:5337.22(251.2%ATK+1540.0)",
       "Field Continuous Regeneration:533.44(25.1%ATK+154.0)"},
  };
  for (const Case& c : cases) {
    vals().totalAtk = c.atk;
    vals().totalHealingBonus = c.healing;
    vals().incomingHealingBonus = c.incoming;
    // The healing bonus and the incoming healing bonus add together. 20% and 10% give a multiplier
    // of 1.3, so a 300 heal becomes 390 and 6564 becomes 8533.2.
    const double mult = 1 + c.healing / 100 + c.incoming / 100;
    const SkillDamageModel m = model("10000003");
    const std::vector<BarRow> normal = barsOf(*m.panel(PanelKind::normal));
    const std::vector<BarRow> burst = barsOf(*m.panel(PanelKind::burst));
    ASSERT_EQ(normal.size(), 1u);
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(normal[0].label.text(), c.wind);
    EXPECT_EQ(burst[0].label.text(), c.activation);
    EXPECT_EQ(burst[1].label.text(), c.regeneration);
    // The bars take the unrounded values.
    EXPECT_DOUBLE_EQ(normal[0].value, c.atk * 0.15 * mult);
    EXPECT_DOUBLE_EQ(burst[0].value, (251.2 * c.atk / 100 + 1540.0) * mult);
    EXPECT_DOUBLE_EQ(burst[1].value, (25.1 * c.atk / 100 + 154.0) * mult);
    // Burst bars follow the same value / 50 width rule as the wind bar.
    EXPECT_DOUBLE_EQ(burst[1].width, burst[1].value / 50);
    for (const BarRow& b : burst) EXPECT_EQ(b.colour, greenAccent400);
  }
}

// ---- ayato ------------------------------------------------------------------------------------

TEST_F(GroupALinesTest, AyatoNormalTile) {
  const SkillDamageModel m = model("10000066");
  const std::vector<DamageRow> rows = damageRowsOf(*m.panel(PanelKind::normal));
  // The summed loop line is built with reactions off, and the 4-Hit counts twice in it.
  Hit sum{"Normal Attack Damage/per loop:", loop({1, 2, 3, 4, 4, 5}, kHits), {}, "physical", "normal"};
  sum.opts = noReaction();
  expectHits(rows,
             {
                 sum,
                 {"1-Hit Damage:(40.1%)", {a(40.1)}, {}, "physical", "normal"},
                 {"2-Hit Damage:(41.2%)", {a(41.2)}, {}, "physical", "normal"},
                 {"3-Hit Damage:(42.3%)", {a(42.3)}, {}, "physical", "normal"},
                 {"4-Hit Damage:(43.4% \u00d72)", {a(43.4)}, {}, "physical", "normal"},
                 {"5-Hit Damage:(44.5%)", {a(44.5)}, {}, "physical", "normal"},
                 {"Charged Attack Damage:(55.12%)", {a(55.123)}, {}, "physical", "charged"},
                 {"PhysicalPlunge Damage:(63.9%)", {a(63.9)}, {}, "physical", "plunge"},
                 {"Low Plunge Damage:(127.8%)", {a(127.8)}, {}, "physical", "plunge"},
                 {"High Plunge Damage:(159.6%)", {a(159.6)}, {}, "physical", "plunge"},
             },
             "ayato normal");
  // The plunge label is two translated keys side by side.
  ASSERT_GE(rows.size(), 8u);
  // The plunge row is the eighth one. Its label is two parts placed with no space between them,
  // which is why the text reads PhysicalPlunge.
  const std::vector<LabelPart>& parts = rows[7].label.parts;
  ASSERT_GE(parts.size(), 2u);
  EXPECT_EQ(parts[0], (LabelPart{"Physical", true}));
  EXPECT_EQ(parts[1], (LabelPart{"Plunge Damage", true}));
  // The reaction flag of the summed rows changes nothing on a physical line.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(rows[0].values[i], rows[1].values[i] + rows[2].values[i] + rows[3].values[i] +
                                            2 * rows[4].values[i] + rows[5].values[i]);
  }
}

TEST_F(GroupALinesTest, AyatoSkillTilesFollowNamisenC1AndC6) {
  struct Case {
    Int stack;
    bool c1;
    bool c6;
  };
  const Case cases[] = {{0, false, false}, {4, true, true}, {3, false, true}, {4, true, false}};
  for (const Case& c : cases) {
    vals().ayatoNamisenStack = c.stack;
    vals().ayatoC1On = c.c1;
    vals().ayatoC6On = c.c6;
    // Namisen adds 0.56% HP per stack to the three Shunsuiken hits. C1 adds a 40% extra bonus to
    // the normal-kind hydro lines but not to WaterIllusion.
    const double hpShare = 0.56 * static_cast<double>(c.stack);
    const std::vector<double> c1 = {c.c1 ? 40.0 : 0.0};
    std::vector<Hit> want;
    // Each skill-panel line becomes a tile: its head followed by vaporize at 2.
    const auto tileOf = [&](const Hit& head) {
      want.push_back(head);
      want.push_back(vaporize(head, 2));
    };
    tileOf({"Shunsuiken 1-Hit Damage:(52.9%)", {ah(52.9, hpShare)}, c1, "hydro", "normal"});
    tileOf({"Shunsuiken 2-Hit Damage:(58.9%)", {ah(58.9, hpShare)}, c1, "hydro", "normal"});
    tileOf({"Shunsuiken 3-Hit Damage:(64.9%)", {ah(64.9, hpShare)}, c1, "hydro", "normal"});
    // C6 adds an attack-only 450% extra-damage tile, whose label writes the ×2 with spaces around
    // it.
    if (c.c6) tileOf({"Shunsuiken Extra Damage:(450% \u00d7 2)", {a(450)}, c1, "hydro", "normal"});
    tileOf({"WaterIllusion Damage:(101.5%)", {a(101.5)}, {}, "hydro", "skill"});
    const SkillDamageModel m = model("10000066");
    const std::string what = "ayato " + std::to_string(c.stack) + std::to_string(c.c1) + std::to_string(c.c6);
    expectHits(damageRowsOf(*m.panel(PanelKind::skill)), want, what);
    // Each line is its own tile between two gaps, so C6 adds one more T token.
    EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), c.c6 ? "G10 T T T T T G10" : "G10 T T T T G10") << what;
  }
}

TEST_F(GroupALinesTest, AyatoBurstTile) {
  const Hit head{"Bloomwater Blade DMG:(66.5%)", {a(66.5)}, {}, "hydro", "burst"};
  const SkillDamageModel m = model("10000066");
  expectHits(damageRowsOf(*m.panel(PanelKind::burst)), {head, vaporize(head, 2)}, "ayato burst");
  EXPECT_EQ(shape(m.panel(PanelKind::burst)->items), "T");
}

// ---- xiangling --------------------------------------------------------------------------------

TEST_F(GroupALinesTest, XianglingNormalTileAndOilMeetsFire) {
  // C2 appends an Oil Meets Fire line of other kind and its vaporize variant. The listed lines
  // stay physical either way.
  for (bool c2 : {false, true}) {
    vals().xianglingC2On = c2;
    std::vector<Hit> want = {
        {"Normal Attack Damage/per loop:", loop({1, 2, 3, 3, 4, 4, 4, 4, 5}, kHits), {}, "physical", "normal"},
        {"1-Hit Damage:(40.1%)", {a(40.1)}, {}, "physical", "normal"},
        {"2-Hit Damage:(41.2%)", {a(41.2)}, {}, "physical", "normal"},
        {"3-Hit Damage:(42.3% \u00d72)", {a(42.3)}, {}, "physical", "normal"},
        {"4-Hit Damage:(43.4% \u00d74)", {a(43.4)}, {}, "physical", "normal"},
        {"5-Hit Damage:(44.5%)", {a(44.5)}, {}, "physical", "normal"},
        {"Charged Attack Damage:(55.12%)", {a(55.123)}, {}, "physical", "charged"},
        {"Plunge Damage:(63.9%)", {a(63.9)}, {}, "physical", "plunge"},
        {"Low Plunge Damage:(127.8%)", {a(127.8)}, {}, "physical", "plunge"},
        {"High Plunge Damage:(159.6%)", {a(159.6)}, {}, "physical", "plunge"},
    };
    if (c2) {
      // A fixed 75% ratio that setBuild does not supply.
      const Hit oil{"Oil Meets Fire Damage:(75%)", {a(75)}, {}, "pyro", "other"};
      want.push_back(oil);
      want.push_back(vaporize(oil, 1.5));
    }
    const SkillDamageModel m = model("10000023");
    expectHits(damageRowsOf(*m.panel(PanelKind::normal)), want, c2 ? "xiangling c2" : "xiangling");
  }
}

TEST_F(GroupALinesTest, XianglingSkillAndBurstTiles) {
  const SkillDamageModel m = model("10000023");
  const Hit guoba{"Guoba Attack Damage:(111.3%)", {a(111.3)}, {}, "pyro", "skill"};
  expectHits(damageRowsOf(*m.panel(PanelKind::skill)), {guoba, vaporize(guoba, 1.5)}, "xiangling skill");
  EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 T G10");
  std::vector<Hit> burst;
  // Each Pyronado line is followed by vaporize at 1.5, and all eight rows sit in one tile.
  for (const Hit& h : std::vector<Hit>{{"Pyronado Damage:(112.0%)", {a(112.0)}, {}, "pyro", "burst"},
                                       {"Pyronado 1hit Swing Damage:(72.0%)", {a(72.0)}, {}, "pyro", "burst"},
                                       {"Pyronado 2hit Swing Damage:(88.0%)", {a(88.0)}, {}, "pyro", "burst"},
                                       {"Pyronado 3hit Swing Damage:(109.6%)", {a(109.6)}, {}, "pyro", "burst"}}) {
    burst.push_back(h);
    burst.push_back(vaporize(h, 1.5));
  }
  expectHits(damageRowsOf(*m.panel(PanelKind::burst)), burst, "xiangling burst");
  ASSERT_EQ(tilesOf(*m.panel(PanelKind::burst)).size(), 1u);
}

// ---- The shipped catalogue ------------------------------------------------------------------

class GroupADefaultBuildTest : public ShippedCatalogueTest {};

// Goes through each character id in this file on the default build. Every panel except reactions
// must have rows, pass expectFiniteRows and hold at least one positive value.
TEST_F(GroupADefaultBuildTest, EveryCharacterShowsFiniteLines) {
  const char* ids[] = {"10000052", "10000046", "10000057", "10000051", "10000026",
                       "10000030", "10000058", "10000003", "10000066", "10000023"};
  for (const char* id : ids) {
    selectCharacter(id);
    const SkillDamageModel m = buildSkillDamageModel();
    for (const PanelModel& p : m.panels) {
      if (p.kind == PanelKind::reactions) continue;
      const std::vector<DamageRow> rows = damageRowsOf(p);
      ASSERT_FALSE(rows.empty()) << id << " " << p.title;
      expectFiniteRows(p, id);
      // most starts at 0, so a panel whose values are all zero or negative fails the check below.
      double most = 0.0;
      for (const DamageRow& r : rows) {
        for (double v : r.values) most = std::max(most, v);
      }
      EXPECT_GT(most, 0.0) << id << " " << p.title;
    }
  }
}

}  // namespace
