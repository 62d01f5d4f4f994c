/*
 * Tests the weapon and reaction blocks of the damage panel by building each block on its own with
 * appendBlock or appendReactions, then reducing the items to label strings or reading their rows.
 * Each test starts from the fixture's reset start values. It sets switches, stored damage values
 * or reaction bonuses on vals(), then checks labels, texts, colours and widths. The weapon tests
 * cover percentages that follow the refinement, switch lines that appear on any weapon, and where
 * the weapon lines sit in the full normal panel. The reaction tests cover conditional entries,
 * columns, bar widths against the scale, and the three-value crit form that some reactions take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "lines/line_eval.h"
#include "lines/skill_damage.h"
#include "lines/tables.h"
#include "lines_test_support.h"

using namespace talmora;
using namespace talmora::lines;
using namespace talmora::linestest;

namespace {

using talmora::colour::Swatch;

// The default template argument is keepStartValues, so no build numbers are applied on top of the
// reset values.
class WeaponReactionLinesTest : public LinesTestBase<> {
protected:
  // Builds only the weapon block into a fresh list, so no other panel content shows up in the
  // result. The scale is fixed at 10 and only the refinement varies.
  std::vector<ItemModel> weaponItems(std::string_view weapon, Int ref) {
    std::vector<ItemModel> out;
    appendBlock(weaponLines(), PanelContext{vals(), ref, weapon, 10}, "weapon", out);
    return out;
  }

  // Builds the reaction block alone for weapon "15502" at refinement 1. The scale is a parameter
  // so tests can check which widths follow it.
  std::vector<ItemModel> reactionItems(Int scale = 10) {
    std::vector<ItemModel> out;
    appendReactions(reactionEntries(), PanelContext{vals(), 1, "15502", scale}, out);
    return out;
  }

  // Writes `b` into every listed reaction bonus through pointers to members. The tests pass 100.0,
  // which yields the base percentages in the labels, such as Superconduct at 100.0%.
  static void setBonuses(double b) {
    Values& v = vals();
    for (double Values::*p :
         {&Values::superconductBonus, &Values::overloadedBonus, &Values::bloomBonus, &Values::bountifulCoresBloomBonus,
          &Values::hyperbloomBonus, &Values::burgeonBonus, &Values::electroChargedBonus, &Values::shatteredBonus,
          &Values::swirlBonus, &Values::burningBonus}) {
      v.*p = b;
    }
  }
};

// Gives one string per damage row, reaction row, gap or column, and nothing for other kinds. A gap
// becomes "gap N" with its height truncated to an int, and a column becomes "column:" plus its
// first row's label. That first row must be a ReactionRow, or std::get throws.
std::vector<std::string> labels(const std::vector<ItemModel>& items) {
  std::vector<std::string> out;
  for (const ItemModel& item : items) {
    if (const auto* d = std::get_if<DamageRow>(&item)) out.push_back(d->label.text());
    if (const auto* r = std::get_if<ReactionRow>(&item)) out.push_back(r->label.text());
    if (const auto* g = std::get_if<GapRow>(&item)) out.push_back("gap " + std::to_string(int(g->height)));
    if (const auto* c = std::get_if<ColumnModel>(&item)) {
      out.push_back("column:" + std::get<ReactionRow>(c->rows.front()).label.text());
    }
  }
  return out;
}

// ---- Weapon lines ---------------------------------------------------------------------------

TEST_F(WeaponReactionLinesTest, WeaponLabelsFollowTheRefinement) {
  // One weapon at one refinement, with its expected labels. "15502" at refinement 1 expects none.
  struct Case {
    const char* weapon;
    Int ref;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"12501", 1, {"Vacuum Blade:(80%)"}},
      {"12501", 5, {"Vacuum Blade:(160%)"}},
      {"13403", 1, {"Crescent Pike:(20%)"}},
      {"13403", 5, {"Crescent Pike:(40%)"}},
      {"14501", 2, {"Skyward AtlasPhysical DMG:(200%)"}},
      {"12412", 3, {"a huge onrush of tuna:(150%)"}},
      {"15409", 1, {"The Viridescent HuntDMG:(40%)"}},
      {"12411", 1, {"Everfrost Icicle:(80%)", "gap 5", "Everfrost Icicle(Affected by Cryo):(200%)"}},
      {"13409", 4, {"Dragon Spine:(125%)", "gap 10", "Dragon SpineCryo:(320%)"}},
      {"15502", 1, {}},
  };
  // Each case builds its own list. The same weapon shows different percentages per refinement,
  // e.g. 80% at r1 and 160% at r5.
  for (const Case& c : cases) {
    EXPECT_EQ(labels(weaponItems(c.weapon, c.ref)), c.expected) << c.weapon << " r" << c.ref;
  }
}

// The three switches add their lines even on "15502", which gives no lines alone. The second
// line's percentage still follows the refinement: 40% at r5, 20% at r1.
TEST_F(WeaponReactionLinesTest, SwitchLinesFollowTheSwitchNotTheWeapon) {
  vals().skywardblade2On = true;
  vals().skywardharp1On = true;
  vals().skywardspine2On = true;
  EXPECT_EQ(labels(weaponItems("12501", 5)),
            (std::vector<std::string>{"Echoing Ballad Physical AoE:(125%)", "Sky-Piercing Fang additional ATK:(40%)",
                                      "Black Wing Vacuum Blade AoE:(100%)", "Vacuum Blade:(160%)"}));
  EXPECT_EQ(labels(weaponItems("15502", 1)).front(), "Echoing Ballad Physical AoE:(125%)");
  EXPECT_EQ(labels(weaponItems("15502", 1))[1], "Sky-Piercing Fang additional ATK:(20%)");
}

// The stored triplet is shown with one decimal, so 1500.25 reads "1500.3". The first width, 20.0,
// is 1000.0 / 50 at the fixed scale 10.
TEST_F(WeaponReactionLinesTest, WeaponLinesShowTheStoredTripletInGrey) {
  vals().skywardprideDmgNonCrit = 1000.0;
  vals().skywardprideDmgExp = 1500.25;
  vals().skywardprideDmgCrit = 2000.0;
  const std::vector<ItemModel> items = weaponItems("12501", 1);
  // Exactly one item, because this weapon at refinement 1 has a single line and no gaps.
  ASSERT_EQ(items.size(), 1u);
  const DamageRow& row = std::get<DamageRow>(items[0]);
  EXPECT_EQ(row.texts, (std::array<std::string, 3>{"1000.0", "1500.3", "2000.0"}));
  EXPECT_EQ(row.colours[0], (Colour{Swatch::grey, 500}));
  EXPECT_EQ(row.colours[1], (Colour{Swatch::grey, 700}));
  EXPECT_EQ(row.labelColour, black);
  EXPECT_DOUBLE_EQ(row.widths[0], 20.0);
}

// Runs the whole model builder rather than one block. The last four items must be a gap of 10 and
// then the weapon's lines, so the weapon block ends the normal panel.
TEST_F(WeaponReactionLinesTest, NormalPanelEndsWithTheWeaponLines) {
  vals().currentcharacter = "10000037";
  GlobalState::instance().setWeaponSelect("12411");
  const SkillDamageModel m = buildSkillDamageModel();
  const std::vector<std::string> l = labels(m.panel(PanelKind::normal)->items);
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(l.end() - 4, l.end()),
            (std::vector<std::string>{"gap 10", "Everfrost Icicle:(80%)", "gap 5",
                                      "Everfrost Icicle(Affected by Cryo):(200%)"}));
}

// ---- Reactions -------------------------------------------------------------------------------

TEST_F(WeaponReactionLinesTest, ReactionLabelsAtNoBonus) {
  // Labels alternate with gaps of 10 and no column appears. With this character and the set switch
  // off, neither conditional entry shows, as the next test also checks.
  setBonuses(100.0);
  vals().currentcharacter = "10000037";
  EXPECT_EQ(labels(reactionItems()),
            (std::vector<std::string>{"Superconduct:(100.0%)", "gap 10", "Overloaded:(400.0%)", "gap 10",
                                      "Bloom:(400.0%)", "gap 10", "Hyperbloom:(600.0%)", "gap 10", "Burgeon:(600.0%)",
                                      "gap 10", "Electro-Charged:(240.0% \u00d7 2)", "gap 10", "Shattered:(100.0%)",
                                      "gap 10", "Swirl:(100.0%)", "gap 10", "Burning:(50.0%)"}));
}

TEST_F(WeaponReactionLinesTest, ConditionalReactionEntries) {
  setBonuses(100.0);
  vals().oceanhued4pOn = true;
  // With the set switch on for this character, the list opens with a column whose first row is the
  // Sea-Dyed Foam line, then a gap.
  vals().currentcharacter = "10000070";
  const std::vector<ItemModel> items = reactionItems();
  const std::vector<std::string> l = labels(items);
  EXPECT_EQ(l.front(), "column:Sea-Dyed Foam:(30000HP)");
  EXPECT_EQ(l[1], "gap 10");
  // Bountiful Cores Bloom follows Bloom in a column of its own, its gap inside.
  const auto it = std::find(l.begin(), l.end(), "column:Bountiful Cores Bloom:(400.0%)");
  ASSERT_NE(it, l.end());
  // Bloom sits two places before the column, with the gap of 10 after Bloom between them.
  EXPECT_EQ(*(it - 2), "Bloom:(400.0%)");
  EXPECT_EQ(*(it + 1), "Hyperbloom:(600.0%)");
  // The label index is used as an item index. This holds only while every item in this block
  // yields exactly one label.
  const ColumnModel& col = std::get<ColumnModel>(items[static_cast<std::size_t>(it - l.begin())]);
  ASSERT_EQ(col.rows.size(), 2u);
  EXPECT_DOUBLE_EQ(std::get<GapRow>(col.rows[1]).height, 10.0);

  // Switching back to the other character with the set switch off removes both conditional entries
  // from every label.
  vals().currentcharacter = "10000037";
  vals().oceanhued4pOn = false;
  for (const std::string& s : labels(reactionItems())) {
    EXPECT_EQ(s.find("Bountiful"), std::string::npos);
    EXPECT_EQ(s.find("Sea-Dyed"), std::string::npos);
  }
}

// Runs scales 10 and 20 with the same expectations, so reaction value widths don't follow the
// scale. Index 10 is Electro-Charged and 14 is Swirl, counting labels and gaps as in the no-bonus
// list.
TEST_F(WeaponReactionLinesTest, ReactionValueRowsAndBarsIgnoreTheScale) {
  setBonuses(100.0);
  vals().electroChargedDmg = 1234.56;
  vals().swirlCryoDmg = 500.0;
  vals().swirlElectroDmg = 250.0;
  for (Int scale : {10, 20}) {
    const std::vector<ItemModel> items = reactionItems(scale);
    const ReactionRow& ec = std::get<ReactionRow>(items[10]);
    ASSERT_EQ(ec.values.size(), 1u);
    EXPECT_EQ(ec.values[0].key.text(), "DMG:");
    EXPECT_EQ(ec.values[0].text, "1234.6 \u00d7 2");
    EXPECT_EQ(ec.values[0].colour, (Colour{Swatch::purple, 400}));
    // Value widths are the value over 50: 1234.56 / 50 ≈ 24.69, Swirl 500 / 50 = 10 and 250 / 50 =
    // 5.
    EXPECT_DOUBLE_EQ(ec.values[0].width, 1234.56 / 50);
    const ReactionRow& swirl = std::get<ReactionRow>(items[14]);
    ASSERT_EQ(swirl.values.size(), 4u);
    EXPECT_EQ(swirl.values[0].key.text(), "DMG on Cryo:");
    EXPECT_EQ(swirl.values[3].key.text(), "DMG on Electro:");
    EXPECT_DOUBLE_EQ(swirl.values[0].width, 10.0);
    EXPECT_DOUBLE_EQ(swirl.values[3].width, 5.0);
    EXPECT_EQ(swirl.values[1].colour, (Colour{Swatch::red, 400}));
    EXPECT_DOUBLE_EQ(swirl.valueGap, 5.0);
  }
}

// With this switch and character, Bloom and Burning become DamageRows with three values: the
// second is 1.2 times the first and the third twice it, so Burning's 300 gives 360 and 600.
TEST_F(WeaponReactionLinesTest, ReactionCritForm) {
  setBonuses(100.0);
  vals().bloomDmg = 1000.0;
  vals().burningDmg = 300.0;
  vals().superconductDmg = 700.0;
  vals().nahidaconstellation2On2 = true;
  vals().currentcharacter = "10000070";
  for (Int scale : {10, 20}) {
    const std::vector<ItemModel> items = reactionItems(scale);
    const DamageRow& bloom = std::get<DamageRow>(items[4]);
    EXPECT_EQ(bloom.label.text(), "Bloom:(400.0%)");
    EXPECT_DOUBLE_EQ(bloom.values[1], 1.2 * bloom.values[0]);
    EXPECT_DOUBLE_EQ(bloom.values[2], 2 * bloom.values[0]);
    EXPECT_EQ(bloom.colours[2], (Colour{Swatch::green, 900}));
    // Unlike reaction value rows, crit-form widths follow the scale: 1000 / 50 is 20 at scale 10
    // and 40 at scale 20.
    EXPECT_DOUBLE_EQ(bloom.widths[0], 1000.0 / 50 * static_cast<double>(scale) / 10);
    // Bountiful Cores Bloom in its crit form stands in the panel's column.
    EXPECT_TRUE(std::holds_alternative<DamageRow>(items[6]));
    const DamageRow& burning = std::get<DamageRow>(items.back());
    EXPECT_EQ(burning.texts, (std::array<std::string, 3>{"300.0", "360.0", "600.0"}));
    EXPECT_EQ(burning.colours[0], (Colour{Swatch::red, 500}));
    // Entries without a crit form keep one value.
    EXPECT_TRUE(std::holds_alternative<ReactionRow>(items[0]));
  }
}

}  // namespace
