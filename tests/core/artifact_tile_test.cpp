// The "Artifact" tile: which set chips show for the two slots and in what layout, what
// their labels read for the stacks and results, and what a tap writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "lines_test_support.h"
#include "options/character_tile.h"
#include "options/tiles.h"

using namespace talmora;
using namespace talmora::options;

namespace {

// Flattens a label to its displayed text so chips can be compared by plain strings.
std::string text(const lines::LabelText& l) { return l.text(); }

// The chips of the set run, one entry per item: a chip's label, or a stack group as
// "{chips / numbered chips}".
std::string describe(const NodeModel& n);

std::string describeAll(const std::vector<NodeModel>& items, const char* sep) {
  std::string out;
  for (const NodeModel& n : items) {
    if (!out.empty()) out += sep;
    out += describe(n);
  }
  return out;
}

// A control gives its label text. A row group joins its items with ", ", and a column group is
// wrapped in braces with its items joined by " / ". For example, a 4-piece chip above numbered
// chips reads "{4 set: … / 1, 2, 3}".
std::string describe(const NodeModel& n) {
  if (const auto* c = std::get_if<ControlModel>(&n.v)) return text(c->label);
  const auto& g = std::get<GroupModel>(n.v);
  if (g.kind != GroupKind::column) return describeAll(g.items, ", ");
  std::string out(1, '{');
  out += describeAll(g.items, " / ");
  out += '}';
  return out;
}

class ArtifactTile : public linestest::ShippedCatalogueTest {
protected:
  // Every shared state is reset, and the engine and listener callbacks only count calls so that a
  // tap's effects can be checked. Selecting character 10000002 puts a non-bow, non-catalyst user
  // in place for the gladiator chips.
  void SetUp() override {
    linestest::resetAll();
    GlobalState& gs = GlobalState::instance();
    gs.setEngine([this] { ++engineRuns; });
    gs.addListener([this] { ++notifications; });
    select("10000002");  // a sword user
  }
  void TearDown() override { linestest::resetAll(); }

  static void select(const std::string& id) {
    vals().currentcharacter = id;
    GlobalState::instance().setCurrentCharacter(id);
  }

  // Both slots chosen as the artifact panel chooses them.
  static void choose(const std::string& a, const std::string& b) {
    GlobalState& gs = GlobalState::instance();
    // Each slot's set is written to GlobalState and then passed to artifactstatcontrol, in the
    // order A then B.
    gs.setArtifactSetA(a);
    artifactstatcontrol("A", a);
    gs.setArtifactSetB(b);
    artifactstatcontrol("B", b);
  }

  OptionsModel model() {
    // Zeroing the counters here means a count read after tap reflects only that tap's apply. Any
    // later call to model() clears it again.
    notifications = 0;
    engineRuns = 0;
    return buildArtifactOptions(lines::currentContext());
  }

  // The set run below the heading and its gap.
  std::vector<std::string> run() {
    const OptionsModel m = model();
    const SectionModel* s = m.section("artifact");
    std::vector<std::string> out;
    // The section body must be exactly heading, gap and set run; the chips are the items of the
    // third node's group.
    if (s == nullptr || s->body.size() != 3) {
      ADD_FAILURE() << "no set run";
      return out;
    }
    for (const NodeModel& n : std::get<GroupModel>(s->body[2].v).items) out.push_back(describe(n));
    return out;
  }

  // The shown control with this label; fails the test when none shows.
  static const ControlModel& find(const OptionsModel& m, const std::string& label) {
    // When no control matches, the failure is recorded and a static default control is returned,
    // so callers still get a valid reference.
    for (const ControlModel* c : m.controls())
      if (text(c->label) == label) return *c;
    ADD_FAILURE() << "no control " << label;
    static const ControlModel none;
    return none;
  }
  // The n-th shown control whose label starts with `prefix`.
  static const ControlModel& nth(const OptionsModel& m, const std::string& prefix, std::size_t n = 0) {
    for (const ControlModel* c : m.controls())
      if (text(c->label).rfind(prefix, 0) == 0 && n-- == 0) return *c;
    ADD_FAILURE() << "no control " << prefix;
    static const ControlModel none;
    return none;
  }

  void tap(const std::string& label) {
    const OptionsModel m = model();
    // Builds a fresh model and applies a Tap to the control's key. The ASSERT fails the test when
    // apply returns false or the label is not found.
    ASSERT_TRUE(apply(m, find(m, label).key, Tap{})) << label;
  }

  int engineRuns = 0;
  int notifications = 0;
};

// Two different sets show each set's 2-piece chip. The same set twice adds its 4-piece chips, with
// stack groups rendered in braces. Labels can differ by the pair: witch with blood reads "15% ",
// while a full witch set reads "15.0% ". oceanhued, an unknown set and an empty slot add no chips.
TEST_F(ArtifactTile, SlotsDecideTheChipsAndTheirLayout) {
  struct Case {
    const char* a;
    const char* b;
    std::vector<std::string> run;
  };
  const std::string witch4 =
      "{4 set: Overloaded and Burning Damage + 40% , 4 set: Vaporize and Melt Damage + 15% , 2-Piece Set Bonus +50% of "
      "its starting value (Max 3 stacks) / 1, 2, 3}";
  const Case cases[] = {
      {"witch", "blood", {"2 set: Physical DMG +25%", "2 set: Pyro Damage +15% "}},
      {"blood", "witch", {"2 set: Physical DMG +25%", "2 set: Pyro Damage +15% "}},
      {"witch", "witch", {"2 set: Pyro Damage +15.0% ", witch4}},
      {"blood", "blood", {"2 set: Physical DMG +25%"}},
      {"viridescent", "viridescent", {"2 set: Anemo DMG +15%"}},
      {"tenacity", "glow", {"2 set: HP +20%", "2 set: HP +20%"}},
      {"tenacity", "tenacity", {"2 set: HP +20%", "4 set: ATK +20% Shield Strength +30%"}},
      {"glideddream", "glideddream", {"2 set: EM +80 ", "{4 set: ATK + 14% EM 100 / 1, 2, 3, 4}"}},
      {"golden",
       "golden",
       {"2 set: Elemental Skill DMG + 20% ",
        "{4 set: Elemental Skill DMG + 25%  / Not on the field: Elemental Skill DMG + 25% }"}},
      {"blizzard",
       "blizzard",
       {"2 set: Cryo DMG +15%", "4 set: Crit Rate +20%(cryo)", "4 set: Crit Rate +20%(frozen)"}},
      {"oceanhued", "oceanhued", {}},
      {"oceanhued", "blood", {"2 set: Physical DMG +25%"}},
      {"nosuchset", "", {}},
  };
  // The cases share one fixture without a reset, relying on choose to overwrite both slots each
  // time.
  for (const Case& c : cases) {
    choose(c.a, c.b);
    EXPECT_EQ(run(), c.run) << c.a << " / " << c.b;
  }
}

// The numbers follow the state. Witch pyro starts at 15 and adds 7.5 per stack, so 3 stacks give
// 37.5. Tsuba gives a quarter of totalEr, rounded and capped at 75: 180 gives 45, 182 gives 46 and
// 420 gives 75. Pale's 2-piece shows 25 per stack, but only 25 with its 4-piece switched off.
// Gilded dream gives 14 ATK per count, so 3 gives 42.
TEST_F(ArtifactTile, LabelsFollowStacksAndResults) {
  struct Case {
    const char* set;
    void (*state)(Values&);
    const char* prefix;
    std::size_t nth;
    const char* label;
  };
  const Case cases[] = {
      {"witch", [](Values& v) { v.witch4pStack = 0; }, "2 set", 0, "2 set: Pyro Damage +15.0% "},
      {"witch", [](Values& v) { v.witch4pStack = 1; }, "2 set", 0, "2 set: Pyro Damage +22.5% "},
      {"witch", [](Values& v) { v.witch4pStack = 2; }, "2 set", 0, "2 set: Pyro Damage +30.0% "},
      {"witch", [](Values& v) { v.witch4pStack = 3; }, "2 set", 0, "2 set: Pyro Damage +37.5% "},
      {"tsuba", [](Values& v) { v.totalEr = 180; }, "4 set", 0, "4 set: Elemental Burst Damage + 45% "},
      {"tsuba", [](Values& v) { v.totalEr = 182; }, "4 set", 0, "4 set: Elemental Burst Damage + 46% "},
      {"tsuba", [](Values& v) { v.totalEr = 300; }, "4 set", 0, "4 set: Elemental Burst Damage + 75% "},
      {"tsuba", [](Values& v) { v.totalEr = 420; }, "4 set", 0, "4 set: Elemental Burst Damage + 75% "},
      {"tsuba",
       [](Values& v) {
         v.totalEr = 180;
         v.tsuba4pOn = false;
       },
       "4 set", 0, "4 set: Elemental Burst Damage + 0% "},
      {"pale", [](Values& v) { v.pale4pStack = 2; }, "2 set", 0, "2 set: Physical Damage +50% "},
      {"pale", [](Values& v) { v.pale4pStack = 1; }, "2 set", 0, "2 set: Physical Damage +25% "},
      {"pale",
       [](Values& v) {
         v.pale4pStack = 2;
         v.pale4pOn = false;
       },
       "2 set", 0, "2 set: Physical Damage +25% "},
      {"pale", [](Values& v) { v.pale4pStack = 2; }, "4 set", 0, "4 set: ATK + 18% "},
      {"glideddream", [](Values& v) { v.glideddream4pCount = 3; }, "4 set", 0, "4 set: ATK + 42% EM 0"},
      {"glow", [](Values& v) { v.glow4pStack = 5; }, "4 set", 1, "4 set: Elemental Burst DMG + 50% "},
      {"nymph", [](Values& v) { v.nymph4pStack = 2; }, "4 set", 0, "4 set: ATK + 16% "},
      {"nymph", [](Values& v) { v.nymph4pStack = 3; }, "4 set", 1, "4 set: Hydro Damage + 15% "},
      {"nymph", [](Values& v) { v.nymph4pStack = 4; }, "4 set", 1, "4 set: Hydro Damage + 0% "},
      {"husk", [](Values& v) { v.husk4pStack = 4; }, "4 set", 0, "4 set: DEF + 24% & Geo Damage +24%"},
      {"vermillion", [](Values& v) { v.vermillion4pStack = 4; }, "4 set", 0, "4 set: ATK + 48%"},
      {"flower", [](Values& v) { v.flower4pStack = 1; }, "4 set", 0, "4 set: Bloom/Hyperbloom/Burgeon DMG +50%"},
      {"marechaussee", [](Values& v) { v.marechaussee4pStack = 3; }, "4 set", 0, "4 set: Critical Rate + 36% "},
  };
  for (const Case& c : cases) {
    choose(c.set, c.set);
    // The state is edited after choose, because choosing a set resets switches (see
    // SetChoicesResetSwitchesAndKeepStacks).
    c.state(vals());
    EXPECT_EQ(text(nth(model(), c.prefix, c.nth).label), c.label) << c.set;
  }
}

// Gilded dream's count chips are choice chips: chip n writes n-1, even when it is already
// selected. The other sets use stack toggles: tapping the selected chip writes 0, and tapping
// another writes its number, so witch goes from 1 to 3.
TEST_F(ArtifactTile, NumberedChipsWriteTheirStackOrCount) {
  struct Case {
    const char* set;
    Int Values::*stack;
    Int before;
    const char* chip;
    Int after;
    const char* label;  // the 4-piece chip after the tap
  };
  const Case cases[] = {
      // Count chips: chip n writes n - 1, also when it is already selected.
      {"glideddream", &Values::glideddream4pCount, 3, "1", 0, "4 set: ATK + 0% EM 150"},
      {"glideddream", &Values::glideddream4pCount, 0, "1", 0, "4 set: ATK + 0% EM 150"},
      {"glideddream", &Values::glideddream4pCount, 0, "4", 3, "4 set: ATK + 42% EM 0"},
      // Stack toggles: a tap on the selected one gives 0.
      {"flower", &Values::flower4pStack, 2, "2", 0, "4 set: Bloom/Hyperbloom/Burgeon DMG +40%"},
      {"marechaussee", &Values::marechaussee4pStack, 3, "3", 0, "4 set: Critical Rate + 0% "},
      {"pale", &Values::pale4pStack, 2, "2", 0, "4 set: ATK + 0% "},
      {"pale", &Values::pale4pStack, 0, "2", 2, "4 set: ATK + 18% "},
      {"witch", &Values::witch4pStack, 1, "3", 3, "4 set: Overloaded and Burning Damage + 40% "},
  };
  for (const Case& c : cases) {
    choose(c.set, c.set);
    vals().*c.stack = c.before;
    tap(c.chip);
    EXPECT_EQ(vals().*c.stack, c.after) << c.set << " " << c.chip;
    // This is read before the next model() call, which would reset the counter to zero.
    EXPECT_EQ(notifications, 1);
    const OptionsModel m = model();
    EXPECT_EQ(text(nth(m, "4 set").label), c.label) << c.set;
    std::vector<std::string> selected;
    for (const ControlModel* ch : m.controls())
      if ((ch->kind == Kind::choiceChip || ch->kind == Kind::toggleChip) && ch->selected)
        selected.push_back(text(ch->label));
    // For the count set, chip after+1 is always selected. For stack sets, chip "after" is
    // selected, or no chip when after is 0.
    const std::vector<std::string> expected = c.stack == &Values::glideddream4pCount
                                                  ? std::vector<std::string>{std::to_string(c.after + 1)}
                                              : c.after == 0 ? std::vector<std::string>{}
                                                             : std::vector<std::string>{std::to_string(c.after)};
    EXPECT_EQ(selected, expected) << c.set << " " << c.chip;
  }
}

// For a bow (10000037) or catalyst (10000054) user, both gladiator chips are selected info chips
// and a tap leaves them on. For other users they are switch chips that a tap turns off. Either way
// the tap sends exactly one notification.
TEST_F(ArtifactTile, GladiatorSwitchesOnlyForWeaponsOtherThanBowAndCatalyst) {
  struct Case {
    const char* character;
    bool switches;
  };
  const Case cases[] = {
      {"10000037", false},  // bow
      {"10000054", false},  // catalyst
      {"10000002", true},   // sword
      {"diy", true},
  };
  for (const Case& c : cases) {
    select(c.character);
    choose("gladiator", "gladiator");
    for (const char* label :
         {"2 set: ATK +18% ", "4 set: Increase Normal Attack DMG by 35% (Using sword/claymore/poleram)"}) {
      const OptionsModel m = model();
      EXPECT_EQ(find(m, label).kind, c.switches ? Kind::switchChip : Kind::infoChip) << c.character;
      EXPECT_TRUE(find(m, label).selected);
      tap(label);
      EXPECT_EQ(notifications, 1);
      EXPECT_EQ(find(model(), label).selected, !c.switches) << c.character << " " << label;
    }
    // The stored switches end as the chips show: on for bow and catalyst users, off after the two
    // taps otherwise.
    EXPECT_EQ(vals().gladiator2pOn, !c.switches);
    EXPECT_EQ(vals().gladiator4pOn, !c.switches);
  }
}

TEST_F(ArtifactTile, InformationAndSwitchChips) {
  // Thundersoother: the 2-piece chip is never selected, the 4-piece one switches.
  choose("thundersoother", "thundersoother");
  const std::string two = "2 set: Electro RES +40% ";
  const std::string four = "4 set: DMG Against Opponents Affected By Electro +35%";
  // Thundersoother's 2-piece chip stays unselected even after a tap, while each tap on the 4-piece
  // chip flips thundersoother4pOn.
  EXPECT_FALSE(find(model(), two).selected);
  EXPECT_TRUE(find(model(), four).selected);
  tap(two);
  EXPECT_EQ(notifications, 1);
  EXPECT_FALSE(find(model(), two).selected);
  tap(four);
  EXPECT_FALSE(vals().thundersoother4pOn);
  EXPECT_FALSE(find(model(), four).selected);
  tap(four);
  EXPECT_TRUE(vals().thundersoother4pOn);

  // An information chip only refreshes.
  choose("blood", "blood");
  // Tapping an information chip leaves blood2pOn set and only notifies once.
  tap("2 set: Physical DMG +25%");
  EXPECT_TRUE(vals().blood2pOn);
  EXPECT_EQ(notifications, 1);
}

TEST_F(ArtifactTile, SetChoicesResetSwitchesAndKeepStacks) {
  // A switch turned off comes back on after the set is chosen again, while husk's stack of 3 and
  // its selected "3" chip survive the switch to other sets and back.
  choose("blizzard", "blizzard");
  tap("4 set: Crit Rate +20%(frozen)");
  EXPECT_FALSE(find(model(), "4 set: Crit Rate +20%(frozen)").selected);
  choose("husk", "husk");
  tap("3");
  EXPECT_EQ(vals().husk4pStack, 3);
  choose("witch", "blood");
  choose("blizzard", "blizzard");
  EXPECT_TRUE(find(model(), "4 set: Crit Rate +20%(frozen)").selected);
  choose("husk", "husk");
  EXPECT_TRUE(find(model(), "3").selected);
  EXPECT_EQ(vals().husk4pStack, 3);

  // "Not on the field" starts off after every set choice.
  choose("golden", "golden");
  tap("Not on the field: Elemental Skill DMG + 25% ");
  EXPECT_TRUE(vals().golden4pOffFieldOn);
  // Choosing golden again, even the same set, returns the off-field switch to unselected.
  choose("golden", "golden");
  EXPECT_FALSE(find(model(), "Not on the field: Elemental Skill DMG + 25% ").selected);
}

TEST_F(ArtifactTile, TextsTooltipsAndTranslation) {
  choose("heartofdepth", "heartofdepth");
  const OptionsModel depth = model();
  // For heart of depth, the label lacks the space after the colon that the tooltip has.
  const ControlModel& hod = nth(depth, "4 set");
  EXPECT_EQ(text(hod.label), "4 set:Normal Attack DMG/Charged Attack DMG+30%");
  EXPECT_EQ(text(hod.tooltip), "4 set: Normal Attack DMG/Charged Attack DMG+30%");
  EXPECT_EQ(text(nth(model(), "2 set").tooltip), "2 set: Hydro Damage +15% ");

  // Word pieces are translated, the element in " +20%(cryo)" too; the numbered chips are not.
  choose("blizzard", "blizzard");
  const auto parts = [&](std::size_t n) {
    std::vector<std::pair<std::string, bool>> out;
    const OptionsModel m = model();
    // Each label part is paired with its translate flag: words translate, and the punctuation and
    // number pieces between them do not.
    for (const lines::LabelPart& p : nth(m, "4 set", n).label.parts) out.emplace_back(p.text, p.translate);
    return out;
  };
  using P = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(parts(0),
            (P{{"4 set", true}, {": ", false}, {"Crit Rate", true}, {" +20%(", false}, {"cryo", true}, {")", false}}));
  EXPECT_EQ(
      parts(1),
      (P{{"4 set", true}, {": ", false}, {"Crit Rate", true}, {" +20%(", false}, {"frozen", true}, {")", false}}));
  choose("husk", "husk");
  const OptionsModel husk = model();
  const ControlModel& one = find(husk, "1");
  // The numbered chip "1" is not translated and has no tooltip.
  EXPECT_FALSE(one.label.parts.at(0).translate);
  EXPECT_FALSE(one.hasTooltip);
}

// Walks the raw artifactSection() table rather than a built model, so every chip is counted
// whatever sets are chosen.
TEST_F(ArtifactTile, TableCounts) {
  // Every chip of the table, whatever shows.
  int switches = 0, information = 0, numbered = 0, numberedRows = 0;
  // The lambda receives itself as self so it can recurse into nested groups, since a lambda cannot
  // name itself.
  const auto count = [&](const auto& self, const std::vector<Node>& nodes) -> void {
    bool numberedHere = false;
    for (const Node& n : nodes) {
      if (const auto* c = std::get_if<Control>(&n.v)) {
        switches += c->kind == Kind::switchChip;
        information += c->kind == Kind::infoChip;
        const bool isNumbered = c->kind == Kind::choiceChip || c->kind == Kind::toggleChip;
        numbered += isNumbered;
        numberedHere = numberedHere || isNumbered;
      } else if (const auto* g = std::get_if<Group>(&n.v)) {
        self(self, g->items);
      }
    }
    // A node list adds one row if any of its direct controls is numbered, so 32 numbered chips
    // fall into 9 rows.
    numberedRows += numberedHere;
  };
  count(count, artifactSection().body);
  EXPECT_EQ(switches + information, 60);
  EXPECT_EQ(switches, 16);
  EXPECT_EQ(information, 44);
  EXPECT_EQ(numbered, 32);
  EXPECT_EQ(numberedRows, 9);
}

}  // namespace
