// The damage panel of the start build (ganyu) on the shipped catalogue, line by line
// against the damage formula called with the terms each line lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "lines/skill_damage.h"
#include "text/number_text.h"
#include "lines_test_support.h"

using namespace talmora;
using namespace talmora::lines;
using namespace talmora::linestest;

namespace {

// Runs against the shipped catalogue through the ShippedCatalogueTest fixture.
class DefaultBuildLinesTest : public ShippedCatalogueTest {};

// One expected damage line: its label, the terms handed to the formula, any extra damage bonuses,
// the element, the attack kind, and a reaction multiplier where 1 means no reaction.
struct Hit {
  std::string label;
  std::vector<Terms> rows;  // one row, or the rows of a summed line
  std::vector<double> extras;
  const char* elem;
  const char* kind;
  double factor;
};

// Compares rows by position. For each expected hit it sums the formula over the hit's rows and
// requires each of the three modes to be positive, to equal the row value, and to be shown with
// one decimal.
void expectRows(const std::vector<DamageRow>& got, const std::vector<Hit>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const Hit& h = want[i];
    EXPECT_EQ(got[i].label.text(), h.label) << i;
    const Triplet sum = formulaSum(h.rows, h.extras, h.elem, h.kind, h.factor);
    for (std::size_t m = 0; m < 3; ++m) {
      EXPECT_GT(sum[m], 0.0) << h.label;
      EXPECT_DOUBLE_EQ(got[i].values[m], sum[m]) << h.label << " " << kModes[m];
      EXPECT_EQ(got[i].texts[m], formatFixed(sum[m], 1)) << h.label;
    }
  }
}

TEST_F(DefaultBuildLinesTest, GanyuLinesMatchTheFormula) {
  const Values& v = vals();
  // These guards check the two assumptions the expected lines rest on: which character is
  // selected, and a nonzero charged ratio.
  ASSERT_EQ(v.currentcharacter, "10000037");
  ASSERT_GT(v.ganyuChargedAimShootRatio, 0.0);
  const SkillDamageModel m = buildSkillDamageModel();
  // The melt factor is 1.5 scaled by the melt bonus percent, and the label shows that product as a
  // percent. A bonus of 100 gives factor 1.5 and the label Melt:(150.0%).
  const double melt = 1.5 * v.meltBonus / 100;
  const std::string meltLabel = "Melt:(" + formatFixed(1.5 * v.meltBonus, 1) + "%)";
  // Every line here scales on total attack only, as a single term carrying the ratio.
  const auto r = [](double ratio) { return std::vector<BaseSectionItem>{{ratio, "allatk"}}; };
  // Ratio labels use formatDouble, unlike the melt label, which is fixed to one decimal.
  const auto label = [](const char* key, double ratio) { return std::string(key) + ":(" + formatDouble(ratio) + "%)"; };

  std::vector<Hit> normal = {
      {label("Charged Aim Shoot Damage", v.ganyuChargedAimShootRatio),
       {r(v.ganyuChargedAimShootRatio)},
       {},
       "cryo",
       "charged",
       1},
      {meltLabel, {r(v.ganyuChargedAimShootRatio)}, {}, "cryo", "charged", melt},
  };
  const double hits[] = {v.hit1Ratio, v.hit2Ratio, v.hit3Ratio, v.hit4Ratio, v.hit5Ratio, v.hit6Ratio};
  for (int i = 0; i < 6; ++i) {
    const std::string key = std::to_string(i + 1) + "-Hit Damage";
    normal.push_back({label(key.c_str(), hits[i]), {r(hits[i])}, {}, "physical", "normal", 1});
  }
  normal.push_back({label("Aim Shoot Damage", v.aimShootRatio), {r(v.aimShootRatio)}, {}, "physical", "normal", 1});
  normal.push_back({label("Plunge Damage", v.plungeRatio), {r(v.plungeRatio)}, {}, "physical", "plunge", 1});
  normal.push_back({label("Low Plunge Damage", v.lowPlungeRatio), {r(v.lowPlungeRatio)}, {}, "physical", "plunge", 1});
  normal.push_back(
      {label("High Plunge Damage", v.highPlungeRatio), {r(v.highPlungeRatio)}, {}, "physical", "plunge", 1});
  normal.push_back({label("Frostflake Arrow", v.ganyuFrostflakeArrowRatio),
                    {r(v.ganyuFrostflakeArrowRatio)},
                    {},
                    "cryo",
                    "charged",
                    1});
  normal.push_back({meltLabel, {r(v.ganyuFrostflakeArrowRatio)}, {}, "cryo", "charged", melt});
  // Only the bloom lines and their melt variant take the extra charged bonus; the arrow lines pass
  // none.
  const std::vector<double> amos = {v.amosExtraChargedDmgBonus};
  normal.push_back({label("Frostflake Bloom", v.ganyuFrostflakeArrowBloomRatio),
                    {r(v.ganyuFrostflakeArrowBloomRatio)},
                    amos,
                    "cryo",
                    "charged",
                    1});
  normal.push_back({meltLabel, {r(v.ganyuFrostflakeArrowBloomRatio)}, amos, "cryo", "charged", melt});

  std::vector<DamageRow> got = damageRowsOf(*m.panel(PanelKind::normal));
  // After the listed lines the panel ends with two summed lines, plain and then melted. They are
  // taken off before expectRows and checked on their own below.
  ASSERT_EQ(got.size(), normal.size() + 2);
  const DamageRow all = got[got.size() - 2];
  const DamageRow allMelt = got.back();
  got.resize(normal.size());
  expectRows(got, normal);
  // The summed line: arrow without and bloom with the extra bonus.
  const Triplet arrow = formula(r(v.ganyuFrostflakeArrowRatio), {}, "cryo", "charged");
  const Triplet bloom = formula(r(v.ganyuFrostflakeArrowBloomRatio), amos, "cryo", "charged");
  const Triplet arrowMelt = formula(r(v.ganyuFrostflakeArrowRatio), {}, "cryo", "charged", melt);
  const Triplet bloomMelt = formula(r(v.ganyuFrostflakeArrowBloomRatio), amos, "cryo", "charged", melt);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(all.values[i], arrow[i] + bloom[i]);
    EXPECT_DOUBLE_EQ(allMelt.values[i], arrowMelt[i] + bloomMelt[i]);
  }

  // The skill and burst panels each hold one cryo hit followed by its melt variant.
  expectRows(damageRowsOf(*m.panel(PanelKind::skill)),
             {{label("Trail of the Qilin DMG", v.ganyuTrailOfTheQilinRatio),
               {r(v.ganyuTrailOfTheQilinRatio)},
               {},
               "cryo",
               "skill",
               1},
              {meltLabel, {r(v.ganyuTrailOfTheQilinRatio)}, {}, "cryo", "skill", melt}});
  expectRows(damageRowsOf(*m.panel(PanelKind::burst)),
             {{label("Celestial Shower/per Ice Shard", v.ganyuCelestialShowerRatio),
               {r(v.ganyuCelestialShowerRatio)},
               {},
               "cryo",
               "burst",
               1},
              {meltLabel, {r(v.ganyuCelestialShowerRatio)}, {}, "cryo", "burst", melt}});

  // The skill panel opens with an HP bar whose width is the HP divided by 500.
  const BarRow& hp = std::get<BarRow>(m.panel(PanelKind::skill)->items.front());
  EXPECT_EQ(hp.label.text(), "Trail of the Qilin HP:(" + formatFixed(v.ganyuTrailOfTheQilinHp, 1) + ")");
  EXPECT_DOUBLE_EQ(hp.width, v.ganyuTrailOfTheQilinHp / 500);
}

}  // namespace
