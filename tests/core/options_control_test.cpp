// Option controls: what each handler kind writes, the one refresh it ends with, and
// what the model shows afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "engine_test_support.h"
#include "lines/line_table.h"
#include "options/actions.h"
#include "options/options_model.h"

using namespace talmora;
using namespace talmora::options;
using lines::key;

namespace {

// Fixture on the counting engine base. Each test reads engineRuns to check how many refreshes its
// handlers started.
class OptionsControl : public enginetest::CountingEngineTest {
protected:
  // The selection of every control of a section, in order.
  static std::vector<bool> selections(const Section& s) {
    // Evaluates this one section alone in the current context, so the model holds only its
    // controls. The flags follow m.controls() order, which for kinds() runs row by row and chip by
    // chip: 3 info, 5 amos, 2 haran, 2 pair, 7 spear, 3 khaj and 2 dendro, 24 in all.
    const OptionsModel m = evaluateSections({s}, lines::currentContext());
    std::vector<bool> out;
    for (const ControlModel* c : m.controls()) out.push_back(c->selected);
    return out;
  }
};

// The chips of one table, as the weapon and set tables write them.
Section kinds() {
  // Seven rows, one per handler kind. The tests address controls by row and item index, so
  // reordering rows or chips here shifts every Case and the index sums in
  // ModelShowsTheSelectionAfterATap.
  Section s;
  s.key = "kinds";
  s.body = {
      row({infoChip(key("always")), infoChip(key("flag")).shows(V(khajFullStackOn)),
           infoChip(key("never")).shows(never())}),
      row(choiceRow(W(amosStack), 1, 5)),
      row(toggleRow(W(haranStack), 1, 2)),
      row({switchChip(key("Gladiator1"), W(deathmatch1On)).also(W(deathmatch2On), negated()),
           switchChip(key("Gladiator2"), W(deathmatch2On)).also(W(deathmatch1On), negated())}),
      row(choiceRow(
          W(primordialjadewingedspearStack), 1, 7,
          {alsoWrite(W(primordialjadewingedspearFullStackOn), stackNow(W(primordialjadewingedspearStack), 7))})),
      row(toggleRow(W(khajStack), 1, 3, {alsoWrite(W(khajFullStackOn), stackNow(W(khajStack), 3))})),
      row({switchChip(key("2 Dendro"), W(dendro2On)).onDeselect(W(dendro2p1On), false),
           switchChip(key("2 Dendro +20"), W(dendro2p1On)).onSelect(W(dendro2On), true)}),
  };
  return s;
}

// Reaches a control by position. body[rowNo] must hold a Group and its item must hold a Control;
// otherwise std::get throws std::bad_variant_access.
const Control& control(const Section& s, std::size_t rowNo, std::size_t item) {
  return std::get<Control>(std::get<Group>(s.body[rowNo].v).items[item].v);
}

}  // namespace

// Each Case names a row and item of kinds(), a setup that writes values directly, and a check of
// the values after exactly one tap.
TEST_F(OptionsControl, EachKindWritesItsValuesAndRefreshesOnce) {
  const Section s = kinds();
  struct Case {
    const char* what;
    std::size_t row, item;
    void (*before)();
    void (*check)();
  };
  // Chip values count up from the row's first value. In choiceRow(amosStack, 1, 5), item 4 is 5
  // and item 2 is 3, so with the stack at 3, item 2 is the selected chip and the tap keeps 3. In
  // toggleRow(haranStack, 1, 2), item 1 is the selected 2 and tapping it writes 0.
  const Case cases[] = {
      {"information tap writes nothing", 0, 1, [] { vals().khajFullStackOn = true; },
       [] {
         // The setup never touches khajStack, so 3 is what resetValues leaves, and the information
         // tap must not change it.
         EXPECT_TRUE(vals().khajFullStackOn);
         EXPECT_EQ(vals().khajStack, 3);
       }},
      {"stack choice on its selected chip keeps the stack", 1, 2, [] { vals().amosStack = 3; },
       [] { EXPECT_EQ(vals().amosStack, 3); }},
      {"stack choice on another chip", 1, 4, [] { vals().amosStack = 3; }, [] { EXPECT_EQ(vals().amosStack, 5); }},
      {"stack toggle on its selected chip writes 0", 2, 1, [] { vals().haranStack = 2; },
       [] { EXPECT_EQ(vals().haranStack, 0); }},
      {"stack toggle on another chip", 2, 0, [] { vals().haranStack = 2; }, [] { EXPECT_EQ(vals().haranStack, 1); }},
      {"pair: one off turns the other on", 3, 0,
       [] {
         vals().deathmatch1On = true;
         vals().deathmatch2On = false;
       },
       [] {
         // deathmatch1On flips from true to false, and the also() write stores its negation, true,
         // in deathmatch2On.
         EXPECT_FALSE(vals().deathmatch1On);
         EXPECT_TRUE(vals().deathmatch2On);
       }},
      {"pair: one on turns the other off", 3, 0,
       [] {
         vals().deathmatch1On = false;
         vals().deathmatch2On = true;
       },
       [] {
         // Here the flip goes to true, so the negated write turns deathmatch2On off.
         EXPECT_TRUE(vals().deathmatch1On);
         EXPECT_FALSE(vals().deathmatch2On);
       }},
      {"full flag: choice of the top chip sets it", 4, 6, [] { vals().primordialjadewingedspearFullStackOn = false; },
       [] {
         // Item 6 of 1..7 is 7. stackNow(stack, 7) sees the newly written 7 and sets the flag; the
         // next case shows it reads the new stack rather than the old one.
         EXPECT_EQ(vals().primordialjadewingedspearStack, 7);
         EXPECT_TRUE(vals().primordialjadewingedspearFullStackOn);
       }},
      {"full flag: a lower chip clears it", 4, 2,
       [] {
         vals().primordialjadewingedspearStack = 7;
         vals().primordialjadewingedspearFullStackOn = true;
       },
       [] {
         // Going from 7 to 3, the flag ends false, so stackNow was evaluated after the stack
         // write.
         EXPECT_EQ(vals().primordialjadewingedspearStack, 3);
         EXPECT_FALSE(vals().primordialjadewingedspearFullStackOn);
       }},
      {"full toggle: the top chip sets it when the stack becomes 3", 5, 2,
       [] {
         vals().khajStack = 1;
         vals().khajFullStackOn = false;
       },
       [] {
         // khajStack runs 1..3, so item 2 is 3. From 1 the tap writes 3, and stackNow(khajStack,
         // 3) sets the flag.
         EXPECT_EQ(vals().khajStack, 3);
         EXPECT_TRUE(vals().khajFullStackOn);
       }},
      {"full toggle: the top chip clears it when the stack becomes 0", 5, 2,
       [] {
         vals().khajStack = 3;
         vals().khajFullStackOn = true;
       },
       [] {
         // The same chip is already selected at 3, so the toggle writes 0, and stackNow then sees
         // 0 and clears the flag.
         EXPECT_EQ(vals().khajStack, 0);
         EXPECT_FALSE(vals().khajFullStackOn);
       }},
      {"full toggle: a lower chip clears it", 5, 0,
       [] {
         vals().khajStack = 3;
         vals().khajFullStackOn = true;
       },
       [] {
         // Item 0 writes 1, below the top of 3, so the flag clears.
         EXPECT_EQ(vals().khajStack, 1);
         EXPECT_FALSE(vals().khajFullStackOn);
       }},
      {"coupling on deselect", 6, 0,
       [] {
         vals().dendro2On = true;
         vals().dendro2p1On = true;
       },
       [] {
         // Switching 2 Dendro off also forces dendro2p1On false through onDeselect.
         EXPECT_FALSE(vals().dendro2On);
         EXPECT_FALSE(vals().dendro2p1On);
       }},
      {"coupling on select", 6, 1, [] { vals().dendro2On = false; },
       [] {
         // Switching on the +20 chip forces dendro2On true through onSelect.
         EXPECT_TRUE(vals().dendro2On);
         EXPECT_TRUE(vals().dendro2p1On);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting before each case keeps one case's taps from leaking into the next.
    resetValues();
    c.before();
    // Zeroed after the setup so that only the tap's refresh is counted.
    engineRuns = 0;
    tap(control(s, c.row, c.item));
    c.check();
    // Every kind ends with exactly one refresh, including the info chip that writes nothing and
    // the rows that write two values.
    EXPECT_EQ(engineRuns, 1);
  }
}

// selections() evaluates the section afresh on each call, so the model is compared with the shared
// values both before and after the taps.
TEST_F(OptionsControl, ModelShowsTheSelectionAfterATap) {
  const Section s = kinds();
  vals().khajFullStackOn = true;
  vals().amosStack = 3;
  vals().haranStack = 2;
  vals().deathmatch1On = true;
  vals().deathmatch2On = false;
  vals().primordialjadewingedspearStack = 1;
  vals().khajStack = 3;
  vals().dendro2On = false;
  vals().dendro2p1On = false;
  // info always, flag, never | amos 1..5 | haran 1..2 | pair | spear 1..7 | khaj 1..3 | dendro
  const std::vector<bool> before{true, true,  false, false, false, true,  false, false, false, true, true,  false,
                                 true, false, false, false, false, false, false, false, false, true, false, false};
  // Index 5 is amos 3 (3 info chips, then amos 1..5). Index 9 is haran 2, 10 is Gladiator1, 12 is
  // spear 1 and 21 is khaj 3. Index 2, the never chip, stays false.
  EXPECT_EQ(selections(s), before);

  tap(control(s, 2, 1));  // haran: the selected "2" clears the row
  tap(control(s, 5, 2));  // khaj: the selected "3" clears the stack and the flag
  // Positions are sums of the earlier row lengths: 0+3+5+1 is 9, the second haran chip, and
  // 0+3+5+2+2+7+2 is 21, the third khaj chip.
  std::vector<bool> after = before;
  after[0 + 3 + 5 + 1] = false;              // haran "2"
  after[0 + 3 + 5 + 2 + 2 + 7 + 2] = false;  // khaj "3"
  after[1] = false;                          // the flag chip follows khajFullStackOn
  EXPECT_EQ(selections(s), after);
}

// Control a is shown only while manualEMOn is true. Keys are built from the section key, the row
// and the position in the definition, so b keeps k/0/1 while a is hidden and does not slide to
// k/0/0.
TEST_F(OptionsControl, KeysStayWhileControlsComeAndGo) {
  Section s;
  s.key = "k";
  s.body = {row({switchChip("a", W(manualatkOn)).when(V(manualEMOn)), switchChip("b", W(manualEMOn))})};
  vals().manualEMOn = false;
  OptionsModel m = evaluateSections({s}, lines::currentContext());
  ASSERT_EQ(m.controls().size(), 1u);
  EXPECT_EQ(m.controls()[0]->key, "k/0/1");
  vals().manualEMOn = true;
  m = evaluateSections({s}, lines::currentContext());
  ASSERT_EQ(m.controls().size(), 2u);
  EXPECT_EQ(m.controls()[0]->key, "k/0/0");
  EXPECT_EQ(m.controls()[1]->key, "k/0/1");
}

TEST_F(OptionsControl, InertChipDoesNothingAndOthersKeepTheirTexts) {
  const Control inert = inertChip(key("Enlightened One")).shows(V(raideneOn));
  tap(inert);
  // engineRuns is still 0 after the tap, so the inert chip starts no refresh.
  EXPECT_EQ(engineRuns, 0);

  // A label built from a key plus literal text keeps the appended %. With no tip(), the tooltip
  // equals the label; tip() replaces it with its own text.
  const Control chip = switchChip(key("ATK") + "%", W(manualatkpercentOn));
  const ControlModel m = evaluateControl(chip, lines::currentContext(), "x");
  EXPECT_EQ(m.label.text(), "ATK%");
  EXPECT_TRUE(m.hasTooltip);
  EXPECT_EQ(m.tooltip, m.label);
  const ControlModel differs = evaluateControl(chip.tip(key("ATK") + ": "), lines::currentContext(), "y");
  EXPECT_EQ(differs.tooltip.text(), "ATK: ");
}

TEST_F(OptionsControl, SliderDropDownAndCheckBoxWriteTheirValues) {
  const Control s = slider(key("DMG Bonus"), W(yelanAdaptWithEaseSeconds), 0, 14, 14)
                        .also(W(yelanAdaptWithEaseBonus), 1 + V(yelanAdaptWithEaseSeconds) * 3.5);
  // The stored seconds drop the fraction, so 4.7 becomes 4. The also() expression reads the new
  // seconds: 1 + 4 × 3.5 = 15.
  slide(s, 4.7);
  EXPECT_EQ(vals().yelanAdaptWithEaseSeconds, 4);
  EXPECT_DOUBLE_EQ(vals().yelanAdaptWithEaseBonus, 15.0);
  const ControlModel sm = evaluateControl(s, lines::currentContext(), "s");
  // max is the end of the 0..14 range, and 14 divisions give one step per second.
  EXPECT_DOUBLE_EQ(sm.max, 14.0);
  EXPECT_EQ(sm.divisions, 14);
  EXPECT_EQ(sm.indicator.text(), "4");

  const Control d = dropDown(key("Bennet Burst lv"), W(bennetqlv), 1, 13);
  choose(d, 12);
  EXPECT_EQ(vals().bennetqlv, 12);
  // The model reads the chosen 12 back as the dropdown's value.
  EXPECT_EQ(evaluateControl(d, lines::currentContext(), "d").value, 12);

  const Control b = checkBox(key("use Nahida's EM as Highest"), W(nahidaOwnEmAsHighestOn));
  check(b, true);
  EXPECT_TRUE(vals().nahidaOwnEmAsHighestOn);
  EXPECT_TRUE(evaluateControl(b, lines::currentContext(), "b").selected);
  // One refresh per write: slide, choose and check make three.
  EXPECT_EQ(engineRuns, 3);
}

// The last three PanelContext fields here are the two chosen sets and the weapon type. setChosen
// passes when either set matches, setFull only when both do, and weaponTypeIs compares the type,
// so an empty type is not a bow.
TEST_F(OptionsControl, ContextConditionsReadSetsAndWeaponType) {
  Values& v = vals();
  struct Case {
    std::string_view a, b, type;
    bool chosen, full, bow;
  };
  const Case cases[] = {
      {"gladiator", "witch", "bow", true, false, true},
      {"gladiator", "gladiator", "sword", true, true, false},
      {"witch", "witch", "", false, false, false},
  };
  for (const Case& c : cases) {
    const lines::PanelContext ctx{v, 1, "", 10, c.a, c.b, c.type};
    EXPECT_EQ(lines::setChosen("gladiator").test(ctx), c.chosen);
    EXPECT_EQ(lines::setFull("gladiator").test(ctx), c.full);
    EXPECT_EQ(lines::weaponTypeIs("bow").test(ctx), c.bow);
  }
}
