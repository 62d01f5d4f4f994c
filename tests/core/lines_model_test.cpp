/*
 * Checks how line definitions turn into label texts, typed numbers, damage rows and per-character
 * panels by comparing each result with the damage formula, reached through the test helpers
 * formula() and calcDMG. Most tests use the LinesTest fixture, which applies setBuild to its
 * values; ctx() wraps those values with a refinement, weapon id and bar scale. Tests change fields
 * through vals() or the GlobalState singleton before they evaluate, so each setting must come
 * before the evaluateDamage or model call that should see it. The last test runs outside the
 * fixture on default-built Values and checks that integer arithmetic saturates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "lines/line_eval.h"
#include "lines/line_table.h"
#include "lines/skill_damage.h"
#include "lines/tables.h"
#include "lines_test_support.h"

using namespace talmora;
using namespace talmora::lines;
using namespace talmora::colour;
using namespace talmora::linestest;

namespace {

using talmora::colour::Swatch;

// A build whose numbers make every formula term count.
void setBuild(Values& v) {
  // Shared settings go first, so the assignments below win for any field that both set.
  setSharedBuild(v);
  v.cryoDmgBonus = 46.6;
  v.pyroDmgBonus = 20.0;
  setAllResMultipliers(v, 0.9);
  // Six ratios feed the 1-Hit to 6-Hit lines in order; 45.5 appears twice, so the 3-Hit and 4-Hit
  // rows carry the same ratio.
  setHitRatios(v, {31.7, 35.6, 45.5, 45.5, 48.3, 57.7});
  v.chargedRatio = 55.1;
  v.ganyuChargedAimShootRatio = 124.0;
  v.ganyuFrostflakeArrowRatio = 128.0;
  v.ganyuFrostflakeArrowBloomRatio = 217.6;
  // This 24.0 shows up as the one extra term on both Frostflake Bloom rows in
  // GanyuPanelsLineByLine.
  v.amosExtraChargedDmgBonus = 24.0;
  v.ganyuTrailOfTheQilinRatio = 148.0;
  // The skill panel's value bar prints this as "(25000.0)" with a width of 50.0.
  v.ganyuTrailOfTheQilinHp = 25000.0;
  v.ganyuCelestialShowerRatio = 70.27;
  v.yoimiyaChargedAimShootRatio = 124.0;
  v.yoimiyaKindlingArrowRatio = 16.4;
  v.yoimiyaTeikaFireDanceRatio = 151.0;
  v.yoimiyaRyukinSaxifrageRatio = 127.2;
  v.yoimiyaAurousBlazeRatio = 122.0;
  v.ayakaHyoukaRatio = 239.0;
  v.ayakaSoumetsuCuttingRatio = 112.0;
  v.ayakaSoumetsuBloomRatio = 168.0;
}

// The build function is passed as a template argument, so every LinesTest starts from the values
// setBuild writes.
class LinesTest : public LinesTestBase<setBuild> {
protected:
  // Defaults are refinement 1, weapon "15502" and bar scale 10. The DamageRowTextsAndBarWidths
  // cases show a width equal to value × scale / 500, e.g. 12.0 × 10 / 500 = 0.24.
  PanelContext ctx(Int ref = 1, std::string_view weapon = "15502", Int scale = 10) const {
    return PanelContext{vals(), ref, weapon, scale};
  }
};

// ---- Number texts and labels --------------------------------------------------------

TEST_F(LinesTest, LabelCodesPrintTheirNumberForms) {
  // The field first is the number handed to an R() code. Cases whose label has no R() code pass an
  // empty Ex.
  struct Case {
    const char* what;
    Label label;
    Ex first;
    const char* expected;
  };
  // Worked forms: R() shows a real with one decimal and an integer with none. Rx(2) adds " ×2". f0
  // rounds 12.6 to 13. s2 keeps one to two decimals, so 12.3449 becomes 12.34 and 12 becomes 12.0.
  // Req evaluates its own expression: with refinement 1, 5 × 1 + 15 gives 20, and 30 / 4 gives the
  // real 7.5. choose shows its second text while ganyuHarmonyOn is off, and an absent number
  // prints nothing.
  const std::vector<Case> cases = {
      {"(R) whole real", key("A") + R(), 100.0, "A:(100.0%)"},
      {"(R) plain real", key("A") + R(), 50.4, "A:(50.4%)"},
      {"(R) integer", key("A") + R(), 40, "A:(40%)"},
      {"(R x2)", key("A") + Rx(2), 45.5, "A:(45.5% \u00d72)"},
      {"(R x3)", key("A") + Rx(3), 16.4, "A:(16.4% \u00d73)"},
      {"~1", key("A") + R(f1), 12.0, "A:(12.0%)"},
      {"~0", key("A") + R(f0), 12.6, "A:(13%)"},
      {"~2", key("A") + R(f2), 12.3, "A:(12.30%)"},
      {"~2s short", key("A") + R(s2), 12.3, "A:(12.3%)"},
      {"~2s whole", key("A") + R(s2), 12.0, "A:(12.0%)"},
      {"~2s rounds", key("A") + R(s2), 12.3449, "A:(12.34%)"},
      {"~2s integer", key("A") + R(s2), 12, "A:(12.0%)"},
      {"R= expression", key("A") + Req(5 * weaponRef() + 15), {}, "A:(20%)"},
      {"R= real division", key("A") + Req(Ex(30) / 4), {}, "A:(7.5%)"},
      {"colon", key("Frostflake Arrow All") + ":", {}, "Frostflake Arrow All:"},
      {"two keys", key("Skyward Atlas") + key("Physical DMG") + Req(160), {}, "Skyward AtlasPhysical DMG:(160%)"},
      {"choice on", key("A") + choose(V(ganyuHarmonyOn), ":(60% \u00d74)", ":(35% \u00d74)"), {}, "A:(35% \u00d74)"},
      {"absent number", key("A") + ":(" + num(absent()) + ")", {}, "A:()"},
  };
  for (const Case& c : cases) {
    // The first value is evaluated in the same context as the label, so V() and weaponRef() read
    // the fixture's values.
    const LabelText t = evalLabel(c.label, ctx(), c.first.eval(ctx()));
    EXPECT_EQ(t.text(), c.expected) << c.what;
  }
}

TEST_F(LinesTest, VariantLabelShowsFactorTimesBonusWithOneDecimal) {
  // 123.456 × 1.5 = 185.184, which shows as 185.2; 100 × 1.5 gives exactly 150.0, still with one
  // decimal.
  vals().meltBonus = 123.456;
  EXPECT_EQ(evalLabel(meltLabel(1.5), ctx()).text(), "Melt:(185.2%)");
  vals().meltBonus = 100.0;
  EXPECT_EQ(evalLabel(meltLabel(1.5), ctx()).text(), "Melt:(150.0%)");
  vals().vaporizeBonus = 100.0;
  EXPECT_EQ(evalLabel(vaporizeLabel(2), ctx()).text(), "Vaporize:(200.0%)");
}

TEST_F(LinesTest, OnlyKeysAreTranslated) {
  // The key and tr parts are flagged for translation, while the literal text and number parts are
  // not.
  const Label label = key("Teika Fire Dance") + "/" + tr("per loop") + ":(" + num(12.5) + "%HP)";
  const LabelText t = evalLabel(label, ctx());
  // The cast to unsigned char keeps std::toupper defined for chars with the high bit set.
  const auto upper = [](std::string_view k) {
    std::string s(k);
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
  };
  // text() with a function passes the flagged parts through it, so both the key and the tr text
  // come out upper-case.
  EXPECT_EQ(t.text(upper), "TEIKA FIRE DANCE/PER LOOP:(12.5%HP)");
  // Exactly four parts are expected, so the literal and number pieces after the tr part form a
  // single part.
  ASSERT_EQ(t.parts.size(), 4u);
  EXPECT_TRUE(t.parts[0].translate);
  EXPECT_FALSE(t.parts[1].translate);
}

TEST_F(LinesTest, NumbersKeepTheirKindThroughArithmetic) {
  struct Case {
    const char* what;
    Ex e;
    const char* text;
  };
  // A stack of 3 makes each case below easy to trace: 4 × 3 = 12, 3 + 0.5 = 3.5, and 3 / 3 = 1.0.
  vals().yoimiyaTricksStack = 3;
  // Integer × integer stays integer, any real operand makes the result real, and / always gives a
  // real. An off onlyIf yields an absent value that prints as empty and stays absent through +.
  // real() turns integer 0 into "0.0".
  const std::vector<Case> cases = {
      {"int * int", 4 * V(yoimiyaTricksStack), "12"},
      {"int + real", V(yoimiyaTricksStack) + 0.5, "3.5"},
      {"int / int is real", V(yoimiyaTricksStack) / 3, "1.0"},
      {"when picks else", when(V(ganyuHarmonyOn), 25, 0), "0"},
      {"when picks then", when(V(yoimiyaTricksStack) > 2, 25, 0), "25"},
      {"onlyIf off is absent", onlyIf(V(ganyuHarmonyOn), 150), ""},
      {"absent propagates", onlyIf(V(ganyuHarmonyOn), 150) + 1, ""},
      {"real() of an integer", real(when(V(ganyuHarmonyOn), 1, 0)), "0.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(numText(c.e.eval(ctx()), plain), c.text) << c.what;
}

// ---- Damage rows -----------------------------------------------------------------------

TEST_F(LinesTest, DamageRowTextsAndBarWidths) {
  // A flat term gives a known value through the formula's multipliers; T lines give it
  // directly.
  struct Case {
    double value;
    Int scale;
    const char* text;
    double width;
  };
  // Widths follow value × scale / 500: 12.34 × 10 / 500 = 0.2468, 1000 × 20 / 500 = 40. Texts have
  // one decimal, so 12.34 prints 12.3 and 12.25 also prints 12.3.
  const Case cases[] = {
      {12.0, 10, "12.0", 0.24},     {12.34, 10, "12.3", 0.2468}, {1000.0, 10, "1000.0", 20.0},
      {1000.0, 20, "1000.0", 40.0}, {0.0, 10, "0.0", 0.0},       {12.25, 10, "12.3", 0.245},
  };
  for (const Case& c : cases) {
    // T takes its three values directly, one per column. That lets a known value test the text and
    // width rules without the formula.
    const DamageRow row = evaluateDamage(T(key("x"), c.value, c.value, c.value), ctx(1, "", c.scale));
    EXPECT_EQ(row.texts[0], c.text) << c.value;
    EXPECT_DOUBLE_EQ(row.widths[2], c.width) << c.value << " at " << c.scale;
    // A T row shows grey 500 in the first column and grey 900 in the third.
    EXPECT_EQ(row.colours[0], (Colour{Swatch::grey, 500}));
    EXPECT_EQ(row.colours[2], (Colour{Swatch::grey, 900}));
  }
}

TEST_F(LinesTest, CalculatedLineMatchesTheFormulaTimesItsFactor) {
  // atk() and hp() terms reach the formula as "allatk" and "allHP" items, and meltFactor(1.5)
  // scales the result by 1.5.
  const Line line = B(key("x") + R(), {atk(V(ganyuChargedAimShootRatio)), hp(1.39)}, {V(amosExtraChargedDmgBonus)},
                      Element::cryo, AttackKind::charged, meltFactor(1.5));
  const DamageRow row = evaluateDamage(line, ctx());
  const Triplet d = formula({{124.0, "allatk"}, {1.39, "allHP"}}, {24.0}, "cryo", "charged", 1.5);
  EXPECT_DOUBLE_EQ(row.values[0], d[0]);
  EXPECT_DOUBLE_EQ(row.values[1], d[1]);
  EXPECT_DOUBLE_EQ(row.values[2], d[2]);
  EXPECT_GT(row.values[0], 0.0);
  // R() here prints the first term's ratio, 124.0.
  EXPECT_EQ(row.label.text(), "x:(124.0%)");
  // A cryo line colours its middle column light blue 700.
  EXPECT_EQ(row.colours[1], (Colour{Swatch::lightBlue, 700}));
}

TEST_F(LinesTest, OverridesReachTheFormula) {
  // 95 + 15 would pass 100, so with CR(15) the effective rate is held at 100. Expectation then
  // equals crit.
  vals().totalCritRate = 95.0;
  const Line plainLine = B(key("x"), {atk(100)}, {}, Element::geo, AttackKind::skill);
  const DamageRow base = evaluateDamage(plainLine, ctx());
  // Columns are ordered non-crit, expectation, crit, matching the "nc", "exp" and "c" keys used in
  // the next test.
  const DamageRow cr = evaluateDamage(plainLine.CR(15), ctx());
  const DamageRow cd = evaluateDamage(plainLine.CD(70), ctx());
  const DamageRow def = evaluateDamage(plainLine.ignoreDef(60), ctx());
  // CR raises the expectation only, up to a total rate of 100.
  EXPECT_DOUBLE_EQ(cr.values[0], base.values[0]);
  EXPECT_DOUBLE_EQ(cr.values[2], base.values[2]);
  EXPECT_DOUBLE_EQ(cr.values[1], cr.values[2]);
  // CD raises expectation and crit, not non-crit.
  EXPECT_DOUBLE_EQ(cd.values[0], base.values[0]);
  EXPECT_GT(cd.values[1], base.values[1]);
  EXPECT_GT(cd.values[2], base.values[2]);
  // Ignoring DEF raises all three.
  EXPECT_GT(def.values[0], base.values[0]);
  // Every option but ignoreDef is zero or false, so the direct calcDMG call differs from the plain
  // line only by ignoring 60% of DEF.
  const DamageOptions opts{
      .alonebonusCD = 0.0, .alonebonusCR = 0.0, .bonusstring = {}, .ignoreDef = 60.0, .ignorereaction = false};
  EXPECT_DOUBLE_EQ(def.values[0], calcDMG(std::vector<BaseSectionItem>{{100.0, "allatk"}}, std::vector<double>{},
                                          Element::geo, AttackKind::skill, DamageMode::nonCrit, opts));
}

TEST_F(LinesTest, SummedLineAddsRowsAndPassesTheReactionFlag) {
  // A flat 500 spread bonus for dendro lets the test see which rows take it.
  vals().spreadFlatDmg = 500.0;
  // In each row(), a true third argument makes that row skip the reaction flat, and the fourth
  // argument is its count. The third row's absent atk term is dropped, leaving only its extra 10.
  const Line sum =
      L(key("s") + ":", {row({atk(100)}, {}, false, 1), row({atk(100)}, {}, true, 2), row({atk(absent())}, {10})},
        Element::dendro, AttackKind::normal);
  const DamageRow r = evaluateDamage(sum, ctx());
  const std::vector<BaseSectionItem> t{{100.0, "allatk"}};
  const std::vector<double> none;
  DamageOptions ignore;
  ignore.ignorereaction = true;
  for (std::size_t i = 0; i < 3; ++i) {
    const char* mode = i == 0 ? "nc" : i == 1 ? "exp" : "c";
    const DamageMode m = damageModeFromKey(mode);
    const double withFlat = calcDMG(t, none, Element::dendro, AttackKind::normal, m);
    const double withoutFlat = calcDMG(t, none, Element::dendro, AttackKind::normal, m, ignore);
    const double absentRow =
        calcDMG(std::vector<BaseSectionItem>{}, std::vector<double>{10.0}, Element::dendro, AttackKind::normal, m);
    // The expected total is the first row counted once with the flat, the second counted twice
    // without it, plus the row with only an extra.
    EXPECT_DOUBLE_EQ(r.values[i], withFlat + withoutFlat * 2 + absentRow) << mode;
    // Without this check a zero flat would make the two rows identical, and the test would prove
    // nothing about the flag.
    EXPECT_GT(withFlat, withoutFlat);
  }
}

TEST_F(LinesTest, EmptyZeroAndUnknownElementLines) {
  // An empty summed line, a factor of 0 and Element::none each must give 0 values, "0.0" texts and
  // zero widths in all three columns.
  const DamageRow empty = evaluateDamage(L(key("e"), {}, Element::cryo, AttackKind::normal), ctx());
  const DamageRow zero = evaluateDamage(B(key("z"), {atk(100)}, {}, Element::cryo, AttackKind::normal, 0), ctx());
  const DamageRow unknown = evaluateDamage(B(key("u"), {atk(100)}, {}, Element::none, AttackKind::normal), ctx());
  for (const DamageRow* r : {&empty, &zero, &unknown}) {
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(r->values[i], 0.0);
      EXPECT_EQ(r->texts[i], "0.0");
      EXPECT_EQ(r->widths[i], 0.0);
    }
  }
  EXPECT_EQ(unknown.colours[0].swatch, Swatch::none);
  // Element names with no swatch, like "wind", map to Swatch::none.
  EXPECT_EQ(elementTextSwatch("wind"), Swatch::none);
  EXPECT_EQ(elementTextSwatch("dendro"), Swatch::lightGreen);
}

TEST_F(LinesTest, AbsentTermsAndExtrasCountForNothing) {
  // With ganyuHarmonyOn off, both the em term and the extra 40 are absent, so this line must equal
  // the plain one.
  const Line with = B(key("x"), {atk(100), em(onlyIf(V(ganyuHarmonyOn), 150))}, {onlyIf(V(ganyuHarmonyOn), 40)},
                      Element::electro, AttackKind::normal);
  const Line without = B(key("x"), {atk(100)}, {}, Element::electro, AttackKind::normal);
  EXPECT_EQ(evaluateDamage(with, ctx()).values, evaluateDamage(without, ctx()).values);
  // Turning the flag on brings the EM term and the extra in and raises the value.
  vals().ganyuHarmonyOn = true;
  EXPECT_GT(evaluateDamage(with, ctx()).values[0], evaluateDamage(without, ctx()).values[0]);
}

// ---- Frame -------------------------------------------------------------------------------

TEST_F(LinesTest, PanelsShownPerCharacter) {
  struct Case {
    const char* id;
    std::vector<PanelKind> panels;
  };
  using enum PanelKind;
  // Each id lists its panels in display order. An id with no entry, like 12345678, gets all four
  // panels.
  const Case cases[] = {
      {"10000037", {normal, skill, burst, reactions}}, {"10000086", {normal, burst, reactions}},
      {"10000057", {normal, skill, reactions}},        {"10000026", {normal, skill, reactions}},
      {"10000071", {normal, skill, reactions}},        {"10000073", {normal, skill, reactions}},
      {"12345678", {normal, skill, burst, reactions}},
  };
  for (const Case& c : cases) {
    const SkillDamageModel m = model(c.id);
    std::vector<PanelKind> kinds;
    for (const PanelModel& p : m.panels) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, c.panels) << c.id;
  }
  const SkillDamageModel m = model("10000037");
  // Panel titles follow the same normal, skill, burst, reactions order.
  EXPECT_EQ(m.panels[0].title, "Normal ATK DMG Panel");
  EXPECT_EQ(m.panels[1].title, "Elemental Skill Panel");
  EXPECT_EQ(m.panels[2].title, "Elemental Burst Panel");
  EXPECT_EQ(m.panels[3].title, "Elemental Reactions Panel");
}

TEST_F(LinesTest, CharacterWithoutLinesGetsOnlyTheFixedGaps) {
  const SkillDamageModel m = model("12345678");
  // In shape strings, G10 is a fixed gap, T a tile, B a value bar and D a lone damage row. With no
  // lines, normal keeps one gap, skill two, burst none, and reactions still has items.
  EXPECT_EQ(shape(m.panel(PanelKind::normal)->items), "G10");
  EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 G10");
  EXPECT_EQ(shape(m.panel(PanelKind::burst)->items), "");
  EXPECT_FALSE(m.panel(PanelKind::reactions)->items.empty());
}

TEST_F(LinesTest, ModelFollowsTheGlobalState) {
  // buildSkillDamageModel reads the character from the values and the weapon, refinement and scale
  // set here on the global state.
  GlobalState& g = GlobalState::instance();
  vals().currentcharacter = "10000037";
  g.setWeaponSelect("12501");
  g.setWeaponRef(5);
  g.setDmgScale(20);
  vals().skywardprideDmgNonCrit = 1000.0;
  const SkillDamageModel m = buildSkillDamageModel();
  const std::vector<DamageRow> rows = damageRowsOf(*m.panel(PanelKind::normal));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().label.text(), "Vacuum Blade:(160%)");
  // Width 40.0 = 1000 × 20 / 500, so the scale of 20 set on the global state reaches the last
  // row's bars.
  EXPECT_DOUBLE_EQ(rows.back().widths[0], 40.0);
}

// ---- ganyu (the default build) --------------------------------------------------------------

TEST_F(LinesTest, GanyuPanelsLineByLine) {
  const SkillDamageModel m = model("10000037");
  struct Expect {
    const char* label;
    std::vector<BaseSectionItem> terms;
    std::vector<double> extras;
    const char* elem;
    const char* kind;
    double factor;
    Colour labelColour;
  };
  // Each Melt row repeats the line above it with factor 1.5 and a red label.
  const std::vector<Expect> normalRows = {
      {"Charged Aim Shoot Damage:(124.0%)", {{124.0, "allatk"}}, {}, "cryo", "charged", 1, black},
      {"Melt:(150.0%)", {{124.0, "allatk"}}, {}, "cryo", "charged", 1.5, red},
      {"1-Hit Damage:(31.7%)", {{31.7, "allatk"}}, {}, "physical", "normal", 1, black},
      {"2-Hit Damage:(35.6%)", {{35.6, "allatk"}}, {}, "physical", "normal", 1, black},
      {"3-Hit Damage:(45.5%)", {{45.5, "allatk"}}, {}, "physical", "normal", 1, black},
      {"4-Hit Damage:(45.5%)", {{45.5, "allatk"}}, {}, "physical", "normal", 1, black},
      {"5-Hit Damage:(48.3%)", {{48.3, "allatk"}}, {}, "physical", "normal", 1, black},
      {"6-Hit Damage:(57.7%)", {{57.7, "allatk"}}, {}, "physical", "normal", 1, black},
      {"Aim Shoot Damage:(43.9%)", {{43.9, "allatk"}}, {}, "physical", "normal", 1, black},
      {"Plunge Damage:(56.8%)", {{56.8, "allatk"}}, {}, "physical", "plunge", 1, black},
      {"Low Plunge Damage:(113.6%)", {{113.6, "allatk"}}, {}, "physical", "plunge", 1, black},
      {"High Plunge Damage:(141.9%)", {{141.9, "allatk"}}, {}, "physical", "plunge", 1, black},
      {"Frostflake Arrow:(128.0%)", {{128.0, "allatk"}}, {}, "cryo", "charged", 1, black},
      {"Melt:(150.0%)", {{128.0, "allatk"}}, {}, "cryo", "charged", 1.5, red},
      {"Frostflake Bloom:(217.6%)", {{217.6, "allatk"}}, {24.0}, "cryo", "charged", 1, black},
      {"Melt:(150.0%)", {{217.6, "allatk"}}, {24.0}, "cryo", "charged", 1.5, red},
  };
  const std::vector<DamageRow> normal = damageRowsOf(*m.panel(PanelKind::normal));
  // The two extra rows are the summed tile's head and its Melt line, which come last.
  ASSERT_EQ(normal.size(), normalRows.size() + 2);  // + the summed tile's two lines
  for (std::size_t i = 0; i < normalRows.size(); ++i) {
    const Expect& e = normalRows[i];
    const Triplet d = formula(e.terms, e.extras, e.elem, e.kind, e.factor);
    EXPECT_EQ(normal[i].label.text(), e.label) << i;
    EXPECT_EQ(normal[i].labelColour, e.labelColour) << i;
    EXPECT_GT(normal[i].values[0], 0.0) << e.label;
    EXPECT_DOUBLE_EQ(normal[i].values[0], d[0]) << e.label;
    EXPECT_DOUBLE_EQ(normal[i].values[1], d[1]) << e.label;
    EXPECT_DOUBLE_EQ(normal[i].values[2], d[2]) << e.label;
    EXPECT_EQ(normal[i].colours[0].swatch, elementTextSwatch(e.elem)) << e.label;
  }
  // "Frostflake Arrow All" is the sum of the heads of tiles 2 and 3, its Melt line the
  // sum of their Melt lines.
  const DamageRow& all = normal[16];
  const DamageRow& allMelt = normal[17];
  EXPECT_EQ(all.label.text(), "Frostflake Arrow All:");
  EXPECT_EQ(allMelt.label.text(), "Melt:(150.0%)");
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(all.values[i], normal[12].values[i] + normal[14].values[i]);
    EXPECT_DOUBLE_EQ(allMelt.values[i], normal[13].values[i] + normal[15].values[i]);
  }
  EXPECT_EQ(shape(m.panel(PanelKind::normal)->items), "T T T T G10");

  // Skill: value line, fixed gap, tile.
  const PanelModel& skill = *m.panel(PanelKind::skill);
  EXPECT_EQ(shape(skill.items), "B G10 T G10");
  const BarRow& hp = std::get<BarRow>(skill.items[0]);
  EXPECT_EQ(hp.label.text(), "Trail of the Qilin HP:(25000.0)");
  // 50.0 here is checked again at scale 20 below and stays the same there.
  EXPECT_DOUBLE_EQ(hp.width, 50.0);
  EXPECT_EQ(hp.colour, grey900);
  const std::vector<DamageRow> skillRows = damageRowsOf(skill);
  ASSERT_EQ(skillRows.size(), 2u);
  EXPECT_EQ(skillRows[0].label.text(), "Trail of the Qilin DMG:(148.0%)");
  // The skill tile's second row is a 1.5-factor variant of the 148% cryo skill line.
  EXPECT_DOUBLE_EQ(skillRows[1].values[2], formula({{148.0, "allatk"}}, {}, "cryo", "skill", 1.5)[2]);

  const std::vector<DamageRow> burst = damageRowsOf(*m.panel(PanelKind::burst));
  ASSERT_EQ(burst.size(), 2u);
  EXPECT_EQ(burst[0].label.text(), "Celestial Shower/per Ice Shard:(70.27%)");
  EXPECT_DOUBLE_EQ(burst[0].values[1], formula({{70.27, "allatk"}}, {}, "cryo", "burst")[1]);

  // The value line's bar does not follow the damage-bar scale; damage bars do.
  const SkillDamageModel doubled = model("10000037", 20);
  EXPECT_DOUBLE_EQ(std::get<BarRow>(doubled.panel(PanelKind::skill)->items[0]).width, 50.0);
  // Doubling the scale from 10 to 20 doubles the damage bar widths.
  EXPECT_DOUBLE_EQ(damageRowsOf(*doubled.panel(PanelKind::burst))[0].widths[0], burst[0].widths[0] * 2);
}

TEST_F(LinesTest, TilesAreClosedAndChildrenFollowedByGaps) {
  const SkillDamageModel m = model("10000037");
  // Ganyu's normal panel holds four tiles, the T T T T in its shape.
  const std::vector<const TileModel*> tiles = tilesOf(*m.panel(PanelKind::normal));
  ASSERT_EQ(tiles.size(), 4u);
  for (const TileModel* t : tiles) {
    EXPECT_FALSE(t->initiallyOpen);
    ASSERT_EQ(t->head.size(), 1u);
    ASSERT_FALSE(t->children.empty());
    // A tile's children always end in a gap, because every child line is followed by one.
    EXPECT_TRUE(std::holds_alternative<GapRow>(t->children.back()));
  }
  // 22 children come from 11 lines, each with its own gap.
  EXPECT_EQ(tiles[0]->children.size(), 22u);  // 11 lines, each with its gap
  EXPECT_NE(tiles[0]->key, tiles[1]->key);
  // Keys stay the same from one build to the next.
  const SkillDamageModel again = model("10000037");
  // The same character gives the same tile key on a fresh build, so tile keys do not depend on
  // build order.
  EXPECT_EQ(tilesOf(*again.panel(PanelKind::normal))[0]->key, tiles[0]->key);
}

// ---- yoimiya and ayaka -------------------------------------------------------------------------

TEST_F(LinesTest, YoimiyaSkillLoopAndLabels) {
  const SkillDamageModel m = model("10000049");
  const std::vector<DamageRow> skill = damageRowsOf(*m.panel(PanelKind::skill));
  // The seven rows are the loop head, its Vaporize line and five hit lines.
  ASSERT_EQ(skill.size(), 7u);
  const DamageRow& head = skill[0];
  const DamageRow& vap = skill[1];
  EXPECT_EQ(head.label.text(), "Teika Fire Dance/per loop:");
  EXPECT_EQ(vap.label.text(), "Vaporize:147Type");
  EXPECT_EQ(vap.labelColour, red900);
  // The label shows the hit ratio times the Teika Fire Dance ratio, with ×2 for hits counted
  // twice.
  EXPECT_EQ(skill[2].label.text(), "1-Hit Damage:(31.7%*151.0% \u00d72)");
  EXPECT_EQ(skill[3].label.text(), "2-Hit Damage:(35.6%*151.0%)");
  // Rows 1, 4 and 7 (hits 1, 3 and 5) get the Vaporize factor 1.5.
  for (std::size_t i = 0; i < 3; ++i) {
    // Factor 1.5 adds half again of hits 1, 3 and 5 (rows 2, 4 and 6) on top of the plain loop.
    const double extra = 0.5 * (skill[2].values[i] + skill[4].values[i] + skill[6].values[i]);
    // A relative tolerance absorbs rounding that comes from summing in a different order.
    EXPECT_NEAR(vap.values[i], head.values[i] + extra, 1e-9 * head.values[i]);
    // The loop total weighs hits 1 and 4 twice, matching the ×2 in their labels.
    EXPECT_DOUBLE_EQ(head.values[i], 2 * skill[2].values[i] + skill[3].values[i] + skill[4].values[i] +
                                         2 * skill[5].values[i] + skill[6].values[i]);
  }
  // 31.7 × 151.0 / 100 = 47.867 is the single atk ratio that the first hit's formula uses.
  EXPECT_DOUBLE_EQ(skill[2].values[0], formula({{31.7 * 151.0 / 100, "allatk"}}, {}, "pyro", "normal")[0]);

  // "Kindling Arrow" stands outside the tile, after a gap.
  const PanelModel& normal = *m.panel(PanelKind::normal);
  // The second D item sits between two gaps, outside the tile.
  EXPECT_EQ(shape(normal.items), "T G10 D G10");
  EXPECT_EQ(std::get<DamageRow>(normal.items[2]).label.text(), "Kindling Arrow:(16.4% \u00d73)");

  const std::vector<DamageRow> burst = damageRowsOf(*m.panel(PanelKind::burst));
  ASSERT_EQ(burst.size(), 6u);
  EXPECT_EQ(burst[1].label.text(), "Vaporize:(150.0%)");
  EXPECT_EQ(burst[2].label.text(), "Melt:(200.0%)");
  // Melt at factor 2.0 doubles the head row exactly.
  EXPECT_DOUBLE_EQ(burst[2].values[0], 2 * burst[0].values[0]);
}

TEST_F(LinesTest, AyakaInfusionRecoloursTheNormalAttackTile) {
  // Both infusion states are checked, so the recolour must follow the flag in each direction.
  for (bool on : {false, true}) {
    vals().ayakaCryoInfusionOn = on;
    const SkillDamageModel m = model("10000002");
    const std::vector<DamageRow> rows = damageRowsOf(*m.panel(PanelKind::normal));
    ASSERT_EQ(rows.size(), 9u);
    for (const DamageRow& r : rows) {
      // With infusion on, every normal-tile row shows light blue, and with it off, grey.
      EXPECT_EQ(r.colours[0].swatch, on ? Swatch::lightBlue : Swatch::grey);
    }
    EXPECT_EQ(rows[0].label.text(), "Charged Attack Damage:(55.1% \u00d73)");
    EXPECT_EQ(rows[3].label.text(), "3-Hit Damage:(45.5% \u00d73)");
  }
  const SkillDamageModel m = model("10000002");
  // Ayaka's burst panel splits into two tiles.
  EXPECT_EQ(tilesOf(*m.panel(PanelKind::burst)).size(), 2u);
  EXPECT_EQ(damageRowsOf(*m.panel(PanelKind::skill))[0].label.text(), "Hyouka:(239.0%)");
}

// ---- the custom character -------------------------------------------------------------------------

TEST_F(LinesTest, CustomCharacterTiles) {
  vals().manualnormalatk = 150.5;
  const SkillDamageModel m = model("diy");
  const PanelModel& normal = *m.panel(PanelKind::normal);
  EXPECT_EQ(shape(normal.items), "G10 T G10 T G10 T");
  // 36 rows are three tiles of 12 lines each.
  EXPECT_EQ(damageRowsOf(normal).size(), 36u);
  EXPECT_EQ(damageRowsOf(*m.panel(PanelKind::skill)).size(), 12u);
  EXPECT_EQ(damageRowsOf(*m.panel(PanelKind::burst)).size(), 12u);

  const std::vector<const TileModel*> tiles = tilesOf(normal);
  const std::vector<std::string> labels = [&] {
    std::vector<std::string> out;
    for (const DamageRow& r : damageRowsOf(normal)) out.push_back(r.label.text());
    return out;
  }();
  // Each element gets its own base line, followed by its reaction variants: cryo Melt 1.5, pyro
  // Vaporize 1.5 and Melt 2.0, hydro Vaporize 2.0.
  const std::vector<std::string> tile1 = {
      "PhysicalNormal Attack Damage:(150.5%)",
      "CryoNormal Attack Damage:(150.5%)",
      "CryoMelt:(150.0%)",
      "PyroNormal Attack Damage:(150.5%)",
      "PyroVaporize:(150.0%)",
      "PyroMelt:(200.0%)",
      "AnemoNormal Attack Damage:(150.5%)",
      "ElectroNormal Attack Damage:(150.5%)",
      "GeoNormal Attack Damage:(150.5%)",
      "HydroNormal Attack Damage:(150.5%)",
      "HydroVaporize:(200.0%)",
      "DendroNormal Attack Damage:(150.5%)",
  };
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 12), tile1);
  EXPECT_EQ(labels[12], "PhysicalCharged Attack Damage:(200.0%)");
  const std::vector<DamageRow> rows = damageRowsOf(normal);
  EXPECT_EQ(rows[10].labelColour, red);
  // Row 10 is the hydro Vaporize line, whose factor of 2 doubles the base.
  EXPECT_DOUBLE_EQ(rows[10].values[0], formula({{150.5, "allatk"}}, {}, "hydro", "normal", 2)[0]);
  // The charged tile reads 200.0% even though this test never sets it.
  EXPECT_DOUBLE_EQ(rows[12].values[0], formula({{200.0, "allatk"}}, {}, "physical", "charged")[0]);
  EXPECT_EQ(tiles[0]->children.size(), 22u);

  // A multiplier of 0 zeroes its tile, variants included.
  vals().manualelementalskill = 0.0;
  const SkillDamageModel zero = model("diy");
  for (const DamageRow& r : damageRowsOf(*zero.panel(PanelKind::skill))) {
    EXPECT_EQ(r.texts, (std::array<std::string, 3>{"0.0", "0.0", "0.0"}));
  }
  EXPECT_EQ(damageRowsOf(*zero.panel(PanelKind::skill))[0].label.text(), "PhysicalElemental Skill Damage:(0.0%)");
}

}  // namespace

TEST(LineExpressions, IntegerArithmeticSaturatesAsTheEngineSums) {
  Values v;
  // Default Values with refinement 1, no weapon and scale 10 are enough, since every case uses
  // literals only.
  const PanelContext ctx{v, 1, "", 10};
  const Int max = INT64_MAX;
  const Int min = INT64_MIN;
  struct Case {
    Ex expr;
    Int expected;
  };
  // Results past INT64_MAX or below INT64_MIN stick at that bound, including max × −2 giving min
  // and −min giving max. In-range results like 40 + 2 and 6 × −7 stay exact.
  const std::vector<Case> cases = {
      {Ex(max) + Ex(1), max}, {Ex(min) + Ex(-1), min}, {Ex(min) - Ex(1), min},  {Ex(max) - Ex(-1), max},
      {Ex(max) * Ex(2), max}, {Ex(min) * Ex(2), min},  {Ex(max) * Ex(-2), min}, {-Ex(min), max},
      {Ex(40) + Ex(2), 42},   {Ex(6) * Ex(-7), -42},
  };
  for (const auto& c : cases) {
    const Num n = c.expr.eval(ctx);
    // Saturation keeps the integer kind instead of turning overflow into a real.
    EXPECT_TRUE(n.isInteger());
    EXPECT_EQ(n.i, c.expected);
  }
}
