// The typed values of the options panel: the field rules, the manual and "diy"
// tiles' tables, and what their handlers write.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "engine_test_support.h"
#include "options/actions.h"
#include "options/options_panel.h"

using namespace talmora;
using namespace talmora::options;

namespace {

// Fixture for the full panel. model() rebuilds it on each call, so it reflects values written just
// before.
class OptionsFields : public enginetest::CountingEngineTest {
protected:
  static OptionsModel model() { return buildOptionsModel(lines::currentContext()); }

  // The shown control that edits or switches a value.
  static const ControlModel* byValue(const OptionsModel& m, Kind kind, std::string_view name) {
    // Returns the first shown control, in display order, that has this kind and whose target has
    // this name; returns nullptr when there is none, as for the diy fields while the current
    // character is not diy.
    for (const ControlModel* c : m.controls())
      if (c->kind == kind && c->source->target.name == name) return c;
    return nullptr;
  }
};

}  // namespace

// filterDigits(previous, typed, limit) keeps only digits. When previous already holds limit
// digits, a longer entry is refused whole and previous returned, wherever the extra digit sits.
// When previous is shorter, a longer entry is cut to its first limit digits, so 123456 becomes
// 1234.
TEST(FieldRules, DigitsUpToTheLimit) {
  struct Case {
    const char *previous, *typed;
    int limit;
    const char* kept;
  };
  const Case cases[] = {
      {"12", "12a", 4, "12"},        // a letter is dropped
      {"1234", "12345", 4, "1234"},  // a fifth digit is refused
      {"1234", "51234", 4, "1234"},  // wherever it is typed
      {"", "12a4", 3, "124"},        // a paste keeps its digits
      {"", "123456", 4, "1234"},     // cut to the limit when the field was not full
      {"12", "", 4, ""},             // cleared
      {"", "0800", 4, "0800"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.previous) + " -> " + c.typed);
    EXPECT_EQ(filterDigits(c.previous, c.typed, c.limit), c.kept);
  }
  // The text keeps leading zeros but parsing drops them: 0800 stays as typed and parses to 800.
  // Empty text parses to 0.
  EXPECT_EQ(parseIntField(""), 0);
  EXPECT_EQ(parseIntField("0800"), 800);
  EXPECT_EQ(parseIntField("9999"), 9999);
}

// filterDecimal keeps the longest leading match of up to nine digits, then an optional point and
// up to two decimals, and drops everything from the first break on. So 12a5 keeps 12, 1..2 keeps
// "1.", 1.234 keeps 1.23, and text starting with a point or a letter keeps nothing.
TEST(FieldRules, DecimalLeadingMatch) {
  struct Case {
    const char* typed;
    const char* kept;
    double value;
  };
  // A run of 400 nines still yields nine digits and 999999999.
  const std::string longDigits(400, '9');
  const Case cases[] = {
      {"1.234", "1.23", 1.23},
      {".5", "", 0.0},  // a leading point cannot be typed
      {"a", "", 0.0},   // nor a letter
      {"12.", "12.", 12.0},
      {"12a5", "12", 12.0},
      {"1..2", "1.", 1.0},
      {"", "", 0.0},
      {"1234567890.5", "123456789", 123456789.0},  // nine digits before the point
      {longDigits.c_str(), "999999999", 999999999.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(filterDecimal(c.typed), c.kept);
    // A kept trailing point parses as the whole number, so "12." gives 12.0.
    EXPECT_DOUBLE_EQ(parseDecimalField(c.kept), c.value);
  }
}

TEST_F(OptionsFields, SectionsInOrderAndTheCustomTileOnlyForDiy) {
  auto keys = [] {
    std::vector<std::string> out;
    // Each key gets + when its section starts open and - when it starts closed.
    for (const SectionModel& s : model().sections) out.push_back(s.key + (s.initiallyOpen ? "+" : "-"));
    return out;
  };
  vals().currentcharacter = "10000037";
  EXPECT_EQ(keys(), (std::vector<std::string>{"character+", "weapon+", "artifact+", "usual-", "manual-"}));
  vals().currentcharacter = "diy";
  // Only the diy character adds the diy section, placed last and open.
  EXPECT_EQ(keys(), (std::vector<std::string>{"character+", "weapon+", "artifact+", "usual-", "manual-", "diy+"}));
  const OptionsModel m = model();
  EXPECT_EQ(m.section("weapon")->title.text(), "Weapon");
  EXPECT_EQ(m.section("manual")->title.text(), "Manual Adjusts");
  EXPECT_TRUE(m.section("diy")->reopens);
}

TEST_F(OptionsFields, ManualPairsAndCustomRows) {
  vals().currentcharacter = "diy";
  // These two values are set so that the fields' start texts below show them: 500 for manualatk
  // and 150.5 for manualnormalatk.
  vals().manualatk = 500;
  vals().manualnormalatk = 150.5;
  const OptionsModel m = model();
  struct Pair {
    const char *on, *chip, *value, *field, *start;
    int digits;
  };
  const Pair pairs[] = {
      {"manualatkOn", "ATK", "manualatk", "Bonus atk:", "500", 4},
      {"manualCRpercentOn", "Crit Rate%", "manualCRpercent", "Bonus Crit Rate%:", "0", 2},
      {"manualatkpercentOn", "ATK%", "manualatkpercent", "Bonus atk%:", "0", 3},
      {"manualCDpercentOn", "Crit Damage%", "manualCDpercent", "Bonus Crit Damage%:", "0", 3},
      {"manualEMOn", "EM", "manualEM", "Bonus EM:", "0", 3},
      {"manualDMGpercentOn", "Damage Bonus%", "manualDMGpercent", "Damage Bonus%:", "0", 3},
      {"manualresdebuffOn", "RES debuff", "manualresdebuff", "Enemy Res Decrease:", "0", 2},
      {"manualbasicatkOn", "Basic ATK", "manualbasicatk", "Bonus basic atk:", "0", 4},
      {"manualhppercentOn", "HP%", "manualhppercent", "Bonus hp%:", "0", 3},
      {"manualdefpercentOn", "DEF%", "manualdefpercent", "Bonus def%:", "0", 3},
      {"manualERpercentOn", "Energy Recharge%", "manualERpercent", "Bonus ER%:", "0", 3},
  };
  std::vector<std::string> order;
  // Every manual bonus is a red switch chip, shade 300 when selected and 200 when not, off after
  // reset, with its label as tooltip. Beside it is an int field with its own label, no tooltip and
  // a digit limit of 2 to 4.
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.on);
    const ControlModel* chip = byValue(m, Kind::switchChip, p.on);
    const ControlModel* field = byValue(m, Kind::intField, p.value);
    ASSERT_NE(chip, nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(chip->label.text(), p.chip);
    EXPECT_EQ(chip->tooltip, chip->label);
    EXPECT_EQ(chip->selectedColour, (colour::Colour{colour::Swatch::red, 300}));
    EXPECT_EQ(chip->unselectedColour, (colour::Colour{colour::Swatch::red, 200}));
    EXPECT_FALSE(chip->selected);
    EXPECT_EQ(field->label.text(), p.field);
    EXPECT_EQ(field->initialText, p.start);
    EXPECT_EQ(field->maxDigits, p.digits);
    EXPECT_FALSE(field->hasTooltip);
    order.push_back(p.on);
    order.push_back(p.value);
  }
  // In display order, each chip before its field.
  std::vector<std::string> shown;
  // Keys start with their section key, so the manual/ prefix picks that section's controls in
  // display order: chip before field for each pair, and pairs in table order.
  for (const ControlModel* c : m.controls())
    if (c->key.rfind("manual/", 0) == 0) shown.push_back(std::string(c->source->target.name));
  EXPECT_EQ(shown, order);

  struct Custom {
    const char *value, *label, *start;
  };
  const Custom customs[] = {
      {"manualnormalatk", "Normal Attack DMG%", "150.5"},
      {"manualchargedatk", "Charged Attack DMG%", "200"},
      {"manualplungeatk", "Plunge Damage%", "200"},
      {"manualelementalskill", "Elemental Skill DMG%", "300"},
      {"manualelementalburst", "Elemental Burst DMG%", "500"},
  };
  // The diy body has five entries, one per custom multiplier.
  const auto all = m.section("diy")->body;
  ASSERT_EQ(all.size(), 5u);
  // Apart from the 150.5 written above, the custom fields start from the values resetValues
  // leaves: 200, 200, 300 and 500.
  for (const Custom& c : customs) {
    SCOPED_TRACE(c.value);
    const ControlModel* field = byValue(m, Kind::decimalField, c.value);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->label.text(), c.label);
    EXPECT_EQ(field->initialText, c.start);
  }
  int infoChips = 0;  // of the custom tile
  // Only info chips keyed under diy/ are counted. The test expects five, each shown selected in
  // red shade 300.
  for (const ControlModel* c : m.controls()) {
    if (c->kind != Kind::infoChip || c->key.rfind("diy/", 0) != 0) continue;
    ++infoChips;
    EXPECT_TRUE(c->selected);
    EXPECT_EQ(c->selectedColour, (colour::Colour{colour::Swatch::red, 300}));
  }
  EXPECT_EQ(infoChips, 5);
}

TEST_F(OptionsFields, FieldsWriteTheirValueAndNotTheSwitch) {
  vals().currentcharacter = "diy";
  const OptionsModel m = model();
  const Control& atk = *byValue(m, Kind::intField, "manualatk")->source;
  const Control& normal = *byValue(m, Kind::decimalField, "manualnormalatk")->source;

  // Editing a field writes only its value: typing 12 leaves the switch off.
  edit(atk, "12");
  EXPECT_EQ(vals().manualatk, 12);
  EXPECT_FALSE(vals().manualatkOn);
  vals().manualatkOn = true;
  // An empty edit writes 0 while the switch stays on.
  edit(atk, "");
  EXPECT_EQ(vals().manualatk, 0);
  EXPECT_TRUE(vals().manualatkOn);

  edit(normal, "1.23");
  EXPECT_DOUBLE_EQ(vals().manualnormalatk, 1.23);
  edit(normal, "");
  EXPECT_DOUBLE_EQ(vals().manualnormalatk, 0.0);
  // Four edits made four refreshes.
  EXPECT_EQ(engineRuns, 4);

  // A chip tap switches the bonus and nothing else.
  tap(*byValue(m, Kind::switchChip, "manualatkOn")->source);
  // The tap flips manualatkOn from true to false and leaves manualatk at the 0 written by the last
  // empty edit; one more refresh makes 5.
  EXPECT_FALSE(vals().manualatkOn);
  EXPECT_EQ(vals().manualatk, 0);
  EXPECT_EQ(engineRuns, 5);
}

TEST_F(OptionsFields, AFieldStartsFromItsValue) {
  struct Case {
    void (*set)();
    const char* name;
    Kind kind;
    const char* text;
  };
  const Case cases[] = {
      {[] {}, "manualatk", Kind::intField, "0"},
      {[] { vals().manualatk = 500; }, "manualatk", Kind::intField, "500"},
      {[] {}, "manualnormalatk", Kind::decimalField, "100"},
      {[] { vals().manualnormalatk = 100.5; }, "manualnormalatk", Kind::decimalField, "100.5"},
      {[] { vals().manualelementalburst = 80.0; }, "manualelementalburst", Kind::decimalField, "80.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case resets and picks diy so the custom fields are shown, then writes at most one
    // value. The expected texts differ for decimals: the reset manualnormalatk shows as 100, while
    // a written 80.0 shows as 80.0.
    resetValues();
    vals().currentcharacter = "diy";
    c.set();
    EXPECT_EQ(byValue(model(), c.kind, c.name)->initialText, c.text);
  }
}
