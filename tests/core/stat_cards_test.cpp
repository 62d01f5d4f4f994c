/*
 * Tests the stat card models, meaning sections, legend rows, bar segments and headlines, that
 * evaluateStatCard and buildStatCards derive from the shared vals() and GlobalState, and also the
 * enemy panel model. Each test either writes Values fields directly or first calls runEngine,
 * which runs computeStatTotals, computeBonuses and applyReactions on plain inputs. It then reads a
 * section by key through a PanelContext made by ctx. The fixture resets the shared state before
 * and after every test, so field writes in one test do not leak into another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/bonuses.h"
#include "calc/enemy_resistance.h"
#include "calc/global_state.h"
#include "calc/reactions.h"
#include "calc/stat_totals.h"
#include "calc/variables.h"
#include "lines/enemy_panel.h"
#include "lines/stat_card.h"
#include "stat_test_support.h"

using namespace talmora;
using namespace talmora::lines;

namespace {

class StatCardsTest : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  // Clears the shared values and global state, then forces the listed set and weapon toggles off
  // and sets the current character to "diy". Every test therefore starts from the same inputs
  // whatever resetValues leaves in those fields.
  static void reset() {
    resetValues();
    GlobalState::instance().reset();
    Values& v = vals();
    v.blizzard2pOn = v.blizzard4pCryoOn = v.blizzard4pFrozenOn = false;
    v.amos1On = v.amos2On = v.khajFullStackOn = false;
    v.currentcharacter = "diy";
  }

  // The weapon is copied into the member weapon_ so the view stored in PanelContext points at
  // storage that outlives this call. A context is only good until the next ctx call, because that
  // call reassigns weapon_.
  PanelContext ctx(Int ref = 1, std::string_view weapon = "", Int statScale = 10) {
    weapon_ = std::string(weapon);
    return PanelContext{vals(), ref, weapon_, 10, {}, {}, {}, &GlobalState::instance(), statScale};
  }

  // The engine's totals, bonuses and reactions on plain inputs with this weapon.
  void runEngine(Int ref = 1, std::string_view weapon = "") {
    // Every resistance is set to 10, and the artifact main and sub sums are copied from
    // GlobalState for each attribute. The engine's results are written into vals(), which the card
    // evaluation later reads.
    StatInputs in = stattest::plainInputs(10000);
    in.refinement = ref;
    in.weaponId = std::string(weapon);
    in.resistance.fill(10);
    const GlobalState& gs = GlobalState::instance();
    for (std::size_t i = 0; i < kArtifactAttrCount; ++i) {
      in.mainSum[i] = gs.getSumMainArtifactAttrValue(static_cast<ArtifactAttr>(i));
      in.subSum[i] = gs.getSumArtifactAttrValue(static_cast<ArtifactAttr>(i));
    }
    computeStatTotals(in, vals());
    computeBonuses(in, vals());
    applyReactions();
  }

  // Returns a default StatSectionModel with an empty key when the card has no section of that key.
  // Tests such as the shield test check for absence through that empty key.
  StatSectionModel section(const StatCard& card, std::string_view key, const PanelContext& c) {
    const StatCardModel m = evaluateStatCard(card, c);
    const StatSectionModel* s = m.section(key);
    return s ? *s : StatSectionModel{};
  }

  std::string weapon_;
};

std::string headline(const StatSectionModel& s) { return s.headline ? s.headline->text() : std::string("<none>"); }

std::vector<std::string> labels(const StatSectionModel& s) {
  std::vector<std::string> out;
  for (const StatLegendModel& r : s.legend) out.push_back(r.label.text());
  return out;
}

TEST_F(StatCardsTest, SegmentWidthsFollowTheirKindAndScale) {
  struct Case {
    BarKind kind;
    double value;
    Int scale;
    double width;
  } cases[] = {
      {BarKind::atkScale, 700, 10, 100}, {BarKind::hpScale, 7500, 10, 100}, {BarKind::percent, 50, 10, 100},
      {BarKind::atkScale, 700, 20, 200}, {BarKind::hpScale, 7500, 20, 200}, {BarKind::percent, 50, 20, 100},
      {BarKind::percent, -10, 10, 0},    {BarKind::atkScale, -700, 10, 0},  {BarKind::percent, NAN, 10, 0},
  };
  // At scale 10, atkScale maps 700 and hpScale maps 7500 to width 100, and both double to 200 at
  // scale 20. percent maps 50 to 100 at either scale. Negative values and NaN give 0 for every
  // kind checked.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(segmentWidth(c.kind, c.value, c.scale), c.width) << c.value;
}

TEST_F(StatCardsTest, ShieldSectionComesWithItsOnlySource) {
  // No shield section exists until a source is switched on.
  EXPECT_EQ(section(basicCard(), "shield", ctx()).key, "");
  vals().geo2On = true;
  runEngine();
  const StatSectionModel s = section(basicCard(), "shield", ctx());
  ASSERT_EQ(s.key, "shield");
  ASSERT_EQ(labels(s), std::vector<std::string>{"2 Geo"});
  EXPECT_EQ(s.legend[0].value, "15");
  ASSERT_EQ(s.segments.size(), 1u);
  // The single 2 Geo row shows "15" and draws width 30, twice its value, the same 2-per-percent
  // ratio that percent bars use at scale 10.
  EXPECT_DOUBLE_EQ(s.segments[0].width, 30);
}

TEST_F(StatCardsTest, KokomiCritRowIsNegativeWithAStripedBar) {
  vals().currentcharacter = "10000054";
  runEngine();
  const StatSectionModel s = section(critCard(), "critRate", ctx());
  const StatLegendModel* row = s.row("10000054");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->value, "-100");
  EXPECT_EQ(row->label.parts.at(0).name, NameOf::character);
  // The negative row gets no segment of its own. Its magnitude is drawn as a striped width of 200
  // instead, and every remaining segment stays at width 0 or more.
  EXPECT_EQ(s.segmentOf(*row), nullptr);
  ASSERT_TRUE(s.stripedWidth.has_value());
  EXPECT_DOUBLE_EQ(*s.stripedWidth, 200);
  for (const StatSegmentModel& seg : s.segments) EXPECT_GE(seg.width, 0);
  // The healing section is always there for this character.
  const StatSectionModel h = section(basicCard(), "healing", ctx());
  ASSERT_NE(h.row("kokomi"), nullptr);
  EXPECT_EQ(h.row("kokomi")->value, "25");
}

TEST_F(StatCardsTest, TimelessDreamAndTeamWeapons) {
  Values& v = vals();
  v.engulfinglightning1On = true;
  v.baseAtk = 1000;
  struct Case {
    double er;
    const char* label;
    double value;
  } cases[] = {{200, "Timeless Dream%(28.0)", 280}, {400, "Timeless Dream%(80.0)", 800}};
  for (const Case& c : cases) {
    // With baseAtk 1000, the row's amount is the label's percentage of it: 28.0% gives 280 and
    // 80.0% gives 800. The label text changes with totalEr, so the row is looked up by the full
    // label.
    v.totalEr = c.er;
    const StatSectionModel s = section(basicCard(), "atk", ctx());
    const StatLegendModel* row = s.row(c.label);
    ASSERT_NE(row, nullptr) << c.label;
    EXPECT_DOUBLE_EQ(row->amount, c.value);
  }
  // An energy recharge below 100 keeps its negative number and draws nothing.
  v.totalEr = 50;
  const StatSectionModel low = section(basicCard(), "atk", ctx());
  const StatLegendModel* neg = low.row("Timeless Dream%(-14.0)");
  ASSERT_NE(neg, nullptr);
  EXPECT_EQ(neg->value, "-140.0");
  // The negative row has a segment, but its width is 0.
  EXPECT_DOUBLE_EQ(low.segmentOf(*neg)->width, 0);

  v.engulfinglightning1On = false;
  v.elegyfortheendbuffOn = true;
  v.elegyfortheendref = 1;
  v.freedomswornref = 5;
  const StatSectionModel s = section(basicCard(), "atk", ctx());
  const StatLegendModel* elegy = s.row("Elegy for the End%(20)");
  ASSERT_NE(elegy, nullptr);
  EXPECT_DOUBLE_EQ(elegy->amount, 200);
  // The Elegy row, whose amount is 200, has no segment of its own. The loop below finds the shared
  // blue segment and expects a value of 400.
  EXPECT_EQ(s.segmentOf(*elegy), nullptr);
  // The shared segment stands right after the three team rows.
  bool found = false;
  for (const StatSegmentModel& seg : s.segments) {
    if (seg.colour == hue(colour::Swatch::blue, 600)) {
      EXPECT_DOUBLE_EQ(seg.value, 400);
      found = true;
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(StatCardsTest, CritHeadlineAndNilouCaps) {
  Values& v = vals();
  v.baseCritRate = 5;
  v.bonusCritRate = 62.34;
  v.totalCritRate = 67.34;
  // Base 5 plus bonus 62.34 gives 67.34, and the headline shows each of the three with one
  // decimal.
  EXPECT_EQ(headline(section(critCard(), "critRate", ctx())), "Critical Rate:5.0% + 62.3% = 67.3%");

  v.currentcharacter = "10000070";
  v.nilouC6On = true;
  struct Case {
    double hp;
    const char* rate;
    const char* dmg;
    double rateWidth, dmgWidth;
  } cases[] = {{40000, "24.0", "48.0", 48, 96}, {60000, "30.0", "60.0", 60, 120}};
  for (const Case& c : cases) {
    v.totalHp = c.hp;
    const StatSectionModel rate = section(critCard(), "critRate", ctx());
    const StatSectionModel dmg = section(critCard(), "critDamage", ctx());
    const StatLegendModel* r = rate.row("Nilou(Constellation6)");
    const StatLegendModel* d = dmg.row("Nilou(Constellation6)");
    ASSERT_TRUE(r && d);
    EXPECT_EQ(r->value, c.rate);
    EXPECT_EQ(d->value, c.dmg);
    // Nilou's widths are twice the shown values: 24.0 gives 48 and 48.0 gives 96 at 40000 HP, then
    // 30.0 gives 60 and 60.0 gives 120 at 60000 HP.
    EXPECT_DOUBLE_EQ(rate.segmentOf(*r)->width, c.rateWidth);
    EXPECT_DOUBLE_EQ(dmg.segmentOf(*d)->width, c.dmgWidth);
  }
}

TEST_F(StatCardsTest, CritSegmentOrderDiffersFromTheLegend) {
  Values& v = vals();
  v.cryo2On = v.hutaoC6On = v.nilouC6On = true;
  v.currentcharacter = "10000070";
  v.totalHp = 10000;
  const StatSectionModel s = section(critCard(), "critRate", ctx(1, "11302"));
  EXPECT_EQ(labels(s), (std::vector<std::string>{"character", "a5", "2 Cryo", "hutao C6", "Harbinger of Dawn",
                                                 "Nilou(Constellation6)"}));
  // Segments by their rows' places: a5 (main) is 6, "2 Cryo" 13, "hutao C6" 14,
  // "Harbinger of Dawn" 15, Nilou 17.
  std::vector<int> keys;
  for (const StatSegmentModel& seg : s.segments) keys.push_back(seg.key);
  // 14 ("hutao C6") comes last here, although its row is fourth in the legend. The segment order
  // therefore cannot be rebuilt by walking the legend.
  EXPECT_EQ(keys, (std::vector<int>{0, 6, 13, 15, 17, 14}));
}

TEST_F(StatCardsTest, RapidFiringAlone) {
  vals().rustOn = true;
  runEngine();
  const StatSectionModel normal = section(damageBonusCard(), "normal", ctx());
  EXPECT_EQ(headline(normal), "Normal Attack Damage:40.0%");
  ASSERT_EQ(normal.segments.size(), 1u);
  // 40.0% draws width 80 at the 2-per-percent ratio of scale 10.
  EXPECT_DOUBLE_EQ(normal.segments[0].width, 80);
  const StatSectionModel charged = section(damageBonusCard(), "charged", ctx());
  EXPECT_EQ(headline(charged), "Charged Attack Damage:-10.0%");
  ASSERT_EQ(labels(charged), std::vector<std::string>{"Rapid Firing"});
  EXPECT_EQ(charged.legend[0].value, "-10");
  EXPECT_TRUE(charged.segments.empty());
  // The negative -10 row draws no segment. The section instead carries gapAfter 20, twice its
  // magnitude, which is the same ratio the bars use.
  EXPECT_DOUBLE_EQ(charged.gapAfter, 20);
  // Sections whose lines wait for a total build none.
  const StatSectionModel pyro = section(damageBonusCard(), "pyro", ctx());
  // Here pyro has no total and builds no lines and no headline, while hydro builds its lines in
  // the same state.
  EXPECT_FALSE(pyro.linesBuilt);
  EXPECT_FALSE(pyro.headline.has_value());
  EXPECT_TRUE(section(damageBonusCard(), "hydro", ctx()).linesBuilt);
}

TEST_F(StatCardsTest, MasteryShares) {
  Values& v = vals();
  v.totalEm = 100;
  runEngine();
  // Set again after runEngine, which writes its totals into vals(). The EM factors and
  // vaporizeBonus are then derived from exactly 100. Vaporize and melt should read 18.5, aggravate
  // and spread 38.5, and bloom, swirl and burning 76.2.
  v.totalEm = 100;
  v.amplifyingEmBonus = amplifyingEmFactor(100);
  v.quickenEmBonus = quickenEmFactor(100);
  v.transformativeEmBonus = transformativeEmFactor(100);
  v.vaporizeBonus = 100 + v.amplifyingEmBonus * 100;
  const StatCardModel m = evaluateStatCard(reactionCard(), ctx());
  const struct {
    const char* key;
    const char* value;
  } cases[] = {{"vaporize", "18.5"}, {"melt", "18.5"},  {"aggravate", "38.5"}, {"spread", "38.5"},
               {"bloom", "76.2"},    {"swirl", "76.2"}, {"burning", "76.2"}};
  for (const auto& c : cases) {
    const StatSectionModel* s = m.section(c.key);
    ASSERT_TRUE(s && s->row("EM")) << c.key;
    EXPECT_EQ(s->row("EM")->value, c.value) << c.key;
  }
  EXPECT_EQ(headline(*m.section("vaporize")), "Vaporize Damage Plus:18.5%");
}

TEST_F(StatCardsTest, BaizhuHpRows) {
  Values& v = vals();
  v.currentcharacter = "10000082";
  v.allthingsareoftheearthOn = true;
  struct Case {
    double hp;
    const char* quicken;
    double quickenWidth;
    const char* bloom;
    double bloomWidth;
  } cases[] = {{30000, "24.00", 9.6, "60.00", 24}, {50000, "40.00", 16, "100.00", 40}};
  for (const Case& c : cases) {
    v.totalHp = c.hp;
    const StatCardModel m = evaluateStatCard(reactionCard(), ctx());
    const StatSectionModel* aggravate = m.section("aggravate");
    const StatSectionModel* bloom = m.section("bloom");
    const StatLegendModel* a = aggravate->row("All Things Are of the Earth");
    const StatLegendModel* b = bloom->row("All Things Are of the Earth");
    ASSERT_TRUE(a && b);
    // The values grow with HP and keep two decimals: 30000 gives 24.00 and 60.00, and 50000 gives
    // 40.00 and 100.00. Widths are 0.4 of each value (9.6, 24, 16, 40), so they are compared with
    // a tolerance.
    EXPECT_EQ(a->value, c.quicken);
    EXPECT_EQ(b->value, c.bloom);
    EXPECT_NEAR(aggravate->segmentOf(*a)->width, c.quickenWidth, 1e-9);
    EXPECT_NEAR(bloom->segmentOf(*b)->width, c.bloomWidth, 1e-9);
  }
}

TEST_F(StatCardsTest, NumberKindsOfElementRows) {
  Values& v = vals();
  v.witch2pOn = true;
  v.pyroDmgBonus = 1;  // the pyro lines need a total
  const struct {
    bool four;
    Int stack;
    const char* text;
  } witch[] = {{false, 0, "15"}, {true, 0, "15.0"}, {true, 2, "30.0"}};
  for (const auto& c : witch) {
    v.witch4pOn = c.four;
    v.witch4pStack = c.stack;
    const StatSectionModel s = section(damageBonusCard(), "pyro", ctx());
    ASSERT_NE(s.row("witch2"), nullptr);
    // The number kind depends on the four-piece toggle. The two-piece alone shows "15", with the
    // four-piece at stack 0 it shows "15.0", and at stack 2 it shows "30.0".
    EXPECT_EQ(s.row("witch2")->value, c.text);
  }

  v.faruzanqOn = true;
  const struct {
    Int level;
    const char* text;
  } faruzan[] = {{1, "18"}, {2, "19.4"}, {12, "36"}};
  for (const auto& c : faruzan) {
    v.faruzanqlv = c.level;
    // Whole results drop their decimals, as with "18" at level 1 and "36" at level 12, while level
    // 2 shows "19.4".
    EXPECT_EQ(section(damageBonusCard(), "anemo", ctx()).row("Faruzan(burst)")->value, c.text);
  }

  v.currentcharacter = "10000087";
  v.neuvilletteDisciplineOn = true;
  v.neuvilletteOver30HpStack = 3;
  // 3 x 0.6 is a hair below 1.8: shown as the decimal it stands for.
  EXPECT_EQ(section(damageBonusCard(), "hydro", ctx()).row("Discipline of the Supreme Arbitration")->value, "1.8");

  v.kazuhatOn = true;
  v.kazuhaem = 800;
  const StatCardModel m = evaluateStatCard(damageBonusCard(), ctx());
  // With Kazuha at 800 EM, the row appears only in the pyro, hydro, cryo and electro sections, and
  // each shows "32.0". The other four elements must have no such row.
  for (const char* k : {"physical", "pyro", "hydro", "cryo", "electro", "anemo", "geo", "dendro"}) {
    const StatLegendModel* row = m.section(k)->row("Kazuha(talent)");
    const bool expected = std::string(k) == "pyro" || std::string(k) == "hydro" || std::string(k) == "cryo" ||
                          std::string(k) == "electro";
    EXPECT_EQ(row != nullptr, expected) << k;
    if (row) {
      EXPECT_EQ(row->value, "32.0");
    }
  }
}

TEST_F(StatCardsTest, GorouOutsideItsTableShowsWhatTheEngineAdded) {
  Values& v = vals();
  v.goroue1On = true;
  // Levels 0 and -3 are among those tried. For each level the row's amount must equal the bonusDef
  // that runEngine produced.
  for (Int level : {1, 15, 40, 0, -3}) {
    v.gorouelv = level;
    runEngine();
    const StatSectionModel s = section(basicCard(), "def", ctx());
    const StatLegendModel* row = s.row("Gorou(skill:1 geo)");
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->amount, v.bonusDef) << level;
  }
}

TEST_F(StatCardsTest, MissingCatalogueRecordsReadZero) {
  GlobalState::instance().setCurrentCharacter("no such id");
  vals().currentcharacter = "no such id";
  std::vector<StatCardModel> cards;
  // An unknown character and weapon "99999" must not throw. All four cards are still built, and
  // the level and weapon rows read "0".
  EXPECT_NO_THROW(cards = buildStatCards(ctx(1, "99999")));
  ASSERT_EQ(cards.size(), 4u);
  const StatSectionModel* atk = cards[0].section("atk");
  ASSERT_NE(atk, nullptr);
  EXPECT_EQ(atk->row("level")->value, "0");
  EXPECT_EQ(atk->row("weapon")->value, "0");
}

// A card built alone, as one below the view is, is the same card the whole set holds.
TEST_F(StatCardsTest, CardBuiltAloneMatchesTheSet) {
  runEngine();
  const std::vector<StatCardModel> all = buildStatCards();
  ASSERT_EQ(all.size(), kStatCardCount);
  for (std::size_t i = 0; i < kStatCardCount; ++i) {
    // buildStatCard(i) is compared with the i-th card of the full set by card key, section keys,
    // legend size and each row's shown value.
    const StatCardModel one = buildStatCard(i);
    EXPECT_EQ(one.key, all[i].key);
    ASSERT_EQ(one.sections.size(), all[i].sections.size()) << one.key;
    for (std::size_t s = 0; s < one.sections.size(); ++s) {
      const StatSectionModel &a = one.sections[s], &b = all[i].sections[s];
      EXPECT_EQ(a.key, b.key);
      ASSERT_EQ(a.legend.size(), b.legend.size()) << a.key;
      for (std::size_t r = 0; r < a.legend.size(); ++r) EXPECT_EQ(a.legend[r].value, b.legend[r].value) << a.key;
    }
  }
}

// Each source alone: the rows of its section add up to the engine's total.
TEST_F(StatCardsTest, SectionsAddUpToTheEngine) {
  struct Case {
    const char* name;
    std::function<void(Values&)> set;
    std::string weapon;
    const StatCard& (*card)();
    const char* section;
    double Values::*total;
    double offset;  // what the total holds besides the rows (a base)
  };
  const std::vector<Case> cases = {
      {"skyward blade", [](Values& v) { v.skywardblade1On = true; }, "", critCard, "critRate", &Values::bonusCritRate,
       0},
      {"harbinger", [](Values&) {}, "11302", critCard, "critRate", &Values::bonusCritRate, 0},
      {"kokomi", [](Values& v) { v.currentcharacter = "10000054"; }, "", critCard, "critRate", &Values::bonusCritRate,
       0},
      {"marechaussee",
       [](Values& v) {
         v.marechaussee4pOn = true;
         v.marechaussee4pStack = 2;
       },
       "", critCard, "critRate", &Values::bonusCritRate, 0},
      {"gorou c6", [](Values& v) { v.gorouc6On = v.goroue1On = v.goroue3On = true; }, "", critCard, "critDamage",
       &Values::bonusCritDmg, 0},
      {"lyney",
       [](Values& v) {
         v.currentcharacter = "10000084";
         v.lyneyC2On = true;
         v.lyneyC2Stack = 3;
       },
       "", critCard, "critDamage", &Values::bonusCritDmg, 0},
      {"amos",
       [](Values& v) {
         v.amos1On = v.amos2On = true;
         v.amosStack = 3;
       },
       "", damageBonusCard, "normal", &Values::normalAtkDmgBonus, 0},
      {"rust", [](Values& v) { v.rustOn = true; }, "", damageBonusCard, "charged", &Values::chargedAtkDmgBonus, 0},
      {"tulaytullah", [](Values& v) { v.tulaytullahStack = 10; }, "14512", damageBonusCard, "normal",
       &Values::normalAtkDmgBonus, 0},
      {"eternal flow", [](Values& v) { v.weapon14514Stack = 3; }, "14514", damageBonusCard, "charged",
       &Values::chargedAtkDmgBonus, 0},
      {"party of one element", [](Values& v) { v.atfdSameElementCount = 1; }, "14511", damageBonusCard, "all",
       &Values::allDmgBonus, 0},
      {"freedom plunge",
       [](Values& v) {
         v.freedomswornbuffOn = true;
         v.freedomswornref = 3;
       },
       "", damageBonusCard, "plunge", &Values::plungeDmgBonus, 0},
      {"golden", [](Values& v) { v.golden2pOn = v.golden4pOn = true; }, "", damageBonusCard, "skill",
       &Values::skillDmgBonus, 0},
      {"emblem", [](Values& v) { v.tsuba4pOn = true; }, "", damageBonusCard, "burst", &Values::burstDmgBonus, 0},
      {"raiden skill",
       [](Values& v) {
         v.currentcharacter = "10000037";
         v.raideneOn = true;
         v.raidenelv = 10;
       },
       "", damageBonusCard, "burst", &Values::burstDmgBonus, 0},
      {"mona",
       [](Values& v) {
         v.monaqOn = true;
         v.monaqlv = 12;
       },
       "", damageBonusCard, "all", &Values::allDmgBonus, 0},
      {"jadefall", [](Values&) {}, "14505", damageBonusCard, "all", &Values::allDmgBonus, 0},
      {"witch",
       [](Values& v) {
         v.witch2pOn = v.witch4pOn = true;
         v.witch4pStack = 2;
       },
       "", damageBonusCard, "pyro", &Values::pyroDmgBonus, 0},
      {"faruzan",
       [](Values& v) {
         v.faruzanqOn = true;
         v.faruzanqlv = 2;
       },
       "", damageBonusCard, "anemo", &Values::anemoDmgBonus, 0},
      {"discipline",
       [](Values& v) {
         v.currentcharacter = "10000087";
         v.neuvilletteDisciplineOn = true;
         v.neuvilletteOver30HpStack = 3;
       },
       "", damageBonusCard, "hydro", &Values::hydroDmgBonus, 0},
      {"pale",
       [](Values& v) {
         v.pale2pOn = v.pale4pOn = true;
         v.pale4pStack = 2;
       },
       "", damageBonusCard, "physical", &Values::physicalDmgBonus, 0},
      {"husk",
       [](Values& v) {
         v.husk4pOn = true;
         v.husk4pStack = 4;
       },
       "", damageBonusCard, "geo", &Values::geoDmgBonus, 0},
      {"deepwood", [](Values& v) { v.deepwood2pOn = true; }, "", damageBonusCard, "dendro", &Values::dendroDmgBonus, 0},
      {"kazuha",
       [](Values& v) {
         v.kazuhatOn = true;
         v.kazuhaem = 800;
       },
       "", damageBonusCard, "cryo", &Values::cryoDmgBonus, 0},
      {"witch melt", [](Values& v) { v.witch4pOn = true; }, "", reactionCard, "melt", &Values::meltBonus, 100},
      {"thunderbird", [](Values& v) { v.thunderbird4pOn = true; }, "", reactionCard, "hyperbloom",
       &Values::hyperbloomBonus, 100},
      {"flower",
       [](Values& v) {
         v.flower4pOn = true;
         v.flower4pStack = 2;
       },
       "", reactionCard, "bloom", &Values::bloomBonus, 100},
      {"baizhu team",
       [](Values& v) {
         v.allthingsareoftheearthOn = true;
         v.baizhuhp = 30000;
       },
       "", reactionCard, "burning", &Values::burningBonus, 100},
  };
  for (const Case& c : cases) {
    // Each case resets first, because all cases share the one fixture and a toggle from an earlier
    // case would otherwise add rows to a later sum.
    reset();
    c.set(vals());
    runEngine(1, c.weapon);
    const StatSectionModel s = section(c.card(), c.section, ctx(1, c.weapon));
    double sum = 0;
    for (const StatLegendModel& row : s.legend) {
      // The crit card's "character" row is the base, and the compared totals are bonus fields, so
      // that row is left out of the sum.
      if (row.label.text() == "character" && c.card == critCard) continue;  // the base
      sum += row.amount;
    }
    // Reaction totals are compared with an offset of 100, matching vaporizeBonus = 100 + ... in
    // the mastery test. The rows add up only the part above that.
    EXPECT_NEAR(sum, vals().*c.total - c.offset, 1e-9) << c.name;
    // This keeps an empty section from passing against a zero total.
    EXPECT_FALSE(s.legend.empty()) << c.name;
  }
}

}  // namespace

namespace {

TEST_F(StatCardsTest, EnemyPanel) {
  GlobalState& gs = GlobalState::instance();
  const auto& items = enemyTypeItems();
  // The list has a fixed count and is checked by its first and last names.
  ASSERT_EQ(items.size(), 186u);
  EXPECT_EQ(items.front().name, "Hilichurl");
  EXPECT_EQ(items.back().name, "Tainted Water-Spouting Phantasm");

  gs.setEnemyType(5);
  // The resistance is recomputed after the type change and before the model is built. Type 5 shows
  // as selected index 4, with fire at 999 and every other element at 10.
  calResistance();
  EnemyPanelModel m = buildEnemyPanelModel(gs, vals());
  EXPECT_EQ(m.selected, 4);
  for (const ResistanceCell& c : m.resistances)
    EXPECT_EQ(c.value, c.element == ElementType::fire ? 999 : 10) << c.label;

  // Own reduction 100 and one effect of 30: the text shows 130, the slider 100.
  gs.setEnemyDefence(100);
  vals().totalEnemyDefenceDebuff = 130;
  m = buildEnemyPanelModel(gs, vals());
  EXPECT_EQ(m.defenceTotal, 130);
  EXPECT_EQ(m.defenceSlider, 100);

  // Values outside the sliders' ranges: shown as stored, sliders at their ends.
  gs.setEnemyLevel(150);
  gs.setEnemyDefence(-20);
  gs.setEnemyType(999);
  m = buildEnemyPanelModel(gs, vals());
  EXPECT_EQ(m.level, 150);
  EXPECT_EQ(m.levelSlider, 100);
  EXPECT_EQ(m.defence, -20);
  EXPECT_EQ(m.defenceSlider, 0);
  // An enemy type with no entry in the list leaves nothing selected, which is reported as -1.
  EXPECT_EQ(m.selected, -1);

  // Slider values are truncated, not rounded: 55.9 gives 55 and 0.4 gives 0.
  EXPECT_EQ(sliderValueToInt(55.9), 55);
  EXPECT_EQ(sliderValueToInt(0.4), 0);
}

}  // namespace
