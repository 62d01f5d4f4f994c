// The "Usual Buffs" tile: its groups and rows, the couplings written as rows, the
// weapon labels, the typed values and the level drop-downs, and what the stat engine
// makes of a few switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "lines_test_support.h"
#include "options/actions.h"
#include "options/character_tile.h"
#include "options/tiles.h"

using namespace talmora;
using namespace talmora::options;

namespace {

// Flattens a label to its displayed string for comparisons.
std::string text(const lines::LabelText& l) { return l.text(); }

// Each engine run is counted and calls buildcalc, so computed totals such as totalEm update after
// a tap. A listener counts change notifications.
class UsualBuffs : public linestest::ShippedCatalogueTest {
protected:
  void SetUp() override {
    // Clears shared global state first; the selection below then runs on a clean slate.
    linestest::resetAll();
    GlobalState& gs = GlobalState::instance();
    gs.setEngine([this] {
      ++engineRuns;
      buildcalc();
    });
    gs.addListener([this] { ++notifications; });
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);
    // 10000002 is not one of the characters whose own rows are hidden (10000082 hides Baizhu's row
    // and 10000052 hides Raiden's), so all 60 controls are shown.
    linestest::selectCharacter("10000002");
  }
  void TearDown() override { linestest::resetAll(); }

  // Zeroes both counters before building. Counts read after an apply then cover only that input.
  OptionsModel model() {
    notifications = 0;
    engineRuns = 0;
    return buildUsualBuffs(lines::currentContext());
  }

  const SectionModel& tile() {
    // The model is kept in a member because the section reference returned below points into it.
    // Returning into a temporary would leave it dangling.
    current = model();
    return *current.section("usual");
  }

  // The first shown control whose label starts with `prefix`.
  static const ControlModel* find(const OptionsModel& m, const std::string& prefix) {
    // rfind(prefix, 0) == 0 is a prefix test. Controls are scanned in display order, so with the
    // two "Refinement:" labels only the first is found.
    for (const ControlModel* c : m.controls())
      if (text(c->label).rfind(prefix, 0) == 0) return c;
    return nullptr;
  }

  // Builds a fresh model, finds the control and applies the input by key. Each accepted input must
  // notify listeners exactly once; the counter was zeroed by model().
  void input(const std::string& prefix, const ControlInput& in) {
    const OptionsModel m = model();
    const ControlModel* c = find(m, prefix);
    ASSERT_NE(c, nullptr) << prefix;
    ASSERT_TRUE(apply(m, c->key, in)) << prefix;
    EXPECT_EQ(notifications, 1) << prefix;
  }
  void tap(const std::string& prefix) { input(prefix, Tap{}); }

  OptionsModel current;
  int engineRuns = 0;
  int notifications = 0;
};

// The control labels of a group, nested groups included.
void labelsIn(const GroupModel& g, std::vector<std::string>& out) {
  // Controls inside nested groups are added to the same row as their parent group.
  for (const NodeModel& item : g.items) {
    if (const auto* c = std::get_if<ControlModel>(&item.v)) out.push_back(text(c->label));
    if (const auto* inner = std::get_if<GroupModel>(&item.v)) labelsIn(*inner, out);
  }
}

// Every top-level group's control labels, headings as "# text".
std::vector<std::vector<std::string>> rowsOf(const SectionModel& s) {
  std::vector<std::vector<std::string>> out;
  for (const NodeModel& n : s.body) {
    // Headings get a row of their own, so the expected table shows where each section starts.
    if (const auto* h = std::get_if<HeadingModel>(&n.v)) out.push_back({"# " + text(h->text)});
    if (const auto* g = std::get_if<GroupModel>(&n.v)) labelsIn(*g, out.emplace_back());
  }
  return out;
}

TEST_F(UsualBuffs, GroupsAndRowsInOrder) {
  const SectionModel& s = tile();
  // The tile starts closed.
  EXPECT_FALSE(s.initiallyOpen);
  EXPECT_EQ(text(s.title), "Usual Buffs");
  using Rows = std::vector<std::vector<std::string>>;
  const Rows expected{
      {"# Elemental Resonance"},
      {"2 Pyro: ATK + 25%", "2 Hydro: HP + 25%", "2 Cryo: Crit Rate +15%", "2 Geo: DMG +15% Enemy GEO res -20%",
       "2 Dendro: EM + 50", "2 Dendro: EM + 20", "2 Dendro: EM + 30"},
      {"# Character Buffs"},
      {"Zhongli(skill):Enemy All res - 20%", "Viridescent Venerer:Enemy Pyro/Electro/Hydro/Cryo res - 40%",
       "Deepwood Memories:Enemy Dendro res - 30%", "Superconduct:Enemy Physical res - 40%", "Tenacity4: ATK +20%",
       "Noblesse Oblige 4: ATK +20%", "Nahida C2(Bloom)", "Nahida C2(Quicken)"},
      {"Bennet(burst)", "Bennet(C1)", "Bennet Basic atk:", "Bennet Burst lv:"},
      {"Kujo(skill)", "Kujo Basic atk:", "Kujo Skill lv:", "Kujo(C6)"},
      {"Kazuha(talent)", "Kazuha EM:"},
      {"Baizhu(talent)", "Baizhu HP:"},
      {"Mona(burst)", "Mona Burst lv:"},
      {"Raiden(skill)", "Raiden skill lv:"},
      {"Gorou(skill:1 geo)", "Gorou(skill:3 geo)", "Gorou(talent)", "Gorou skill lv:", "Gorou(C6)"},
      {"Yun Jin(burst)", "Yun Jin(Constellation2)", "Yun Jin def:", "Yun Jin Burst lv:", "Party Elemental Types:"},
      {"Shenhe(skill:press)", "Shenhe(skill:hold)", "Shenhe atk:", "Shenhe Skill lv:", "Shenhe(burst)",
       "Shenhe Burst lv:"},
      {"Faruzan(burst)", "Faruzan(Talent)", "Faruzan basic atk:", "Faruzan Burst lv:", "Faruzan(C6)"},
      {"Mika(Talent)", "Talent Stack:", "Mika(C6)"},
      {"# Weapon Buffs"},
      {"Thrilling Tales of Dragon Slayers(R5): ATK +48%", "Elegy for the End: EM +100ATK +20%",
       "Refinement:", "Freedom-Sworn: Normal Attack/Charged Attack/Plunge Attack +16% ATK +20%", "Refinement:"},
  };
  EXPECT_EQ(rowsOf(s), expected);
  // Every chip's tooltip repeats its label.
  for (const ControlModel* c : current.controls()) {
    // Only chip kinds are checked; fields and drop-downs need not carry a tooltip.
    if (!isChip(c->kind)) continue;
    EXPECT_TRUE(c->hasTooltip);
    EXPECT_EQ(c->tooltip, c->label);
  }
}

// Rows belonging to the current character are hidden, but their switches and inputs are left as
// stored.
TEST_F(UsualBuffs, MemberRowsLeftOutForTheCurrentCharacterKeepTheirValues) {
  struct Case {
    const char* character;
    const char* hidden;  // a label of the row left out
    bool Values::*on;
  };
  const Case cases[] = {
      {"10000082", "Baizhu(talent)", &Values::allthingsareoftheearthOn},
      {"10000052", "Raiden(skill)", &Values::raideneOn},
  };
  for (const Case& c : cases) {
    // Turns on the switch of the row to be hidden and sets inputs of both rows. This checks that
    // building the model doesn't clear them.
    vals().*c.on = true;
    vals().baizhuhp = 12345;
    vals().raidenelv = 11;
    vals().currentcharacter = c.character;
    const OptionsModel m = model();
    EXPECT_EQ(find(m, c.hidden), nullptr) << c.character;
    // Each hidden row has two controls, a chip and an input, so 60 becomes 58.
    EXPECT_EQ(m.controls().size(), 58U) << c.character;  // 60 less the row's two
    EXPECT_TRUE(vals().*c.on);
    EXPECT_EQ(vals().baizhuhp, 12345);
    EXPECT_EQ(vals().raidenelv, 11);
    // Back on a character without a hidden row, the row reappears with its chip selected from the
    // stored switch.
    vals().currentcharacter = "10000002";
    EXPECT_TRUE(find(model(), c.hidden)->selected);
  }
}

// Couplings between switches. Dendro, from all off: "EM + 20" sets dendro2On and dendro2p1On.
// Tapping it again clears only dendro2p1On. "EM + 50" while dendro2On is on clears all three, and
// while it is off turns dendro2On on alone. Gorou: "3 geo" sets both, and "1 geo" then clears
// goroue1On. Faruzan: burst sets both and clears both, and the talent chip toggles only its own
// switch.
TEST_F(UsualBuffs, CouplingsAreRowsOfWrites) {
  struct Step {
    const char* tap;
    std::vector<bool> after;  // the switches of the case, in order
  };
  struct Case {
    const char* what;
    std::vector<bool Values::*> switches;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"dendro",
       {&Values::dendro2On, &Values::dendro2p1On, &Values::dendro2p2On},
       {{"2 Dendro: EM + 20", {true, true, false}},
        {"2 Dendro: EM + 50", {false, false, false}},
        {"2 Dendro: EM + 30", {true, false, true}},
        {"2 Dendro: EM + 20", {true, true, true}},
        {"2 Dendro: EM + 50", {false, false, false}},
        {"2 Dendro: EM + 30", {true, false, true}},
        {"2 Dendro: EM + 30", {true, false, false}},
        {"2 Dendro: EM + 20", {true, true, false}},
        {"2 Dendro: EM + 20", {true, false, false}},
        {"2 Dendro: EM + 50", {false, false, false}},
        {"2 Dendro: EM + 50", {true, false, false}}}},
      {"gorou",
       {&Values::goroue1On, &Values::goroue3On},
       {{"Gorou(skill:3 geo)", {true, true}},
        {"Gorou(skill:1 geo)", {false, true}},
        {"Gorou(skill:3 geo)", {false, false}},
        {"Gorou(skill:1 geo)", {true, false}}}},
      {"faruzan",
       {&Values::faruzanqOn, &Values::faruzantalentOn},
       {{"Faruzan(Talent)", {false, true}},
        {"Faruzan(burst)", {true, true}},
        {"Faruzan(burst)", {false, false}},
        {"Faruzan(burst)", {true, true}},
        {"Faruzan(Talent)", {true, false}}}},
      {"shenhe both skills",
       {&Values::shenheepressOn, &Values::shenheeholdOn},
       {{"Shenhe(skill:press)", {true, false}}, {"Shenhe(skill:hold)", {true, true}}}},
  };
  for (const Case& c : cases) {
    // Each case starts with its switches off; earlier cases may have left them on.
    for (bool Values::*s : c.switches) vals().*s = false;
    for (const Step& st : c.steps) {
      tap(st.tap);
      std::vector<bool> now;
      for (bool Values::*s : c.switches) now.push_back(vals().*s);
      EXPECT_EQ(now, st.after) << c.what << ": " << st.tap;
      // The chips show what the values hold.
      const OptionsModel m = model();
      for (const ControlModel* ch : m.controls()) {
        if (ch->kind == Kind::switchChip) {
          // A selected chip must match its target read in the current context. The chips show
          // stored values and keep no state of their own.
          EXPECT_EQ(ch->selected, ch->source->target.read().test(lines::currentContext()));
        }
      }
    }
  }
}

// "EM + 20" sets dendro2On and dendro2p1On, so totalEm rises by 50 + 20 = 70 after exactly one
// engine run. "2 Pyro" adds 25% of baseAtk to totalAtk.
TEST_F(UsualBuffs, SwitchesReachTheEngine) {
  const Int em = vals().totalEm;
  tap("2 Dendro: EM + 20");
  EXPECT_EQ(engineRuns, 1);
  EXPECT_EQ(vals().totalEm, em + 70);

  const double atk = vals().totalAtk;
  tap("2 Pyro");
  EXPECT_NEAR(vals().totalAtk - atk, 0.25 * static_cast<double>(vals().baseAtk), 1e-9);
}

TEST_F(UsualBuffs, WeaponLabelsFollowTheirRefinement) {
  struct Case {
    Int elegy, freedom;
    const char* elegyText;
    const char* freedomText;
  };
  const Case cases[] = {
      {1, 1, "Elegy for the End: EM +100ATK +20%",
       "Freedom-Sworn: Normal Attack/Charged Attack/Plunge Attack +16% ATK +20%"},
      {3, 2, "Elegy for the End: EM +150ATK +30%",
       "Freedom-Sworn: Normal Attack/Charged Attack/Plunge Attack +20% ATK +25%"},
      {5, 5, "Elegy for the End: EM +200ATK +40%",
       "Freedom-Sworn: Normal Attack/Charged Attack/Plunge Attack +32% ATK +40%"},
  };
  for (const Case& c : cases) {
    // Chosen through the drop-downs: the label follows at the next model.
    const OptionsModel m = model();
    // The two "Refinement:" drop-downs come in display order, Elegy first and Freedom-Sworn
    // second.
    std::vector<const ControlModel*> refinements;
    for (const ControlModel* ctl : m.controls())
      if (text(ctl->label) == "Refinement:") refinements.push_back(ctl);
    ASSERT_EQ(refinements.size(), 2U);
    ASSERT_TRUE(apply(m, refinements[0]->key, c.elegy));
    ASSERT_TRUE(apply(m, refinements[1]->key, c.freedom));
    // The model m is not updated by apply; labels are rebuilt from the refinement values when the
    // next model is built. For example, Elegy at refinement 3 reads "EM +150ATK +30%".
    const OptionsModel after = model();
    EXPECT_EQ(text(find(after, "Elegy")->label), c.elegyText);
    EXPECT_EQ(text(find(after, "Elegy")->tooltip), c.elegyText);
    EXPECT_EQ(text(find(after, "Freedom")->label), c.freedomText);
    EXPECT_EQ(vals().elegyfortheendref, c.elegy);
    EXPECT_EQ(vals().freedomswornref, c.freedom);
  }
}

TEST_F(UsualBuffs, TypedValues) {
  struct Field {
    const char* label;
    Int Values::*value;
    int digits;
    const char* start;
  };
  const Field fields[] = {
      {"Bennet Basic atk:", &Values::bennetbasicatk, 4, "500"},
      {"Kujo Basic atk:", &Values::kujobasicatk, 3, "869"},
      {"Kazuha EM:", &Values::kazuhaem, 4, "800"},
      {"Baizhu HP:", &Values::baizhuhp, 5, "50000"},
      {"Shenhe atk:", &Values::shenheatk, 4, "2700"},
      {"Yun Jin def:", &Values::yunjindef, 4, "2000"},
      {"Faruzan basic atk:", &Values::faruzanbasicatk, 3, "761"},
  };
  std::size_t shown = 0;
  // Counts the integer fields shown; there must be exactly one per entry below.
  for (const ControlModel* c : model().controls()) shown += c->kind == Kind::intField;
  EXPECT_EQ(shown, std::size(fields));
  for (const Field& f : fields) {
    const ControlModel* c = find(model(), f.label);
    ASSERT_NE(c, nullptr) << f.label;
    EXPECT_EQ(c->maxDigits, f.digits) << f.label;
    EXPECT_EQ(c->initialText, f.start) << f.label;
  }
  // A field starts from its value once that differs from the start value.
  vals().kazuhaem = 1000;
  // After the value is changed from its start of 800, the field's starting text follows the value.
  EXPECT_EQ(find(model(), "Kazuha EM:")->initialText, "1000");

  // Pasting keeps the digits up to the field's maximum; the text is read as written.
  EXPECT_EQ(filterDigits("", "12a4", 3), "124");
  EXPECT_EQ(filterDigits("", "12a4", 5), "124");
  struct Edit {
    const char* label;
    const char* typed;
    Int Values::*value;
    Int expected;
  };
  const Edit edits[] = {
      {"Kazuha EM:", "0800", &Values::kazuhaem, 800},
      {"Baizhu HP:", "", &Values::baizhuhp, 0},
      {"Kujo Basic atk:", "124", &Values::kujobasicatk, 124},
  };
  for (const Edit& e : edits) {
    input(e.label, std::string(e.typed));
    EXPECT_EQ(vals().*e.value, e.expected) << e.label;
    // model() inside input() zeroes the counter, so each accepted edit must run the engine exactly
    // once.
    EXPECT_EQ(engineRuns, 1);
  }
}

TEST_F(UsualBuffs, DropDownsOfferTheirItemsAndKeepValuesWithout) {
  struct Case {
    const char* label;
    Int first, last;
  };
  const Case cases[] = {
      {"Bennet Burst lv:", 1, 13},      {"Kujo Skill lv:", 1, 13},   {"Mona Burst lv:", 1, 13},
      {"Raiden skill lv:", 1, 13},      {"Gorou skill lv:", 1, 13},  {"Yun Jin Burst lv:", 1, 13},
      {"Party Elemental Types:", 1, 4}, {"Shenhe Skill lv:", 1, 13}, {"Shenhe Burst lv:", 1, 13},
      {"Faruzan Burst lv:", 1, 13},     {"Talent Stack:", 1, 5},
  };
  for (const Case& c : cases) {
    const ControlModel* d = find(model(), c.label);
    ASSERT_NE(d, nullptr) << c.label;
    EXPECT_EQ(d->kind, Kind::dropDown);
    EXPECT_EQ(d->first, c.first) << c.label;
    EXPECT_EQ(d->last, c.last) << c.label;
  }
  input("Bennet Burst lv:", Int{12});
  EXPECT_EQ(vals().bennetqlv, 12);
  // A record's level 14 has no item: the model shows the value, which stays.
  vals().bennetqlv = 14;
  // Neither building the model nor updateBuff clamps a value with no item: 14 stays through three
  // rounds.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(find(model(), "Bennet Burst lv:")->value, 14);
    GlobalState::instance().updateBuff();
  }
  EXPECT_EQ(vals().bennetqlv, 14);
}

}  // namespace
