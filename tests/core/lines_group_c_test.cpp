// Damage lines of wanderer, baizhu, alhaitham, noelle, dehya, neuvillette, lyney, furina
// and wriothesley, checked on the panel model against the damage formula.

#include <gtest/gtest.h>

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
#include "lines/line_eval.h"
#include "lines/skill_damage.h"
#include "text/number_text.h"
#include "lines_test_support.h"

using namespace talmora;
using namespace talmora::lines;
using namespace talmora::colour;
using namespace talmora::linestest;

namespace {

using talmora::colour::Swatch;

// A build whose numbers make every formula term count.
void setBuild(Values& v) {
  // The shared build is applied first, so each assignment below replaces whatever it set for the
  // same field.
  setSharedBuild(v);
  v.cryoDmgBonus = 46.6;
  v.pyroDmgBonus = 20.0;
  v.anemoDmgBonus = 30.0;
  v.geoDmgBonus = 25.0;
  v.dendroDmgBonus = 28.0;
  setAllResMultipliers(v, 0.9);
  // The tests below use these ratios directly. 31.7, 35.6, 45.5 and 48.3 feed every four-hit loop,
  // and 57.7 is the fifth hit of the Wriothesley loop.
  setHitRatios(v, {31.7, 35.6, 45.5, 48.3, 57.7, 60.1});
  // Four decimals keep two kinds of label apart: a head that rounds to two places ("55.12%") and a
  // line that prints the raw ratio ("55.1234%"). Expected values still use the unrounded ratio.
  v.chargedRatio = 55.1234;
  // These appear as the Noelle and Dehya "Charged Attack Spinning" (50.7) and "Final" (90.5)
  // lines.
  v.chargedCyclicRatio = 50.7;
  v.chargedFinalRatio = 90.5;
  // The thorn ratio appears in the Neuvillette, Lyney and Furina lines; the 4% blade ratio appears
  // in the Furina and Wriothesley lines.
  v.spiritbreathThornRatio = 32.0;
  v.surgingBladeRatio = 4.0;

  // The Fushoudan ratio 133.0 scales the hit ratios, and Toufukai's 126.0 scales chargedRatio.
  // Both stay in their labels as "133.0%1-Hit Damage" and "126.0%Charged Attack Damage".
  v.wandererSongOfTheWindRatio = 95.2;
  v.wandererFushoudanRatio = 133.0;
  v.wandererToufukaiRatio = 126.0;
  v.wandererFiveCeremonialPlaysRatio = 147.2;
  // The healing and shield pairs are a percent of HP plus a flat amount. With totalHp 20000,
  // Universal Diagnosis is 8% × 20000 + 770 = 2370 before any healing bonus.
  v.baizhuUniversalDiagnosisRatio = 79.2;
  v.baizhuUniversalDiagnosisHealingRatio = 8.0;
  v.baizhuUniversalDiagnosisHealingFlat = 770.0;
  v.baizhuSpiritveinRatio = 97.1;
  v.baizhuSeamlessShieldHealingRatio = 5.2;
  v.baizhuSeamlessShieldHealingFlat = 500.5;
  v.baizhuSeamlessShieldAbsorptionRatio = 1.0;
  v.baizhuSeamlessShieldAbsorptionFlat = 1200.0;
  // Each Alhaitham line pairs an ATK ratio with an EM ratio, and the label shows both.
  v.alhaithamFormRushAtkRatio = 193.6;
  v.alhaithamFormRushEmRatio = 154.9;
  v.alhaithamMirrorProjectionAtkRatio = 67.2;
  v.alhaithamMirrorProjectionEmRatio = 134.4;
  v.alhaithamFettersInstanceAtkRatio = 121.6;
  v.alhaithamFettersInstanceEmRatio = 97.3;
  // These lines scale on DEF. With totalDef 1000 and a 10% healing bonus, healing is (200 + 500) ×
  // 1.1 = 770 and absorption is 1600 + 1540 = 3140.
  v.noelleBreastplateRatio = 216.0;
  v.noelleBreastplateHealingRatio = 20.0;
  v.noelleBreastplateHealingFlat = 500.0;
  v.noelleBreastplateAbsorptionRatio = 160.0;
  v.noelleBreastplateAbsorptionFlat = 1540.0;
  v.noelleSweepingTimeBurstRatio = 120.0;
  v.noelleSweepingTimeSkillRatio = 167.0;
  // The field and burst lines carry an HP ratio next to the ATK ratio. The Dehya constellation
  // cases append further HP terms after it.
  v.dehyaIndomitableFlameRatio = 190.0;
  v.dehyaRangingFlameRatio = 222.0;
  v.dehyaFieldAtkRatio = 98.0;
  v.dehyaFieldHpRatio = 1.7;
  v.dehyaFlameManesFistAtkRatio = 158.0;
  v.dehyaFlameManesFistHpRatio = 2.7;
  v.dehyaIncinerationDriveAtkRatio = 223.0;
  v.dehyaIncinerationDriveHpRatio = 3.9;
  // Every ratio here is applied to HP ("allHP") in the expected terms, not to ATK.
  v.neuvilletteEquitableJudgmentRatio = 100.0;
  v.neuvilletteOTearsIShallRepayRatio = 23.0;
  v.neuvilletteOTidesIHaveReturnedRatio = 33.0;
  v.neuvilletteWaterfallRatio = 13.5;
  v.lyneyChargedAimShootRatio = 124.0;
  v.lyneyPropArrowRatio = 172.8;
  v.lyneyPyrotechnicStrikeRatio = 123.1;
  // This value is shown as a plain bar, not as a damage line.
  v.lyneyGrinMalkinHatHp = 20000.0;
  v.lyneyBewilderingLightsRatio = 277.0;
  // Multiplied by the prop-surplus stack: at 5 stacks, 5 × 58.6 = 293.0 appears in the Bewildering
  // Lights label.
  v.lyneyBewilderingLightsPerStackRatio = 58.6;
  v.lyneyMiracleParadeRatio = 280.0;
  v.lyneyExplosiveFireworkRatio = 61.0;
  // The four member ratios are scaled by 1 + 0.1 per party member over half HP before they are
  // applied to HP.
  v.furinaOusiaBubbleRatio = 12.6;
  v.furinaGentilhommeUsherRatio = 9.7;
  v.furinaSurintendanteChevalmarinRatio = 5.2;
  v.furinaMademoiselleCrabalettaRatio = 13.4;
  v.furinaSingerHealingRatio = 7.2;
  v.furinaSingerHealingFlat = 690.0;
  v.furinaLetThePeopleRejoiceRatio = 18.9;
  // With the icefang switch on, the repelling-fist ratio multiplies every normal hit ratio: 31.7 ×
  // 143.2 / 100 = 45.3944.
  v.wriothesleyEnhancedRepellingFistRatio = 143.2;
  v.wriothesleyDarkgoldWolfbiteRatio = 203.0;
}

using GroupCLinesTest = LinesTestBase<setBuild>;

// Builds options that set only the standalone crit rate and crit damage bonuses. Cases without an
// extra crit bonus pass 0, 0, and their lines match those built this way.
DamageOptions overrides(double cr, double cd) {
  DamageOptions o;
  o.alonebonusCR = cr;
  o.alonebonusCD = cd;
  return o;
}

// A single term in percent of total ATK, as printed in labels. For example, atkTerm(35) stands for
// 35% ATK.
Terms atkTerm(double r) { return {{r, "allatk"}}; }

// What a line should show.
struct Want {
  std::string label;
  Triplet values;
};

// The label text must match exactly, and each value is compared within a few ULPs. Every expected
// value must also be positive, so a mistaken zero expectation cannot pass against a zero row.
void expectLine(const DamageRow& got, const Want& want) {
  EXPECT_EQ(got.label.text(), want.label);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GT(want.values[i], 0.0) << want.label;
    EXPECT_DOUBLE_EQ(got.values[i], want.values[i]) << want.label << " mode " << i;
  }
}

// The count check is an ASSERT, so a length mismatch stops the test before any index goes out of
// range. The trace tags each failure with its row index.
void expectLines(const std::vector<DamageRow>& got, const std::vector<Want>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    expectLine(got[i], want[i]);
  }
}

// The items of a panel after the fixed gaps that the frame puts before a character's lines.
std::vector<ItemModel> ownItems(const PanelModel& p) {
  // Only leading GapRow items are removed; gaps between later items stay, so shape strings still
  // show them. An empty panel gives an empty vector.
  std::vector<ItemModel> out = p.items;
  while (!out.empty() && std::holds_alternative<GapRow>(out.front())) out.erase(out.begin());
  return out;
}

// n children, each followed by its 10-high gap.
std::string childrenWithGaps(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i ? " D G10" : "D G10";
  return s;
}

// ---- wanderer ---------------------------------------------------------------------------

TEST_F(GroupCLinesTest, WandererSkillLinesKeepTheKindOfTheirHit) {
  Values& v = vals();
  v.wandererC6On = true;
  v.wandererGalesOfReverieOn = true;
  const double f = v.wandererFushoudanRatio;
  // Each Fushoudan hit is the hit ratio times 133%. For hit 1, 31.7 × 133 / 100 = 42.161; its
  // additional line takes 40% of that, 16.8644.
  const double h1 = v.hit1Ratio * f / 100;
  const double h2 = v.hit2Ratio * f / 100;
  const double h3 = v.hit3Ratio * f / 100;
  // 55.1234 × 126 / 100 = 69.455484. It is computed as a charged hit, not a skill hit.
  const double toufukai = v.chargedRatio * v.wandererToufukaiRatio / 100;
  const std::vector<double> none;
  const SkillDamageModel m = model("10000075");
  // Nine lines: song, three hits, three C6 additional hits, Toufukai and the Gales arrow. Only the
  // first line is computed with the skill kind.
  expectLines(
      damageRowsOf(*m.panel(PanelKind::skill)),
      {
          {"Hanega: Song of the Wind DMG:(95.2%)", formula(atkTerm(95.2), none, "anemo", "skill")},
          {"Kuugo: Fushoudan 1-Hit DMG:(133.0%1-Hit Damage)", formula(atkTerm(h1), none, "anemo", "normal")},
          {"Kuugo: Fushoudan 2-Hit DMG:(133.0%2-Hit Damage)", formula(atkTerm(h2), none, "anemo", "normal")},
          {"Kuugo: Fushoudan 3-Hit DMG:(133.0%3-Hit Damage\u00d72)", formula(atkTerm(h3), none, "anemo", "normal")},
          {"Kuugo: Fushoudan 1-Hit additional DMG:(40%Base Damage)",
           formula(atkTerm(h1 * 0.4), none, "anemo", "normal")},
          {"Kuugo: Fushoudan 2-Hit additional DMG:(40%Base Damage)",
           formula(atkTerm(h2 * 0.4), none, "anemo", "normal")},
          {"Kuugo: Fushoudan 3-Hit additional DMG:(40%Base Damage)",
           formula(atkTerm(h3 * 0.4), none, "anemo", "normal")},
          {"Kuugo: Toufukai DMG:(126.0%Charged Attack Damage)", formula(atkTerm(toufukai), none, "anemo", "charged")},
          {"Wind arrow DMG:(35% \u00d74)", formula(atkTerm(35), none, "anemo", "other")},
      });
  // The skill's own bonus does not enter the Fushoudan lines.
  const auto rows = damageRowsOf(*m.panel(PanelKind::skill));
  // The same terms computed with the skill kind must give a different value. This only
  // distinguishes the two while the build gives skill and normal hits different bonuses.
  EXPECT_NE(rows[1].values[0], formula(atkTerm(h1), none, "anemo", "skill")[0]);

  const std::vector<DamageRow> normal = damageRowsOf(*m.panel(PanelKind::normal));
  // The normal panel is anemo here as well. Its charged head rounds 55.1234 to "55.12%", and the
  // 3-Hit label carries "×2".
  ASSERT_EQ(normal.size(), 7u);
  EXPECT_EQ(normal[0].label.text(), "Charged Attack Damage:(55.12%)");
  EXPECT_EQ(normal[3].label.text(), "3-Hit Damage:(45.5% \u00d72)");
  expectLine(normal[3], {"3-Hit Damage:(45.5% \u00d72)", formula(atkTerm(45.5), none, "anemo", "normal")});
}

TEST_F(GroupCLinesTest, WandererSwitchesShapeTheSkillPanel) {
  // lines is the expected skill-panel row count, last is the label of the final row, and
  // arrowRatio is the arrow's ATK percent (0 when no arrow line is expected).
  struct Case {
    bool c6, gales, c1;
    std::size_t lines;
    const char* last;
    double arrowRatio;
  };
  // From the cases, C6 adds three rows (5 to 8), Gales adds the arrow row (5 to 6), and C1 raises
  // the arrow from 35% to 60%.
  const Case cases[] = {
      {false, true, false, 6, "Wind arrow DMG:(35% \u00d74)", 35},
      {false, true, true, 6, "Wind arrow DMG:(60% \u00d74)", 60},
      {true, false, true, 8, "Kuugo: Toufukai DMG:(126.0%Charged Attack Damage)", 0},
      {false, false, false, 5, "Kuugo: Toufukai DMG:(126.0%Charged Attack Damage)", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    // Values persist across loop iterations, so each case sets all three switches rather than only
    // the one it varies.
    vals().wandererC6On = c.c6;
    vals().wandererGalesOfReverieOn = c.gales;
    vals().wandererC1On = c.c1;
    const std::vector<DamageRow> rows = damageRowsOf(*model("10000075").panel(PanelKind::skill));
    ASSERT_EQ(rows.size(), c.lines);
    EXPECT_EQ(rows.back().label.text(), c.last);
    // Cases without Gales end on Toufukai, so the value check only runs for the arrow line.
    if (c.arrowRatio > 0) {
      EXPECT_EQ(rows.back().values, formula(atkTerm(c.arrowRatio), {}, "anemo", "other"));
    }
  }
}

// The burst bonus is 4 per stack, and only with C2 on. With C2 off, stack 50 adds no extra entry
// at all; with C2 on, stack 0 gives an explicit 0.0 entry.
TEST_F(GroupCLinesTest, WandererBurstBonusFollowsTheSecondConstellation) {
  struct Case {
    bool c2;
    Int stack;
    std::vector<double> extras;
  };
  // Worked values: stack 10 gives 40 and stack 50 gives 200. The label stays "147.2% ×5" in every
  // case.
  const Case cases[] = {{false, 50, {}}, {true, 0, {0.0}}, {true, 10, {40.0}}, {true, 50, {200.0}}};
  for (const Case& c : cases) {
    vals().wandererC2On = c.c2;
    vals().wandererC2Stack = c.stack;
    const std::vector<DamageRow> rows = damageRowsOf(*model("10000075").panel(PanelKind::burst));
    ASSERT_EQ(rows.size(), 1u);
    expectLine(rows[0], {"Kyougen: Five Ceremonial Plays DMG:(147.2% \u00d75)",
                         formula(atkTerm(147.2), c.extras, "anemo", "burst")});
  }
}

// ---- baizhu -------------------------------------------------------------------------------

TEST_F(GroupCLinesTest, BaizhuStatBarsAndTheirBonuses) {
  // The healing bonus and the incoming bonus add into one multiplier; they do not compound.
  struct Case {
    double healingBonus, incoming;
  };
  const Case cases[] = {{0, 0}, {15, 0}, {0, 20}, {15, 20}};
  for (const Case& c : cases) {
    Values& v = vals();
    v.totalHealingBonus = c.healingBonus;
    v.incomingHealingBonus = c.incoming;
    // For the case 15, 20 the multiplier is 1 + 0.15 + 0.20 = 1.35. With HP 20000 the diagnosis is
    // 2370 × 1.35 = 3199.5.
    const double mult = 1 + c.healingBonus / 100 + c.incoming / 100;
    const double diagnosis = (8.0 * v.totalHp / 100 + 770.0) * mult;
    const double shieldHealing = (5.2 * v.totalHp / 100 + 500.5) * mult;
    // The absorption takes no healing multiplier.
    const double absorption = 1.0 * v.totalHp / 100 + 1200.0;
    const SkillDamageModel m = model("10000082");
    const std::vector<BarRow> skill = barsOf(*m.panel(PanelKind::skill));
    ASSERT_EQ(skill.size(), 1u);
    // The label prints the value to two decimals, followed by the ratio and flat amount as
    // configured.
    EXPECT_EQ(skill[0].label.text(), "Universal Diagnosis Healing:" + formatFixed(diagnosis, 2) + "(8.0%HP+770.0)");
    EXPECT_DOUBLE_EQ(skill[0].value, diagnosis);
    // The bar width is the healing value divided by 50, so 3199.5 gives a width of 63.99.
    EXPECT_DOUBLE_EQ(skill[0].width, diagnosis / 50);
    EXPECT_EQ(skill[0].colour, (Colour{Swatch::greenAccent, 400}));
    const std::vector<BarRow> burst = barsOf(*m.panel(PanelKind::burst));
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(burst[0].label.text(), "Seamless Shield Healing:" + formatFixed(shieldHealing, 2) + "(5.2%HP+500.5)");
    EXPECT_DOUBLE_EQ(burst[0].value, shieldHealing);
    EXPECT_EQ(burst[0].colour, (Colour{Swatch::greenAccent, 400}));
    // No bonus reaches the shield.
    EXPECT_EQ(burst[1].label.text(), "Seamless Shield Absorption:1400.00(1.0%HP+1200.0)");
    EXPECT_DOUBLE_EQ(burst[1].value, absorption);
    EXPECT_EQ(burst[1].colour, (Colour{Swatch::grey, 900}));
  }
}

// C2 adds a "D B" pair to the skill panel: a 250% Splice hit and its healing bar. C6 adds an 8% HP
// term to Spiritvein.
TEST_F(GroupCLinesTest, BaizhuConstellationsAddLinesAndTerms) {
  Values& v = vals();
  const SkillDamageModel off = model("10000082");
  // Two leading 10-high gaps, then one damage line and one bar.
  EXPECT_EQ(shape(off.panel(PanelKind::skill)->items), "G10 G10 D B");
  expectLine(damageRowsOf(*off.panel(PanelKind::burst))[0],
             {"Spiritvein DMG:(97.1%)", formula({{97.1, "allatk"}, {0, "allHP"}}, {}, "dendro", "burst")});

  v.baizhuC2On = true;
  v.baizhuC6On = true;
  const SkillDamageModel on = model("10000082");
  EXPECT_EQ(shape(on.panel(PanelKind::skill)->items), "G10 G10 D B D B");
  const std::vector<DamageRow> skill = damageRowsOf(*on.panel(PanelKind::skill));
  expectLine(skill[1], {"Gossamer Sprite: Splice DMG:(250%)", formula(atkTerm(250), {}, "dendro", "skill")});
  const BarRow splice = barsOf(*on.panel(PanelKind::skill))[1];
  // Splice heals 20% of the diagnosis base, with no healing multiplier in the expectation. With HP
  // 20000 that is 2370 × 0.2 = 474.
  const double healing = (8.0 * v.totalHp / 100 + 770.0) * 0.2;
  EXPECT_DOUBLE_EQ(splice.value, healing);
  EXPECT_EQ(splice.label.text(),
            "Gossamer Sprite: Splice Healing:" + formatFixed(healing, 2) + "(8.0%HP+770.0)\u00d720\uff05");
  expectLine(damageRowsOf(*on.panel(PanelKind::burst))[0],
             {"Spiritvein DMG:(97.1%+8%HP)", formula({{97.1, "allatk"}, {8, "allHP"}}, {}, "dendro", "burst")});

  // The charged head rounds its ratio to two decimals; its values use the ratio itself.
  const std::vector<DamageRow> normal = damageRowsOf(*on.panel(PanelKind::normal));
  // The normal panel is dendro and has eight lines once the constellations are on.
  ASSERT_EQ(normal.size(), 8u);
  expectLine(normal[0], {"Charged Attack Damage:(55.12%)", formula(atkTerm(55.1234), {}, "dendro", "charged")});
}

// 10% of 10000 HP plus 0 is exactly 1000. The label must still show "1000.00", and the 20% Splice
// share must show "200.00".
TEST_F(GroupCLinesTest, BaizhuStatBarsPrintTwoDecimalsWhenWhole) {
  Values& v = vals();
  v.totalHp = 10000.0;
  v.baizhuUniversalDiagnosisHealingRatio = 10.0;
  v.baizhuUniversalDiagnosisHealingFlat = 0.0;
  v.baizhuC2On = true;
  const std::vector<BarRow> bars = barsOf(*model("10000082").panel(PanelKind::skill));
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].label.text(), "Universal Diagnosis Healing:1000.00(10.0%HP+0.0)");
  EXPECT_EQ(bars[1].label.text(), "Gossamer Sprite: Splice Healing:200.00(10.0%HP+0.0)\u00d720\uff05");
}

// ---- alhaitham ----------------------------------------------------------------------------

TEST_F(GroupCLinesTest, AlhaithamBonusFromMasteryIsCapped) {
  struct Case {
    Int em;
    double bonus;
  };
  const Case cases[] = {{0, 0.0}, {800, 80.0}, {1000, 100.0}, {1500, 100.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.em);
    vals().totalEm = c.em;
    // One mirror makes the skill panel list the mirror line, so the skill panel always has two
    // rows here.
    vals().alhaithamMirrorCount = 1;
    const SkillDamageModel m = model("10000078");
    const Terms instance = {{121.6, "allatk"}, {97.3, "allEM"}};
    const std::vector<DamageRow> burst = damageRowsOf(*m.panel(PanelKind::burst));
    expectLine(burst[0], {"Particular Field: Fetters of Phenomena Single Instance DMG:(121.6%ATK + 97.3%)",
                          formula(instance, {c.bonus}, "dendro", "burst")});
    const std::vector<DamageRow> skill = damageRowsOf(*m.panel(PanelKind::skill));
    ASSERT_EQ(skill.size(), 2u);
    // Form Rush has no extra bonus; the mirror line has it.
    expectLine(skill[0], {"Universality: An Elaboration on Form Rush DMG:(193.6%ATK + 154.9%EM)",
                          formula({{193.6, "allatk"}, {154.9, "allEM"}}, {}, "dendro", "skill")});
    expectLine(skill[1], {"Mirror Projection DMG:(67.2%ATK + 134.4%EM)\u00d71",
                          formula({{67.2, "allatk"}, {134.4, "allEM"}}, {c.bonus}, "dendro", "skill")});
  }
  // The switch of the passive does not enter.
  vals().alhaithamMysteriesLaidBareOn = false;
  vals().totalEm = 800;
  const auto burst = damageRowsOf(*model("10000078").panel(PanelKind::burst));
  EXPECT_EQ(burst[0].values, formula({{121.6, "allatk"}, {97.3, "allEM"}}, {80.0}, "dendro", "burst"));
}

TEST_F(GroupCLinesTest, AlhaithamMirrorsChooseElementAndSummedRows) {
  Values& v = vals();
  // A nonzero flat reaction addition makes lines that take it differ from lines computed with
  // ignorereaction.
  v.spreadFlatDmg = 700.0;  // the reaction addition that the flag turns off
  const Terms instance = {{121.6, "allatk"}, {97.3, "allEM"}};
  // With totalEm 100 from the shared build, the capped EM bonus is 100 / 10 = 10.
  const std::vector<double> bonus = {10.0};  // totalEm 100
  const Triplet taken = formula(instance, bonus, "dendro", "burst");
  DamageOptions ignore;
  ignore.ignorereaction = true;
  const Triplet ignored = formula(instance, bonus, "dendro", "burst", 1.0, ignore);
  // If the flag changed nothing, the summed-row check below could not tell which instances take
  // the addition.
  ASSERT_GT(taken[0], ignored[0]);

  struct Case {
    Int mirrors;
    // rows is the number of instances summed into the whole-field line, and withFlat is how many
    // of them take the reaction addition. The rest are counted with it ignored.
    int rows;      // 0: no summed line
    int withFlat;  // rows that take the reaction addition
    const char* elem;
    const char* mirrorLabel;
  };
  // With zero mirrors the normal attacks are physical and there is no mirror line; with any mirror
  // they turn dendro. Four mirrors drop the summed line.
  const Case cases[] = {
      {0, 4, 2, "physical", nullptr},
      {1, 6, 2, "dendro", "Mirror Projection DMG:(67.2%ATK + 134.4%EM)\u00d71"},
      {2, 8, 3, "dendro", "Mirror Projection DMG:(67.2%ATK + 134.4%EM)\u00d72"},
      {3, 10, 4, "dendro", "Mirror Projection DMG:(67.2%ATK + 134.4%EM)\u00d73"},
      {4, 0, 0, "dendro", "Mirror Projection DMG:(67.2%ATK + 134.4%EM)\u00d74"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mirrors);
    v.alhaithamMirrorCount = c.mirrors;
    const SkillDamageModel m = model("10000078");

    const std::vector<DamageRow> normal = damageRowsOf(*m.panel(PanelKind::normal));
    ASSERT_EQ(normal.size(), 9u);
    // The first colour of each normal row follows the element of the case.
    for (const DamageRow& r : normal) EXPECT_EQ(r.colours[0].swatch, elementTextSwatch(c.elem)) << r.label.text();
    expectLine(normal[0], {"Charged Attack Damage:(55.12% \u00d72)", formula(atkTerm(55.1234), {}, c.elem, "charged")});
    expectLine(normal[3], {"3-Hit Damage:(45.5% \u00d72)", formula(atkTerm(45.5), {}, c.elem, "normal")});

    const std::vector<DamageRow> skill = damageRowsOf(*m.panel(PanelKind::skill));
    ASSERT_EQ(skill.size(), c.mirrorLabel ? 2u : 1u);
    if (c.mirrorLabel) {
      EXPECT_EQ(skill[1].label.text(), c.mirrorLabel);
    }

    const std::vector<DamageRow> burst = damageRowsOf(*m.panel(PanelKind::burst));
    ASSERT_EQ(burst.size(), c.rows ? 2u : 1u);
    // When no summed line is expected, the remaining checks do not apply.
    if (!c.rows) continue;
    EXPECT_EQ(burst[1].label.text(), "Particular Field: Fetters of Phenomena whole DMG:");
    for (std::size_t i = 0; i < 3; ++i) {
      // For 2 mirrors, 8 instances with 3 taking the addition: want = 3 × taken + 5 × ignored. The
      // tolerance is relative because summing many terms can differ in the last bits.
      const double want = taken[i] * c.withFlat + ignored[i] * (c.rows - c.withFlat);
      EXPECT_NEAR(burst[1].values[i], want, 1e-9 * want);
    }
  }
}

// ---- noelle -------------------------------------------------------------------------------

TEST_F(GroupCLinesTest, NoelleNormalAttacksTurnGeoInHerBurst) {
  // The Sweeping Time switch changes only the normal panel's element, from physical to geo.
  for (const bool sweeping : {false, true}) {
    SCOPED_TRACE(sweeping);
    vals().noelleSweepingTimeOn = sweeping;
    const char* elem = sweeping ? "geo" : "physical";
    const SkillDamageModel m = model("10000034");
    const std::vector<DamageRow> normal = damageRowsOf(*m.panel(PanelKind::normal));
    ASSERT_EQ(normal.size(), 10u);
    Triplet loop{};
    // The loop sums each of the four hits once, even though the 3-Hit label shows "×2".
    for (double r : {31.7, 35.6, 45.5, 48.3}) {
      const Triplet t = formula(atkTerm(r), {}, elem, "normal");
      for (std::size_t i = 0; i < 3; ++i) loop[i] += t[i];
    }
    expectLine(normal[0], {"Normal Attack Damage/per loop:", loop});
    expectLine(normal[3], {"3-Hit Damage:(45.5% \u00d72)", formula(atkTerm(45.5), {}, elem, "normal")});
    expectLine(normal[5], {"Charged Attack Spinning Damage:(50.7%)", formula(atkTerm(50.7), {}, elem, "charged")});
    expectLine(normal[6], {"Charged Attack Final Damage:(90.5%)", formula(atkTerm(90.5), {}, elem, "charged")});
    // Plunge ratios are not set by setBuild; the expected 141.9 is taken as given by the fixture.
    expectLine(normal[9], {"High Plunge Damage:(141.9%)", formula(atkTerm(141.9), {}, elem, "plunge")});
    // Skill and burst stay geo.
    for (PanelKind k : {PanelKind::skill, PanelKind::burst}) {
      // The skill and burst rows keep the yellow swatch whichever way the switch is set.
      for (const DamageRow& r : damageRowsOf(*m.panel(k))) EXPECT_EQ(r.colours[0].swatch, Swatch::yellow);
    }
    const std::vector<DamageRow> burst = damageRowsOf(*m.panel(PanelKind::burst));
    // Both Sweeping Time lines are computed with the burst kind, including the one labelled
    // "Skill".
    expectLines(burst, {{"Sweeping Time Burst DMG:(120.0%)", formula(atkTerm(120), {}, "geo", "burst")},
                        {"Sweeping Time Skill DMG:(167.0%)", formula(atkTerm(167), {}, "geo", "burst")}});
  }
}

TEST_F(GroupCLinesTest, NoelleBreastplateHealingShieldAndExtraHit) {
  Values& v = vals();
  // DEF 1000 with a 10% healing bonus: healing is (20% × 1000 + 500) × 1.1 = 770.
  v.totalDef = 1000.0;
  v.totalHealingBonus = 10.0;
  v.incomingHealingBonus = 0.0;
  v.noelleC4On = false;
  SkillDamageModel m = model("10000034");
  // Without C4 the skill panel has one damage line followed by the healing and absorption bars.
  EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 G10 D B B");
  std::vector<BarRow> bars = barsOf(*m.panel(PanelKind::skill));
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].label.text(), "Breastplate Healing:770.00(20.0%DEF+500.0)");
  EXPECT_DOUBLE_EQ(bars[0].value, 770.0);
  EXPECT_EQ(bars[0].colour, (Colour{Swatch::greenAccent, 400}));
  // 160 % of 1000 DEF + 1540, no healing bonus.
  EXPECT_EQ(bars[1].label.text(), "Breastplate Absorption:3140.00(160.0%DEF+1540.0)");
  EXPECT_DOUBLE_EQ(bars[1].value, 3140.0);
  EXPECT_EQ(bars[1].colour, (Colour{Swatch::grey, 900}));

  v.noelleC4On = true;
  m = model("10000034");
  // C4 appends one more damage line after the two bars.
  EXPECT_EQ(shape(m.panel(PanelKind::skill)->items), "G10 G10 D B B D");
  const std::vector<DamageRow> skill = damageRowsOf(*m.panel(PanelKind::skill));
  expectLines(skill, {{"Breastplate DMG:(216.0%)", formula(atkTerm(216), {}, "geo", "skill")},
                      {"Additional Breastplate DMG:(400%)", formula(atkTerm(400), {}, "geo", "skill")}});
}

// ---- dehya --------------------------------------------------------------------------------

TEST_F(GroupCLinesTest, DehyaConstellationsReachEverySkillAndBurstLine) {
  struct Case {
    bool c1, c2, c6;
    Int stack;
    double skillHp, burstHp, fieldBonus, cr, cd;
  };
  // C1 adds 3.6% HP to skill lines and 6% HP to burst lines. C2 adds 50 to the field line only. C6
  // adds crit rate 10 and crit damage 15 per stack: 4 stacks give 60, 2 stacks give 30.
  const Case cases[] = {
      {false, false, false, 4, 0, 0, 0, 0, 0},   {true, false, false, 4, 3.6, 6, 0, 0, 0},
      {false, true, false, 4, 0, 0, 50, 0, 0},   {false, false, true, 4, 0, 0, 0, 10, 60},
      {true, true, true, 2, 3.6, 6, 50, 10, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c1 << c.c2 << c.c6 << c.stack);
    Values& v = vals();
    v.dehyaC1On = c.c1;
    v.dehyaC2On = c.c2;
    v.dehyaC6On = c.c6;
    v.dehyaC6Stack = c.stack;
    const SkillDamageModel m = model("10000079");
    const double vap = 1.5, melt = 2.0;
    std::vector<Want> skill;
    // Builds the plain row and its two reaction variants with the same terms, extras and options,
    // so the variants differ only by the reaction multiplier.
    const auto pyroTile = [&](std::vector<Want>& out, const std::string& label, const Terms& terms,
                              const std::vector<double>& extras, const char* kind, DamageOptions o) {
      out.push_back({label, formula(terms, extras, "pyro", kind, 1.0, o)});
      out.push_back({"Vaporize:(150.0%)", formula(terms, extras, "pyro", kind, vap, o)});
      out.push_back({"Melt:(200.0%)", formula(terms, extras, "pyro", kind, melt, o)});
    };
    // Skill lines take no crit override, and the C1 HP term is appended even at 0%.
    pyroTile(skill, "Molten Inferno:Indomitable Flame DMG:(190.0%)", {{190, "allatk"}, {c.skillHp, "allHP"}}, {},
             "skill", {});
    pyroTile(skill, "Molten Inferno:Ranging Flame DMG:(222.0%)", {{222, "allatk"}, {c.skillHp, "allHP"}}, {}, "skill",
             {});
    pyroTile(skill, "Molten Inferno:Field DMG:(98.0%ATK + 1.7%HP)",
             {{98, "allatk"}, {1.7, "allHP"}, {c.skillHp, "allHP"}}, {c.fieldBonus}, "skill", {});
    expectLines(damageRowsOf(*m.panel(PanelKind::skill)), skill);

    std::vector<Want> burst;
    // Only the burst lines take the C6 crit rate and crit damage.
    const DamageOptions o = overrides(c.cr, c.cd);
    pyroTile(burst, "The Lioness' Bite: Flame-Mane's Fist DMG:(158.0%ATK + 2.7%HP)",
             {{158, "allatk"}, {2.7, "allHP"}, {c.burstHp, "allHP"}}, {}, "burst", o);
    pyroTile(burst, "The Lioness' Bite: Incineration Drive DMG:(223.0%ATK + 3.9%HP)",
             {{223, "allatk"}, {3.9, "allHP"}, {c.burstHp, "allHP"}}, {}, "burst", o);
    expectLines(damageRowsOf(*m.panel(PanelKind::burst)), burst);
  }
}

// Without any switch, Dehya's normal rows are physical and grey. The loop counts each of the four
// hits once.
TEST_F(GroupCLinesTest, DehyaNormalAttacksArePhysicalAndCountEachHitOnce) {
  const std::vector<DamageRow> normal = damageRowsOf(*model("10000079").panel(PanelKind::normal));
  ASSERT_EQ(normal.size(), 10u);
  Triplet loop{};
  for (double r : {31.7, 35.6, 45.5, 48.3}) {
    const Triplet t = formula(atkTerm(r), {}, "physical", "normal");
    for (std::size_t i = 0; i < 3; ++i) loop[i] += t[i];
  }
  expectLine(normal[0], {"Normal Attack Damage/per loop:", loop});
  expectLine(normal[3], {"3-Hit Damage:(45.5% \u00d72)", formula(atkTerm(45.5), {}, "physical", "normal")});
  expectLine(normal[5], {"Charged Attack Spinning Damage:(50.7%)", formula(atkTerm(50.7), {}, "physical", "charged")});
  for (const DamageRow& r : normal) EXPECT_EQ(r.colours[0].swatch, Swatch::grey);
}

// ---- neuvillette ----------------------------------------------------------------------------

TEST_F(GroupCLinesTest, NeuvilletteStackScalesTheChargedHitsNotTheirLabels) {
  // multiplier scales the charged-hit ratios, and cd is the C2 crit-damage override.
  struct Case {
    Int stack;
    bool c2;
    double multiplier, cd;
  };
  // Stack multipliers: 0 gives 1.0, 1 gives 1.1, 2 gives 1.25, and 3 or more gives 1.6 (7 is
  // capped). C2 adds 14 crit damage per stack: 3 gives 42, 2 gives 28.
  const Case cases[] = {
      {0, false, 1.0, 0}, {1, false, 1.1, 0}, {2, false, 1.25, 0}, {3, false, 1.6, 0},
      {7, false, 1.6, 0}, {0, true, 1.0, 0},  {3, true, 1.6, 42},  {2, true, 1.25, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stack << " c2 " << c.c2);
    Values& v = vals();
    v.neuvilletteHeirStack = c.stack;
    v.neuvilletteC2On = c.c2;
    v.neuvilletteC6On = true;
    // The heir switch is set to the opposite of C2, so any dependence on it would break one case
    // or another.
    v.neuvilletteHeirOn = !c.c2;  // the switch does not enter
    const SkillDamageModel m = model("10000087");
    // With C6 on, the normal panel has two tiles: the judgment tile and the additional-current
    // tile.
    const std::vector<const TileModel*> tiles = tilesOf(*m.panel(PanelKind::normal));
    ASSERT_EQ(tiles.size(), 2u);
    const DamageOptions o = overrides(0, c.cd);
    // At stack 3, 100 × 1.6 = 160% HP is computed, yet the label keeps "100.0%HP".
    const Terms judgment = {{100.0 * c.multiplier, "allHP"}};
    const Terms current = {{10 * c.multiplier, "allHP"}};
    expectLines(rowsOfKind<DamageRow>(tiles[0]->head),
                {{"ChargedAttack:Equitable Judgment DMG:(100.0%HP)", formula(judgment, {}, "hydro", "charged", 1, o)}});
    const std::vector<DamageRow> children = rowsOfKind<DamageRow>(tiles[0]->children);
    ASSERT_EQ(children.size(), 8u);
    expectLine(children[0], {"Vaporize:(200.0%)", formula(judgment, {}, "hydro", "charged", 2, o)});
    // Plain hits take no override.
    expectLine(children[4], {"Charged Attack Damage:(55.1234%)", formula(atkTerm(55.1234), {}, "hydro", "charged")});
    expectLines(rowsOfKind<DamageRow>(tiles[1]->head),
                {{"Additional Current DMG:(10%HP)", formula(current, {}, "hydro", "charged", 1, o)}});
    expectLines(rowsOfKind<DamageRow>(tiles[1]->children),
                {{"Vaporize:(200.0%)", formula(current, {}, "hydro", "charged", 2, o)}});
  }
}

// With C6 off, the normal panel has a single tile. Every row is hydro (blue), and only Vaporize
// labels are tinted blue 500.
TEST_F(GroupCLinesTest, NeuvilletteLinesAreHydroWithBlueVariants) {
  vals().neuvilletteC6On = false;
  const SkillDamageModel m = model("10000087");
  EXPECT_EQ(tilesOf(*m.panel(PanelKind::normal)).size(), 1u);
  for (PanelKind k : {PanelKind::normal, PanelKind::skill, PanelKind::burst}) {
    for (const DamageRow& r : damageRowsOf(*m.panel(k))) {
      EXPECT_EQ(r.colours[0].swatch, Swatch::blue) << r.label.text();
      const bool variant = r.label.text().starts_with("Vaporize");
      // Non-variant labels use black at weight 0.
      EXPECT_EQ(r.labelColour, variant ? (Colour{Swatch::blue, 500}) : (Colour{Swatch::black, 0}));
    }
  }
  const std::vector<DamageRow> normal = damageRowsOf(*m.panel(PanelKind::normal));
  expectLine(normal[4], {"3-Hit Damage:(45.5% \u00d72)", formula(atkTerm(45.5), {}, "hydro", "normal")});
  expectLine(normal[8], {"High Plunge Damage:(141.9%)", formula(atkTerm(141.9), {}, "hydro", "plunge")});
  expectLines(damageRowsOf(*m.panel(PanelKind::skill)),
              {{"O Tears, I Shall Repay DMG:(23.0%HP)", formula({{23.0, "allHP"}}, {}, "hydro", "skill")},
               {"Vaporize:(200.0%)", formula({{23.0, "allHP"}}, {}, "hydro", "skill", 2)},
               {"Spiritbreath Thorn DMG:(32.0%)", formula(atkTerm(32), {}, "hydro", "skill")},
               {"Vaporize:(200.0%)", formula(atkTerm(32), {}, "hydro", "skill", 2)}});
  expectLines(damageRowsOf(*m.panel(PanelKind::burst)),
              {{"O Tides, I Have Returned DMG:(33.0%HP)", formula({{33.0, "allHP"}}, {}, "hydro", "burst")},
               {"Vaporize:(200.0%)", formula({{33.0, "allHP"}}, {}, "hydro", "burst", 2)},
               {"Waterfall DMG:(13.5%)", formula({{13.5, "allHP"}}, {}, "hydro", "burst")},
               {"Vaporize:(200.0%)", formula({{13.5, "allHP"}}, {}, "hydro", "burst", 2)}});
}

// ---- lyney --------------------------------------------------------------------------------

TEST_F(GroupCLinesTest, LyneyOvationRidesOnHeadsAndHitsButNoVariant) {
  struct Case {
    bool on;
    Int pyro;
    double bonus;
  };
  // The ovation bonus is 60 plus 20 per pyro count, and 0 when off. The bonus is checked on heads
  // and plain hits only.
  const Case cases[] = {{false, 2, 0}, {true, 0, 60}, {true, 1, 80}, {true, 2, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bonus);
    Values& v = vals();
    v.lyneyConclusiveOvationOn = c.on;
    v.lyneyPyroCount = c.pyro;
    // The perilous performance switch is on, so the Pyrotechnic Strike lines carry the extra 80%
    // ATK term.
    v.lyneyPerilousPerformanceOn = true;
    v.lyneyC6On = false;
    const SkillDamageModel m = model("10000084");
    const std::vector<double> b = {c.bonus};
    const std::vector<double> none;
    std::vector<Want> normal = {
        {"Charged Aim Shoot Damage:(124.0%)", formula(atkTerm(124), b, "pyro", "charged")},
        {"Vaporize:(150.0%)", formula(atkTerm(124), none, "pyro", "charged", 1.5)},
        {"1-Hit Damage:(31.7%)", formula(atkTerm(31.7), b, "physical", "normal")},
        {"2-Hit Damage:(35.6%)", formula(atkTerm(35.6), b, "physical", "normal")},
        {"3-Hit Damage:(45.5% \u00d72)", formula(atkTerm(45.5), b, "physical", "normal")},
        {"4-Hit Damage:(48.3%)", formula(atkTerm(48.3), b, "physical", "normal")},
        {"Aim Shoot Damage:(43.9%)", formula(atkTerm(43.9), b, "physical", "normal")},
        {"Plunge Damage:(56.8%)", formula(atkTerm(56.8), b, "physical", "plunge")},
        {"Low Plunge Damage:(113.6%)", formula(atkTerm(113.6), b, "physical", "plunge")},
        {"High Plunge Damage:(141.9%)", formula(atkTerm(141.9), b, "physical", "plunge")},
        {"Prop Arrow DMG:(172.8%)", formula(atkTerm(172.8), b, "pyro", "charged")},
        {"Vaporize:(150.0%)", formula(atkTerm(172.8), none, "pyro", "charged", 1.5)},
        {"Pyrotechnic Strike DMG:(123.1%)", formula({{123.1, "allatk"}, {80, "allatk"}}, b, "pyro", "charged")},
        {"Vaporize:(150.0%)", formula({{123.1, "allatk"}, {80, "allatk"}}, none, "pyro", "charged", 1.5)},
        {"Spiritbreath Thorn DMG:(32.0%)", formula(atkTerm(32), b, "pyro", "other")},
        {"Vaporize:(150.0%)", formula(atkTerm(32), none, "pyro", "other", 1.5)},
    };
    expectLines(damageRowsOf(*m.panel(PanelKind::normal)), normal);

    // This assumes the fixture's prop-surplus stack is 5, which the "5stacks" label confirms.
    const double stackTerm = 5 * 58.6;
    const Terms lights = {{277, "allatk"}, {stackTerm, "allatk"}};
    expectLines(damageRowsOf(*m.panel(PanelKind::skill)),
                {{"Bewildering Lights DMG 5stacks Prop Surplus:(277.0% + 293.0%)", formula(lights, b, "pyro", "skill")},
                 {"Vaporize:(150.0%)", formula(lights, none, "pyro", "skill", 1.5)},
                 {"Grin-Malkin Hat Explosive DMG:(123.1%)", formula(atkTerm(123.1), b, "pyro", "charged")},
                 {"Vaporize:(150.0%)", formula(atkTerm(123.1), none, "pyro", "charged", 1.5)}});
    expectLines(damageRowsOf(*m.panel(PanelKind::burst)),
                {{"Wondrous Trick: Miracle Parade DMG:(280.0%)", formula(atkTerm(280), b, "pyro", "burst")},
                 {"Vaporize:(150.0%)", formula(atkTerm(280), none, "pyro", "burst", 1.5)},
                 {"Explosive Firework DMG:(61.0%)", formula(atkTerm(61), b, "pyro", "burst")},
                 {"Vaporize:(150.0%)", formula(atkTerm(61), none, "pyro", "burst", 1.5)}});
  }
}

// With C6 on, a Reprised tile follows the hat bar. The perilous switch moves an 80 between the
// extras and an ATK term.
TEST_F(GroupCLinesTest, LyneyReprisedStrikeAndHat) {
  Values& v = vals();
  v.lyneyConclusiveOvationOn = true;
  v.lyneyPyroCount = 1;
  v.lyneyC6On = true;
  for (const bool perilous : {true, false}) {
    SCOPED_TRACE(perilous);
    v.lyneyPerilousPerformanceOn = perilous;
    const double p = perilous ? 80 : 0;
    // The extra argument is passed as given. The hat bar width of 40.0 is checked against it
    // below.
    const SkillDamageModel m = model("10000084", 20);
    const std::vector<ItemModel> normal = ownItems(*m.panel(PanelKind::normal));
    EXPECT_EQ(shape(normal), "T T T T B T");
    const BarRow hat = std::get<BarRow>(normal[4]);
    EXPECT_EQ(hat.label.text(), "Grin-Malkin Hat HP:(20000.0)");
    EXPECT_DOUBLE_EQ(hat.width, 40.0);  // not scaled
    EXPECT_EQ(hat.colour, (Colour{Swatch::grey, 900}));

    const TileModel& reprised = std::get<TileModel>(normal[5]);
    // 123.1 × 0.8 = 98.48. The label prints this derived ratio.
    const Terms terms = atkTerm(98.48);
    expectLines(rowsOfKind<DamageRow>(reprised.head),
                {{"Pyrotechnic Strike: Reprised DMG:(98.48%)", formula(terms, {p, 80.0}, "pyro", "charged")}});
    expectLines(rowsOfKind<DamageRow>(reprised.children),
                {{"Vaporize:(150.0%)", formula(terms, {p}, "pyro", "charged", 1.5)}});
    // Tile 3 takes the performance as an ATK term instead.
    const TileModel& strike = std::get<TileModel>(normal[2]);
    expectLines(
        rowsOfKind<DamageRow>(strike.head),
        {{"Pyrotechnic Strike DMG:(123.1%)", formula({{123.1, "allatk"}, {p, "allatk"}}, {80.0}, "pyro", "charged")}});
  }
  v.lyneyC6On = false;
  // Without C6 the Reprised tile is gone, leaving four tiles and the hat bar.
  EXPECT_EQ(shape(ownItems(*model("10000084").panel(PanelKind::normal))), "T T T T B");
}

TEST_F(GroupCLinesTest, LyneySkillLabelAtStackZero) {
  // At 0 stacks the label prints "0stacks" and "+ 0.0%", and the stack term is a zero ATK term.
  vals().lyneyPropSurplusStack = 0;
  vals().lyneyConclusiveOvationOn = false;
  const std::vector<DamageRow> skill = damageRowsOf(*model("10000084").panel(PanelKind::skill));
  expectLine(skill[0], {"Bewildering Lights DMG 0stacks Prop Surplus:(277.0% + 0.0%)",
                        formula({{277, "allatk"}, {0, "allatk"}}, {0.0}, "pyro", "skill")});
}

// ---- furina -------------------------------------------------------------------------------

TEST_F(GroupCLinesTest, FurinaSalonBonusAndMemberRatios) {
  struct Case {
    double hp;
    Int over50;
    double bonus;
  };
  // The salon bonus is 0.7 per 1000 HP, capped at 28: 10000 gives 7, 20000 gives 14, 40000 gives
  // 28, and 50000 stays at 28.
  const Case cases[] = {{40000, 4, 28}, {50000, 4, 28}, {10000, 0, 7}, {20000, 3, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    vals().totalHp = c.hp;
    vals().furinaHpOver50Count = c.over50;
    // Four members over half HP give 1 + 0.4 = 1.4, so Ousia's 12.6% becomes 17.64% HP. The label
    // still shows the 12.6.
    const double mult = 1 + static_cast<double>(c.over50) * 0.1;
    const SkillDamageModel m = model("10000089");
    const std::vector<double> b = {c.bonus};
    std::vector<Want> want;
    const std::pair<const char*, double> members[] = {{"Ousia Bubble DMG:(12.6%HP)", 12.6},
                                                      {"Gentilhomme Usher DMG:(9.7%HP)", 9.7},
                                                      {"Surintendante Chevalmarin DMG:(5.2%HP)", 5.2},
                                                      {"Mademoiselle Crabaletta DMG:(13.4%HP)", 13.4}};
    for (const auto& [label, ratio] : members) {
      const Terms t = {{ratio * mult, "allHP"}};
      want.push_back({label, formula(t, b, "hydro", "skill")});
      // The Vaporize variant is computed without the salon bonus.
      want.push_back({"Vaporize:(200.0%)", formula(t, {}, "hydro", "skill", 2)});
    }
    expectLines(damageRowsOf(*m.panel(PanelKind::skill)), want);
    const std::vector<BarRow> bars = barsOf(*m.panel(PanelKind::skill));
    ASSERT_EQ(bars.size(), 1u);
    // The singer bar is 7.2% HP plus 690. At 40000 HP: 2880 + 690 = 3570.
    const double singer = c.hp * 7.2 / 100 + 690.0;
    EXPECT_EQ(bars[0].label.text(), "Singer of Many Waters Healing:" + formatFixed(singer, 2) + "(7.2%HP+690.0)");
    EXPECT_DOUBLE_EQ(bars[0].value, singer);
  }
}

TEST_F(GroupCLinesTest, FurinaSixthConstellationParts) {
  struct Case {
    bool p1, p2;
    int children;
  };
  // p1 doubles the first tile's children from 8 to 16 by adding a Vaporize row after each line. p2
  // only adds a bar after the tiles.
  const Case cases[] = {{false, false, 8}, {false, true, 8}, {true, false, 16}, {true, true, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p1 << c.p2);
    Values& v = vals();
    v.furinaC6p1On = c.p1;
    v.furinaC6p2On = c.p2;
    const SkillDamageModel m = model("10000089");
    const std::vector<ItemModel> normal = ownItems(*m.panel(PanelKind::normal));
    EXPECT_EQ(shape(normal), c.p2 ? "T T B" : "T T");
    const TileModel& t1 = std::get<TileModel>(normal[0]);
    EXPECT_EQ(shape(t1.children), childrenWithGaps(c.children));

    // p1 turns the normal lines hydro and adds 18% HP to every term list; p2 adds 25% HP.
    const char* elem = c.p1 ? "hydro" : "physical";
    const auto terms = [&](double r) {
      Terms t = atkTerm(r);
      if (c.p1) t.emplace_back(18, "allHP");
      if (c.p2) t.emplace_back(25, "allHP");
      return t;
    };
    Triplet loop{};
    // The loop adds each of the four hits once.
    for (double r : {31.7, 35.6, 45.5, 48.3}) {
      const Triplet t = formula(terms(r), {}, elem, "normal");
      for (std::size_t i = 0; i < 3; ++i) loop[i] += t[i];
    }
    expectLines(rowsOfKind<DamageRow>(t1.head), {{"Normal Attack Damage/per loop:", loop}});

    std::vector<Want> want;
    // Here the 3-Hit label has no "×2", and the charged line prints its raw four-decimal ratio.
    const std::tuple<const char*, double, const char*> lines[] = {
        {"1-Hit Damage:(31.7%)", 31.7, "normal"},
        {"2-Hit Damage:(35.6%)", 35.6, "normal"},
        {"3-Hit Damage:(45.5%)", 45.5, "normal"},
        {"4-Hit Damage:(48.3%)", 48.3, "normal"},
        {"Charged Attack Damage:(55.1234%)", 55.1234, "charged"},
        {"Plunge Damage:(56.8%)", 56.8, "plunge"},
        {"Low Plunge Damage:(113.6%)", 113.6, "plunge"},
        {"High Plunge Damage:(141.9%)", 141.9, "plunge"},
    };
    for (const auto& [label, ratio, kind] : lines) {
      want.push_back({label, formula(terms(ratio), {}, elem, kind)});
      // The variant takes no attack-kind bonus.
      if (c.p1) want.push_back({"Vaporize:(200.0%)", formula(terms(ratio), {}, "hydro", "other", 2)});
    }
    const std::vector<DamageRow> children = rowsOfKind<DamageRow>(t1.children);
    expectLines(children, want);
    if (c.p1) {
      EXPECT_EQ(children[1].labelColour, (Colour{Swatch::blue, 500}));
      // Because the variant drops the kind bonus, its value is not simply twice the plain row.
      EXPECT_NE(children[1].values[0], 2 * children[0].values[0]);
    }

    const TileModel& t2 = std::get<TileModel>(normal[1]);
    expectLines(rowsOfKind<DamageRow>(t2.head),
                {{"Spiritbreath Thorn/Surging Blade DMG:(4.0%)", formula(atkTerm(4), {}, "hydro", "other")}});
    expectLines(rowsOfKind<DamageRow>(t2.children),
                {{"Vaporize:(200.0%)", formula(atkTerm(4), {}, "hydro", "other", 2)}});
  }
}

TEST_F(GroupCLinesTest, FurinaExtraHealingLine) {
  struct Case {
    double hp, healingBonus, incoming;
    const char* label;
    double value;
  };
  // The extra healing is 4% HP, times one plus both healing bonuses: 30000 × 0.04 = 1200, and ×
  // 1.25 = 1500; 12345 × 0.04 = 493.8.
  const Case cases[] = {
      {30000, 0, 0, "Extra Healing:1200.00(4%HP)", 1200},
      {30000, 10, 15, "Extra Healing:1500.00(4%HP)", 1500},
      {12345, 0, 0, "Extra Healing:493.80(4%HP)", 493.8},
  };
  for (const Case& c : cases) {
    Values& v = vals();
    v.totalHp = c.hp;
    v.totalHealingBonus = c.healingBonus;
    v.incomingHealingBonus = c.incoming;
    v.furinaC6p2On = true;
    const std::vector<BarRow> bars = barsOf(*model("10000089").panel(PanelKind::normal));
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].label.text(), c.label);
    // The absolute tolerance absorbs rounding in the product, for example 493.8.
    EXPECT_NEAR(bars[0].value, c.value, 1e-9);
    EXPECT_EQ(bars[0].colour, (Colour{Swatch::greenAccent, 400}));
  }
}

// The burst is 18.9% HP, followed by a Vaporize row at 2 with the same terms.
TEST_F(GroupCLinesTest, FurinaBurst) {
  expectLines(damageRowsOf(*model("10000089").panel(PanelKind::burst)),
              {{"Let the People Rejoice DMG:(18.9%HP)", formula({{18.9, "allHP"}}, {}, "hydro", "burst")},
               {"Vaporize:(200.0%)", formula({{18.9, "allHP"}}, {}, "hydro", "burst", 2)}});
}

// ---- wriothesley ----------------------------------------------------------------------------

TEST_F(GroupCLinesTest, WriothesleyPleaOnTheChargedTile) {
  // head is the expected label of the charged tile. bonus, cr and cd are the extras and crit
  // overrides expected on the head and its Melt child.
  struct Case {
    bool plea, c1, c6;
    const char* head;
    double bonus, cr, cd;
  };
  // Without plea, C1 and C6 leave the head plain with no bonus or crit. Plea alone gives 50. Plea
  // with C1 gives 200. Plea with C6 adds crit rate 10 and crit damage 80.
  const Case cases[] = {
      {false, true, true, "Charged Attack Damage:(55.1234%)", 0, 0, 0},
      {true, false, true, "Rebuke: Vaulting Fist DMG:(55.1234%)", 50, 10, 80},
      {true, true, false, "Rebuke: Vaulting Fist DMG:(55.1234%)", 200, 0, 0},
      {true, false, false, "Rebuke: Vaulting Fist DMG:(55.1234%)", 50, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.plea << c.c1 << c.c6);
    Values& v = vals();
    v.wriothesleyPleaOn = c.plea;
    v.wriothesleyC1On = c.c1;
    v.wriothesleyC6On = c.c6;
    const SkillDamageModel m = model("10000086");
    // There is no skill panel for this id, so only the normal and burst panels are checked.
    ASSERT_EQ(m.panel(PanelKind::skill), nullptr);
    const TileModel& t1 = *tilesOf(*m.panel(PanelKind::normal)).at(0);
    const DamageOptions o = overrides(c.cr, c.cd);
    const Terms t = atkTerm(55.1234);
    expectLines(rowsOfKind<DamageRow>(t1.head), {{c.head, formula(t, {c.bonus}, "cryo", "charged", 1, o)}});
    std::vector<Want> children = {{"Melt:(150.0%)", formula(t, {c.bonus}, "cryo", "charged", 1.5, o)}};
    // The C6 icicle child is computed without the bonus and without overrides.
    if (c.c6) children.push_back({"Addtional icicle DMG:(55.1234%)", formula(t, {}, "cryo", "charged")});
    expectLines(rowsOfKind<DamageRow>(t1.children), children);
    // This tile's children have no gaps, unlike the four-hit tiles checked with childrenWithGaps.
    EXPECT_EQ(shape(t1.children), c.c6 ? "D D" : "D");  // no gaps in this tile
    EXPECT_EQ(rowsOfKind<DamageRow>(t1.children)[0].labelColour, (Colour{Swatch::blue, 500}));
  }
}

// With Icefang on, each normal hit ratio is scaled by 143.2%, and plunges are left alone.
TEST_F(GroupCLinesTest, WriothesleyFistHitsUnderTheSkill) {
  for (const bool icefang : {false, true}) {
    SCOPED_TRACE(icefang);
    vals().wriothesleyIcefangRushOn = icefang;
    const auto hit = [&](double r) { return icefang ? r * 143.2 / 100 : r; };
    const SkillDamageModel m = model("10000086");
    const TileModel& t2 = *tilesOf(*m.panel(PanelKind::normal)).at(1);
    Triplet loop{};
    // Unlike the Noelle and Dehya loops, this loop counts the 4-Hit twice, matching its "×2"
    // label.
    for (double r : {31.7, 35.6, 45.5, 48.3, 48.3, 57.7}) {
      const Triplet t = formula(atkTerm(hit(r)), {}, "cryo", "normal");
      for (std::size_t i = 0; i < 3; ++i) loop[i] += t[i];
    }
    const std::vector<DamageRow> head = rowsOfKind<DamageRow>(t2.head);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].label.text(), "Normal Attack Damage/per loop:");
    // The tolerance is relative because each term is a scaled product.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(head[0].values[i], loop[i], 1e-9 * loop[i]);

    // Scaled labels keep the base ratio, adding "% ×143.2" before the closing "%", for example
    // "31.7% ×143.2%".
    const std::string x = icefang ? "% \u00d7143.2" : "";
    expectLines(rowsOfKind<DamageRow>(t2.children),
                {
                    {"1-Hit Damage:(31.7" + x + "%)", formula(atkTerm(hit(31.7)), {}, "cryo", "normal")},
                    {"2-Hit Damage:(35.6" + x + "%)", formula(atkTerm(hit(35.6)), {}, "cryo", "normal")},
                    {"3-Hit Damage:(45.5" + x + "%)", formula(atkTerm(hit(45.5)), {}, "cryo", "normal")},
                    {"4-Hit Damage:(48.3" + x + "% \u00d72)", formula(atkTerm(hit(48.3)), {}, "cryo", "normal")},
                    {"5-Hit Damage:(57.7" + x + "%)", formula(atkTerm(hit(57.7)), {}, "cryo", "normal")},
                    {"Plunge Damage:(56.8%)", formula(atkTerm(56.8), {}, "cryo", "plunge")},
                    {"Low Plunge Damage:(113.6%)", formula(atkTerm(113.6), {}, "cryo", "plunge")},
                    {"High Plunge Damage:(141.9%)", formula(atkTerm(141.9), {}, "cryo", "plunge")},
                });
    EXPECT_EQ(shape(t2.children), childrenWithGaps(8));
  }
}

TEST_F(GroupCLinesTest, WriothesleyWolfbiteBonus) {
  struct Case {
    bool c2;
    Int stack;
    double bonus;
  };
  // The Wolfbite bonus is 40 per stack, and only with C2: 5 gives 200, 2 gives 80, and 0 stacks or
  // C2 off give 0.
  const Case cases[] = {{true, 5, 200}, {false, 5, 0}, {true, 0, 0}, {true, 2, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.c2 << c.stack);
    vals().wriothesleyC2On = c.c2;
    vals().wriothesleyReckoningStack = c.stack;
    const std::vector<DamageRow> rows = damageRowsOf(*model("10000086").panel(PanelKind::burst));
    // The Melt row takes the same bonus as its head, and the Surging Blade lines take none.
    expectLines(rows, {{"Darkgold Wolfbite DMG:(203.0% \u00d75)", formula(atkTerm(203), {c.bonus}, "cryo", "burst")},
                       {"Melt:(150.0%)", formula(atkTerm(203), {c.bonus}, "cryo", "burst", 1.5)},
                       {"Surging Blade DMG:(4.0%)", formula(atkTerm(4), {}, "cryo", "burst")},
                       {"Melt:(150.0%)", formula(atkTerm(4), {}, "cryo", "burst", 1.5)}});
    EXPECT_EQ(rows[1].labelColour, (Colour{Swatch::blue, 500}));
    EXPECT_EQ(rows[3].labelColour, (Colour{Swatch::blue, 500}));
  }
}

// ---- every character on the shipped catalogue ---------------------------------------------

class GroupCDefaultBuildTest : public ShippedCatalogueTest {};

// For each listed id, this loads the character and its default weapon from the shipped catalogue,
// recomputes stats, then builds the model. Stats must be computed before the model is built.
TEST_F(GroupCDefaultBuildTest, EveryCharacterShowsFiniteLines) {
  const char* ids[] = {"10000075", "10000082", "10000078", "10000034", "10000079",
                       "10000087", "10000084", "10000089", "10000086"};
  GlobalState& gs = GlobalState::instance();
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    const CharacterPtr c = CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
    ASSERT_EQ(c->entity.id, id);
    // An empty default weapon skips both the load and the selection.
    if (!c->defaultWeapon.empty()) WeaponManager::loadFromRemote(WeaponManager::getWeapon(c->defaultWeapon));
    vals().currentcharacter = id;
    gs.setCurrentCharacter(id);
    if (!c->defaultWeapon.empty()) gs.setWeaponSelect(c->defaultWeapon);
    // This runs before buildcalc, which then fills in totals such as totalAtk, checked next.
    weaponstatcontrol();
    buildcalc();
    ASSERT_GT(vals().totalAtk, 0.0);

    const SkillDamageModel m = buildSkillDamageModel();
    // Only this id has no skill panel, so it shows three panels instead of four.
    const bool hasSkill = std::string_view(id) != "10000086";
    ASSERT_EQ(m.panels.size(), hasSkill ? 4u : 3u);
    for (const PanelModel& p : m.panels) {
      expectFiniteRows(p, id);
      // The reactions panel is checked for finite rows only, not for a damaging head line.
      if (p.kind == PanelKind::reactions) continue;
      // Every panel of these characters holds lines, and their heads deal damage.
      const std::vector<DamageRow> rows = damageRowsOf(p);
      ASSERT_FALSE(rows.empty()) << static_cast<int>(p.kind);
      EXPECT_GT(rows.front().values[0], 0.0) << rows.front().label.text();
    }
  }
}

}  // namespace
