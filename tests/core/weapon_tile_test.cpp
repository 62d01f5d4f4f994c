// The weapon tile: which entry shows for a weapon, what its labels read at a refinement
// and for given results, what a tap writes, and what the weapon step leaves selected.
// Then the engine terms that the labels describe.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "catalogue/managers.h"
#include "engine_test_support.h"
#include "lines_test_support.h"
#include "options/weapon_tile.h"

using namespace talmora;
using namespace talmora::options;

namespace {

// Flattens a label to its shown string so labels compare as std::string.
std::string text(const lines::LabelText& l) { return l.text(); }

// Fixture for the weapon tile. CountingEngineTest counts engine runs in engineRuns, and SetUp adds
// a GlobalState listener that counts notifications, so a tap can be checked to refresh exactly
// once.
class WeaponTile : public enginetest::CountingEngineTest {
protected:
  void SetUp() override {
    CountingEngineTest::SetUp();
    GlobalState::instance().addListener([this] { ++notifications; });
  }

  // Picks a weapon at a refinement as the weapon panel does.
  static void choose(const std::string& id, Int r = 1) {
    GlobalState& gs = GlobalState::instance();
    // The weapon is selected first and the refinement second. weaponstatcontrol then runs on both,
    // and it is the step whose defaults and flags the later tests check.
    gs.setWeaponSelect(id);
    gs.setWeaponRef(r);
    weaponstatcontrol();
  }

  // A fresh model, notifications counted from here.
  OptionsModel model() {
    // Both counters are reset before the model is built, so any later count covers only what
    // happens after this point.
    notifications = 0;
    engineRuns = 0;
    return buildWeaponOptions();
  }

  static std::vector<std::string> labels(const OptionsModel& m) {
    std::vector<std::string> out;
    for (const ControlModel* c : m.controls()) out.push_back(text(c->label));
    return out;
  }

  // The chip with this label; fails the test when none shows.
  static const ControlModel& chip(const OptionsModel& m, const std::string& label) {
    for (const ControlModel* c : m.controls())
      if (text(c->label) == label) return *c;
    ADD_FAILURE() << "no chip " << label;
    // After the failure is recorded, a static empty control is returned so the caller still gets a
    // reference and the test goes on.
    static const ControlModel none;
    return none;
  }

  // The stack chip of a value that writes `value`; fails the test when none shows.
  static const ControlModel& stackChip(const OptionsModel& m, std::string_view stack, Int value) {
    // Only choice and toggle chips carry a stack. A chip matches by its target's name and by the
    // value it writes.
    for (const ControlModel* c : m.controls())
      if ((c->kind == Kind::choiceChip || c->kind == Kind::toggleChip) && c->source->target.name == stack &&
          c->source->chipValue == value)
        return *c;
    ADD_FAILURE() << "no chip " << value << " of " << stack;
    static const ControlModel none;
    return none;
  }

  // Taps a control of a fresh model; one refresh follows.
  void tapOn(const std::function<const ControlModel&(const OptionsModel&)>& pick) {
    const OptionsModel m = model();
    // apply reports whether the key was handled. A tap must then notify exactly once and run the
    // engine exactly once.
    ASSERT_TRUE(apply(m, pick(m).key, Tap{}));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(engineRuns, 1);
  }
  void tapLabel(const std::string& label) {
    tapOn([&](const OptionsModel& m) -> const ControlModel& { return chip(m, label); });
  }
  void tapStack(std::string_view stack, Int value) {
    tapOn([&](const OptionsModel& m) -> const ControlModel& { return stackChip(m, stack, value); });
  }

  // The selected chips of a stack, by value.
  static std::vector<Int> selectedOf(const OptionsModel& m, std::string_view stack) {
    std::vector<Int> out;
    // An empty result means no chip of that stack shows as selected.
    for (const ControlModel* c : m.controls())
      if ((c->kind == Kind::choiceChip || c->kind == Kind::toggleChip) && c->source->target.name == stack &&
          c->selected)
        out.push_back(c->source->chipValue);
    return out;
  }

  int notifications = 0;
};

// The entry blocks that show (the heading and its gap left out).
std::size_t shownEntries(const OptionsModel& m) {
  const SectionModel* s = m.section("weapon");
  // The section body holds the heading and a gap, then one block per entry. Subtracting 2 gives
  // the entry count, and a missing section counts as 0.
  return s == nullptr ? 0 : s->body.size() - 2;
}

TEST_F(WeaponTile, LabelsAtARefinementAndForGivenResults) {
  // For NaN inputs the label shows the capped figure, not "nan". With 13509, for example, a
  // totalEr of 140 gives 11.2%, 250 gives 42.0%, and both 500 and NaN give the 80.0% maximum.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* id;
    Int r;
    std::function<void(Values&)> set;
    std::string label;
  };
  const auto none = [](Values&) {};
  // Labels scale with refinement and with the given results. For 15502 the bonus is 12% at r1 and
  // 24% at r5. For 11512 a totalEm of 800 shows 960.0 (120%), and for 12510 a DEF of 1000 shows
  // 400.0 (40%).
  const std::vector<Case> cases = {
      {"15502", 1, none, "Strong-Willed1: Normal and Charged Attack DMG + 12%"},
      {"15502", 1, none, "Strong-Willed2: 8% every 0.1s the arrow is in the air for up to 5 times."},
      {"15502", 5, none, "Strong-Willed1: Normal and Charged Attack DMG + 24%"},
      {"15502", 5, none, "Strong-Willed2: 16% every 0.1s the arrow is in the air for up to 5 times."},
      {"15501", 1, none, "Echoing Ballad2: 60% chance get a 125% Physical ATK AoE DMG every 4.0s"},
      {"15501", 5, none, "Echoing Ballad2: 100% chance get a 125% Physical ATK AoE DMG every 2.0s"},
      {"11505", 1, none, "Protector's Virtue: HP +20% & ATK + 1.2% of Max HP"},
      {"11505", 2, none, "Protector's Virtue: HP +25% & ATK + 1.5% of Max HP"},
      {"11505", 3, none, "Protector's Virtue: HP +30% & ATK + 1.8% of Max HP"},
      {"11503", 1, none, "DMG 10.0%"},
      {"11512", 1, [](Values& v) { v.totalEm = 800; }, "Normal Attack DMG&Elemental Skill DMG + 120%EM(960.0)"},
      {"14416", 1, [](Values& v) { v.totalEm = 800; }, "ATK + 192.0"},
      {"14506", 2, none, "Healing Bonus +12.5%/Normal Attack DMG +1.5% of Max HP"},
      {"14505", 1, [](Values& v) { v.totalHp = 30000.0; }, "Damage Bonus +9.0%"},
      {"14505", 1, [](Values& v) { v.totalHp = 50000.0; }, "Damage Bonus +12.0%"},
      {"14505", 1, [nan](Values& v) { v.totalHp = nan; }, "Damage Bonus +12.0%"},
      {"14514", 1, [](Values& v) { v.weapon14514Stack = 3; }, "HP + 16% & Charged Attack DMG+42%"},
      {"14514", 1, [](Values& v) { v.weapon14514Stack = 0; }, "HP + 16% & Charged Attack DMG+0%"},
      {"14513", 1, [](Values& v) { v.weapon14513Stack = 2; },
       "ATK + 16% & Normal Attack DMG+32% & Charged Attack DMG+28.0%"},
      {"14426", 1, [](Values& v) { v.weapon14426Stack = 0; }, "Normal Attack DMG+0% & Charged Attack DMG+0.0%"},
      {"14425", 1, none, "All Element DMG + 12.0%"},
      {"11413", 1, none, "Elemental Skill DMG + 16% & Elemental Skill Crit Rate + 6.0%"},
      {"15509", 1, [](Values& v) { v.thunderingpulseStack = 3; },
       "Rule-by-thunder2: Normal ATK DMG +40% Thunder Seal stack lv3"},
      {"15509", 1, [](Values& v) { v.thunderingpulseStack = 1; },
       "Rule-by-thunder2: Normal ATK DMG +12% Thunder Seal stack lv1"},
      {"14511", 1, [](Values& v) { v.atfdSameElementCount = 1; }, "DMG +30% EM +0"},
      {"14511", 1, [](Values& v) { v.atfdSameElementCount = 4; }, "DMG +0% EM +96"},
      {"11509", 2, [](Values& v) { v.mistsplitterreforgedStack = 2; },
       "Mistsplitter's Edge2: Character Element DMG +20% Mistsplitter's Emblem lv2"},
      {"15414", 1, [](Values& v) { v.hamayumiFullEnergyOn = false; },
       "Normal Attack DMG +16% &Charged Attack DMG +12%"},
      {"15414", 1, [](Values& v) { v.hamayumiFullEnergyOn = true; }, "Normal Attack DMG +32% &Charged Attack DMG +24%"},
      {"13501", 1, none, "Reckless Cinnabar1: HP + 20% ATK + 0.8% of Max HP"},
      {"11414", 1, none,
       "Iwakura Succession: Gain 1 Succession Seed by Elemental Skill up to 3.After Elmental Burst regenerates "
       "6.0Energy for each Seed."},
      {"14402", 1, none, "ATK + 60%"},
      {"14402", 1, none, "DMG + 48%"},
      {"14402", 1, none, "EM + 240"},
      {"13509", 1, [](Values& v) { v.totalEr = 140.0; }, "Timeless Dream-Eternal Stove1: ATK+11.2% (MAX 80%)"},
      {"13509", 1, [](Values& v) { v.totalEr = 250.0; }, "Timeless Dream-Eternal Stove1: ATK+42.0% (MAX 80%)"},
      {"13509", 1, [](Values& v) { v.totalEr = 500.0; }, "Timeless Dream-Eternal Stove1: ATK+80.0% (MAX 80%)"},
      {"13509", 1, [nan](Values& v) { v.totalEr = nan; }, "Timeless Dream-Eternal Stove1: ATK+80.0% (MAX 80%)"},
      {"13415", 1, none, "Elemental Burst Critical Rate + 6.0%"},
      {"13505", 3, none, "Eagle Spear of Justice1: on hit increases ATK by4.6% for 6s"},
      {"13505", 5, none, "Eagle Spear of Justice1: on hit increases ATK by6.0% for 6s"},
      {"14512", 3, [](Values& v) { v.tulaytullahStack = 1; }, "Normal Attack DMG7.2%"},
      {"14512", 1, [](Values& v) { v.tulaytullahStack = 3; }, "Normal Attack DMG14.4%"},
      {"14512", 3, [](Values& v) { v.tulaytullahStack = 0; }, "Normal Attack DMG0.0%"},
      {"12510", 1, [](Values& v) { v.totalDef = 1000.0; },
       "Gokadaiou Otogibanashi:Normal and Charged Attack DMG +40% of DEF(400.0)"},
      {"13504", 1, none, "Golden Majesty: on hit increases ATK by4%Shield Strength20%"},
      {"15507", 1, [](Values& v) { v.polarstarStack = 4; }, "ATK+48%"},
      {"15507", 1, [](Values& v) { v.polarstarStack = 3; }, "ATK+30.0%"},
      {"15507", 1, [](Values& v) { v.polarstarStack = 0; }, "ATK+0.0%"},
      {"15507", 2, [](Values& v) { v.polarstarStack = 1; }, "ATK+12.5%"},
      {"11511", 1,
       [](Values& v) {
         v.totalHp = 20000.0;
         v.khajStack = 3;
       },
       "HP+20% EM+72"},
      {"11511", 1, [](Values& v) { v.totalHp = 20000.0; }, "EM +40"},
      {"13511", 1,
       [](Values& v) {
         v.totalEm = 200;
         v.scarletsandStack = 2;
       },
       "ATK + 104.0 ATK+112.0"},
      {"11407", 1, [](Values& v) { v.ironstingStack = 1; }, "DMG + 6.0%"},
      {"12407", 1, [](Values& v) { v.whiteblindStack = 2; }, "ATK&DEF+12.0%"},
      {"15512", 1, [](Values& v) { v.thefirstgreatmagicStack = 0; }, "ATK + 16%"},
      {"15512", 1, [](Values& v) { v.thefirstgreatmagicStack = 2; }, "ATK + 32%"},
      {"15512", 1, [](Values& v) { v.thefirstgreatmagicStack = 5; }, "ATK + 48%"},
  };
  // Each case picks the weapon, then sets the results, because the weapon step could overwrite
  // values set before it. Exactly one entry block must show, it must hold the label, and any
  // tooltip must repeat that label.
  for (const Case& c : cases) {
    choose(c.id, c.r);
    c.set(vals());
    const OptionsModel m = model();
    EXPECT_EQ(shownEntries(m), 1u) << c.id;
    const std::vector<std::string> shown = labels(m);
    const auto it = std::find(shown.begin(), shown.end(), c.label);
    EXPECT_NE(it, shown.end()) << c.id << " r" << c.r << ": no " << c.label;
    // Skipping here keeps chip() from adding a second failure for the same missing label.
    if (it == shown.end()) continue;
    const ControlModel& found = chip(m, c.label);
    if (found.hasTooltip) {
      EXPECT_EQ(text(found.tooltip), c.label) << c.id;
    }
  }
}

// Label pieces that contain letters are translation keys, and computed numbers stay literal. The
// cases also cover the exceptions: "0.1s" stands as written, and 11502 marks its "%" as a key.
TEST_F(WeaponTile, LetteredPiecesAreKeysAndTheRestStandsAsWritten) {
  struct Case {
    const char* id;
    std::string label;
    std::vector<std::string> keys;
  };
  const std::vector<Case> cases = {
      {"14514", "HP + 16% & Charged Attack DMG+42%", {"HP", "Charged Attack DMG"}},
      {"11502", "Sky-Piercing Fang1: Crit Rate + 4%", {"Sky-Piercing Fang1: Crit Rate + ", "%"}},
      {"15501",
       "Echoing Ballad2: 60% chance get a 125% Physical ATK AoE DMG every 4.0s",
       {"Echoing Ballad2: ", "% chance get a 125% Physical ATK AoE DMG every ", "s"}},
      {"15502", "0.1s", {}},
      {"13509",
       "Timeless Dream-Eternal Stove1: ATK+0.0% (MAX 80%)",
       {"Timeless Dream-Eternal Stove1: ATK+", "% (MAX "}},
  };
  for (const Case& c : cases) {
    choose(c.id);
    // A totalEr of 100 makes the 13509 label read ATK+0.0%. The "80" and "%)" that end it have no
    // letter, so only two keys remain.
    vals().totalEr = 100.0;
    const OptionsModel all = model();
    const ControlModel& m = chip(all, c.label);
    std::vector<std::string> keys;
    for (const lines::LabelPart& p : m.label.parts)
      if (p.translate) keys.push_back(p.text);
    EXPECT_EQ(keys, c.keys) << c.label;
  }
}

TEST_F(WeaponTile, TapsWriteTheirValuesAndCouplings) {
  // 11511: "3" sets the full-stack flag exactly when the stack becomes 3; "1" and "2"
  // always clear it, also when they clear the stack.
  choose("11511");
  // Each row gives the stack before the tap, the tapped value, the stack after, and the expected
  // flag.
  struct KhajTap {
    Int before, tapped, after;
    bool flag;
  };
  for (const KhajTap& t : std::vector<KhajTap>{{3, 3, 0, false},
                                               {1, 3, 3, true},
                                               {0, 3, 3, true},
                                               {2, 3, 3, true},
                                               {1, 1, 0, false},
                                               {3, 1, 1, false},
                                               {2, 2, 0, false},
                                               {3, 2, 2, false}}) {
    vals().khajStack = t.before;
    // The flag is preset to the opposite of the expected value, so a tap that leaves it alone
    // fails the check.
    vals().khajFullStackOn = !t.flag;
    tapStack("khajStack", t.tapped);
    EXPECT_EQ(vals().khajStack, t.after) << t.before << " tap " << t.tapped;
    EXPECT_EQ(vals().khajFullStackOn, t.flag) << t.before << " tap " << t.tapped;
    // The selection of the "EM +0" chip mirrors khajFullStackOn.
    EXPECT_EQ(chip(model(), "EM +0").selected, t.flag);
  }

  // 13505: "7" selects the full-stack chip, "3" deselects it, a tap on it changes nothing.
  choose("13505");
  const std::string full = "Eagle Spear of Justice2: While in maximum stacks, DMG increased by12%";
  EXPECT_FALSE(chip(model(), full).selected);
  // A stack of 7 selects the full-stack chip and a stack of 3 deselects it. Tapping the chip
  // itself leaves the flag and the stack unchanged.
  tapStack("primordialjadewingedspearStack", 7);
  EXPECT_TRUE(chip(model(), full).selected);
  tapLabel(full);
  EXPECT_TRUE(vals().primordialjadewingedspearFullStackOn);
  EXPECT_EQ(vals().primordialjadewingedspearStack, 7);
  tapStack("primordialjadewingedspearStack", 3);
  EXPECT_FALSE(chip(model(), full).selected);
  tapLabel(full);
  EXPECT_FALSE(vals().primordialjadewingedspearFullStackOn);

  // 14425 and 13405: turning one off turns the other on, and the reverse.
  choose("14425");
  tapLabel("All Element DMG + 12.0%");
  EXPECT_FALSE(vals().weapon14425ElementDmgOn);
  EXPECT_TRUE(vals().weapon14425HpOn);
  tapLabel("HP+24%");
  EXPECT_FALSE(vals().weapon14425HpOn);
  EXPECT_TRUE(vals().weapon14425ElementDmgOn);
  choose("13405");
  const std::string gladiator2 = "Gladiator2: Fewer than 2 opponents nearby,ATK increased by  + 24%";
  tapLabel(gladiator2);
  EXPECT_TRUE(vals().deathmatch2On);
  EXPECT_FALSE(vals().deathmatch1On);
  tapLabel(gladiator2);
  EXPECT_FALSE(vals().deathmatch2On);
  EXPECT_TRUE(vals().deathmatch1On);

  // 14402: the selected song clears to 0; another song takes one tap.
  choose("14402");
  // Type 1 is the "ATK + 60%" song, so tapping it clears the type to 0 and leaves no chip
  // selected.
  vals().widsithBuffType = 1;
  tapLabel("ATK + 60%");
  EXPECT_EQ(vals().widsithBuffType, 0);
  EXPECT_EQ(selectedOf(model(), "widsithBuffType"), std::vector<Int>{});
  tapLabel("EM + 240");
  EXPECT_EQ(vals().widsithBuffType, 3);
  tapLabel("DMG + 48%");
  EXPECT_EQ(vals().widsithBuffType, 2);
  EXPECT_EQ(selectedOf(model(), "widsithBuffType"), std::vector<Int>{2});

  // 11510: a toggle on its own value leaves the row empty.
  choose("11510");
  vals().haranStack = 2;
  tapStack("haranStack", 2);
  const OptionsModel m = model();
  EXPECT_EQ(selectedOf(m, "haranStack"), std::vector<Int>{});
  // chip() fails the test unless the label now reads stack0.
  chip(m, "Honed Flow2: Normal Atk DMG +0% Wavespike stack0");

  // A stack choice tapped on its own value keeps it; an information chip keeps its state.
  choose("14514");
  // Unlike the khaj and haran rows, a stack choice tapped on its current value keeps that value.
  tapStack("weapon14514Stack", 3);
  EXPECT_EQ(vals().weapon14514Stack, 3);
  choose("11505");
  // Tapping an information chip neither sets jadecutterOn nor shows the chip as selected.
  vals().jadecutterOn = false;
  tapLabel("Protector's Virtue: HP +20% & ATK + 1.2% of Max HP");
  EXPECT_FALSE(vals().jadecutterOn);
  EXPECT_FALSE(chip(model(), "Protector's Virtue: HP +20% & ATK + 1.2% of Max HP").selected);
}

// Checks what the weapon step selects by itself. For 14425 the element bonus is on, HP is off and
// the stack is 6. For 11511 the stack is 3 with the full-stack flag, and for 15512 the stack is 1.
// Every information chip of the listed weapons shows as selected.
TEST_F(WeaponTile, WeaponStepSetsGatesFlagsAndDefaultsAndKeepsOtherStacks) {
  choose("14425");
  OptionsModel m = model();
  EXPECT_TRUE(chip(m, "All Element DMG + 12.0%").selected);
  EXPECT_FALSE(chip(m, "HP+24%").selected);
  EXPECT_EQ(selectedOf(m, "weapon14425Stack"), std::vector<Int>{6});

  choose("11511");
  m = model();
  EXPECT_EQ(selectedOf(m, "khajStack"), std::vector<Int>{3});
  EXPECT_TRUE(m.controls().back()->selected);  // the full-stack chip

  choose("15512");
  EXPECT_EQ(selectedOf(model(), "thefirstgreatmagicStack"), std::vector<Int>{1});

  for (const char* id : {"11505", "11502", "11414", "11409", "13509", "13502"}) {
    choose(id);
    for (const ControlModel* c : model().controls())
      if (c->kind == Kind::infoChip) {
        EXPECT_TRUE(c->selected) << id << " " << text(c->label);
      }
  }

  // 12504 and 14504 share their stack and switch.
  choose("12504");
  // State set under 12504 is read back under 14504, because both entries use unforgedStack and
  // unforgedShieldOn.
  tapStack("unforgedStack", 2);
  tapLabel("Golden Majesty: While protected by a shield, this ATK increase effect + 100%");
  const bool shield = vals().unforgedShieldOn;
  choose("14504");
  m = model();
  EXPECT_EQ(selectedOf(m, "unforgedStack"), std::vector<Int>{2});
  EXPECT_EQ(chip(m, "Golden Majesty: While protected by a shield, this ATK increase effect + 100%").selected, shield);

  // A stack the step never writes is still chosen after a trip to another weapon.
  choose("14402");
  tapLabel("DMG + 48%");
  choose("15502");
  choose("14402");
  EXPECT_EQ(selectedOf(model(), "widsithBuffType"), std::vector<Int>{2});

  // A custom weapon or an id without an entry: the heading alone.
  for (const char* id : {"bow", "11101", ""}) {
    choose(id);
    m = model();
    ASSERT_NE(m.section("weapon"), nullptr);
    EXPECT_EQ(shownEntries(m), 0u) << id;
    EXPECT_TRUE(m.controls().empty()) << id;
    EXPECT_EQ(std::get<HeadingModel>(m.section("weapon")->body.front().v).text.text(), "Weapon bonus");
  }
}

// The cast to unsigned char keeps std::isalpha in its defined range for bytes above 127.
bool hasLetter(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](unsigned char ch) { return std::isalpha(ch) != 0; });
}

TEST_F(WeaponTile, SweepEveryEntryRefinementAndStack) {
  const std::set<std::string> literalStackLabels{"0.1s", "0.2s", "0.3s", "0.4s", "0.5s"};
  // No id may appear in two entries. With 61 entries and 62 ids, the ids outnumber the entries by
  // one.
  const auto& entries = weaponEntries();
  std::set<std::string> ids;
  for (const WeaponEntry& e : entries)
    for (const std::string& id : e.ids) EXPECT_TRUE(ids.insert(id).second) << id << " has two entries";
  EXPECT_EQ(entries.size(), 61u);
  EXPECT_EQ(ids.size(), 62u);

  for (const WeaponEntry& e : entries) {
    // The stacks of the entry and the values their chips write.
    std::map<std::string, std::set<Int>> stacks;
    for (const std::vector<Node>& row : e.rows)
      for (const Node& n : row)
        if (const auto* c = std::get_if<Control>(&n.v))
          if (c->kind == Kind::choiceChip || c->kind == Kind::toggleChip)
            stacks[std::string(c->target.name)].insert(c->chipValue);
    for (const std::string& id : e.ids) {
      for (Int r = 1; r <= 5; ++r) {
        choose(id, r);
        vals().totalHp = 31234.5;
        vals().totalEm = 987;
        vals().totalEr = 234.5;
        vals().totalDef = 1234.5;
        // The empty name is a base run that sets nothing. Each stack is then tried at every chip
        // value, at 0, and at 11.
        std::vector<std::pair<std::string, Int>> settings{{"", 0}};
        for (const auto& [stack, values] : stacks) {
          for (Int k : values) settings.emplace_back(stack, k);
          settings.emplace_back(stack, 0);
          settings.emplace_back(stack, 11);  // no chip writes 11
        }
        for (const auto& [stack, k] : settings) {
          // intValue gives a pointer to the named Int field of the values.
          if (!stack.empty()) *intValue(stack) = k;
          const OptionsModel m = model();
          const std::string where = id + " r" + std::to_string(r) + " " + stack + "=" + std::to_string(k);
          ASSERT_EQ(shownEntries(m), 1u) << where;
          for (const ControlModel* c : m.controls()) {
            for (const lines::LabelText* l : {&c->label, &c->tooltip}) {
              const std::string t = text(*l);
              // A non-finite result must not reach any label or tooltip as "nan" or "inf".
              EXPECT_EQ(t.find("nan"), std::string::npos) << where << " " << t;
              EXPECT_EQ(t.find("inf"), std::string::npos) << where << " " << t;
            }
            if (c->hasTooltip) {
              EXPECT_EQ(c->tooltip, c->label) << where;
            }
            for (const lines::LabelPart& p : c->label.parts) {
              const bool literal = literalStackLabels.count(p.text) != 0;
              // A piece is a key exactly when it has a letter and is not one of the literal second
              // labels. The one exception is 11502, whose "%" is also a key.
              EXPECT_EQ(p.translate, (hasLetter(p.text) && !literal) || (id == "11502" && p.text == "%"))
                  << where << " piece '" << p.text << "'";
            }
          }
          if (stack.empty()) continue;
          const std::vector<Int> sel = selectedOf(m, stack);
          // Only a value that some chip writes is shown as selected. Values no chip writes, such
          // as 11, leave the row empty.
          EXPECT_EQ(sel, stacks[stack].count(k) != 0 ? std::vector<Int>{k} : std::vector<Int>{}) << where;
        }
      }
    }
  }
}

// ---- The engine terms behind the labels ------------------------------------------------

class WeaponTerms : public linestest::ShippedCatalogueTest {
protected:
  void SetUp() override {
    linestest::resetAll();
    enginetest::installEngine();
    GlobalState& gs = GlobalState::instance();
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);
    linestest::selectCharacter("10000087");  // a catalyst user whose talents add no mastery
  }
  void TearDown() override { linestest::resetAll(); }

  static void choose(const std::string& id, Int r) {
    // Loads the weapon's details before selecting it, then runs weaponstatcontrol and updateBuff
    // so the values reflect the weapon.
    WeaponManager::loadFromRemote(WeaponManager::getWeapon(id));
    GlobalState& gs = GlobalState::instance();
    gs.setWeaponSelect(id);
    gs.setWeaponRef(r);
    weaponstatcontrol();
    gs.updateBuff();
  }
  // A value after setting a stack and running the engine.
  template <typename T>
  static T after(Int Values::*stack, Int k, T Values::*result) {
    // Sets the stack through a member pointer, reruns the engine, and reads the result.
    vals().*stack = k;
    GlobalState::instance().updateBuff();
    return vals().*result;
  }
};

// Every id the tile lists must resolve in the catalogue.
TEST_F(WeaponTerms, EveryEntryNamesAWeaponOfTheCatalogue) {
  for (const WeaponEntry& e : weaponEntries())
    for (const std::string& id : e.ids) EXPECT_NE(WeaponManager::findWeapon(id), nullptr) << id;
}

TEST_F(WeaponTerms, StackedChargedBonusAndPartyCountFollowTheReferenceFigures) {
  struct Case {
    const char* id;
    Int r;
    Int Values::*stack;
    Int from, to;
    double Values::*result;
    double change;
  };
  // The changes match the tile labels. For 14514 at r1, going from stack 0 to 3 adds 42 charged
  // bonus, as in "Charged Attack DMG+42%". For 14511, going from a count of 4 to 1 adds 30 damage
  // bonus, as in "DMG +30%".
  const std::vector<Case> cases = {
      {"14514", 1, &Values::weapon14514Stack, 0, 3, &Values::chargedAtkDmgBonus, 42},
      {"14514", 5, &Values::weapon14514Stack, 0, 3, &Values::chargedAtkDmgBonus, 90},
      {"14511", 1, &Values::atfdSameElementCount, 4, 1, &Values::allDmgBonus, 30},
      {"14511", 5, &Values::atfdSameElementCount, 4, 1, &Values::allDmgBonus, 78},
  };
  for (const Case& c : cases) {
    choose(c.id, c.r);
    const double before = after(c.stack, c.from, c.result);
    EXPECT_DOUBLE_EQ(after(c.stack, c.to, c.result) - before, c.change) << c.id << " r" << c.r;
  }
  choose("14511", 1);
  const Int em1 = after(&Values::atfdSameElementCount, 1, &Values::totalEm);
  // Going from a count of 1 to 4 moves 14511's mastery from "EM +0" to "EM +96".
  EXPECT_EQ(after(&Values::atfdSameElementCount, 4, &Values::totalEm) - em1, 96);
}

TEST_F(WeaponTerms, FullStackMasteryCountsOnlyWithItsWeapon) {
  choose("11511", 1);
  const double hp = vals().totalHp;
  const Int withFlag = vals().totalEm;
  vals().khajFullStackOn = false;
  GlobalState::instance().updateBuff();
  // The flag is worth round(HP × 0.2 / 100) mastery. At 20000 HP that is 40, which matches the "EM
  // +40" label.
  EXPECT_EQ(withFlag - vals().totalEm, static_cast<Int>(std::lround(hp * 0.2 / 100)));

  // Under 14511 the khaj flag adds nothing, so setting it leaves totalEm unchanged.
  choose("14511", 1);
  vals().atfdSameElementCount = 1;
  GlobalState::instance().updateBuff();
  const Int without = vals().totalEm;
  vals().khajFullStackOn = true;
  GlobalState::instance().updateBuff();
  EXPECT_EQ(vals().totalEm, without);
}

}  // namespace
