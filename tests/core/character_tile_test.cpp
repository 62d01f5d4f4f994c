// The character options tile: which controls show for a character, what their labels
// read for given stats, and what a tap, slide or edit writes and notifies.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "calc/bonuses.h"
#include "calc/buff.h"
#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/managers.h"
#include "lines_test_support.h"
#include "options/character_tile.h"
#include "record/build_apply.h"
#include "record/build_record.h"
#include "record/user_actions.h"

using namespace talmora;
using namespace talmora::options;

namespace {

// The fixture counts engine runs and state notifications through lambdas that capture this, so the
// tests can check how often a control wrote and notified without running the stat engine. The
// ShippedCatalogueTest base supplies the catalogue, and resetAll clears state and values around
// each test.
class CharacterTile : public linestest::ShippedCatalogueTest {
protected:
  void SetUp() override {
    linestest::resetAll();
    GlobalState& gs = GlobalState::instance();
    gs.setEngine([this] { ++engineRuns; });
    gs.addListener([this] { ++notifications; });
  }
  void TearDown() override { linestest::resetAll(); }

  // Sets both the currentcharacter value and the state's current character, so the tile and the
  // state agree on which character is shown.
  static void select(const std::string& id) {
    vals().currentcharacter = id;
    GlobalState::instance().setCurrentCharacter(id);
  }

  // A fresh model, notifications counted from here.
  CharacterOptionsModel model() {
    // The counters are zeroed before the tile is built, so counts read afterwards cover only what
    // happened from this model on.
    notifications = 0;
    engineRuns = 0;
    return buildCharacterOptions();
  }

  static std::string text(const lines::LabelText& l) { return l.text(); }

  static std::vector<std::string> labels(const CharacterOptionsModel& m) {
    std::vector<std::string> out;
    for (const ControlModel* c : m.model.controls()) out.push_back(text(c->label));
    return out;
  }

  // The first control whose label starts with `prefix`; fails the test when none shows.
  static const ControlModel& find(const CharacterOptionsModel& m, const std::string& prefix) {
    // This is a prefix match (rfind from position 0), and the first matching control wins, so the
    // test prefixes must be specific enough to pick the intended chip.
    for (const ControlModel* c : m.model.controls())
      if (text(c->label).rfind(prefix, 0) == 0) return *c;
    ADD_FAILURE() << "no control " << prefix;
    // ADD_FAILURE is non-fatal. A static default ControlModel is returned so the caller still
    // receives a valid reference.
    static const ControlModel none;
    return none;
  }

  // Taps the control with this label prefix in a fresh model.
  void tapOn(const std::string& prefix) {
    const CharacterOptionsModel m = model();
    // A fatal ASSERT inside a void helper returns only from the helper, so the calling test
    // carries on after a failed tap.
    ASSERT_TRUE(apply(m, find(m, prefix).key, Tap{}));
  }

  int engineRuns = 0;
  int notifications = 0;
};

// Only top-level body nodes are scanned, so headings nested in groups would not be listed.
std::vector<std::string> headings(const CharacterOptionsModel& m) {
  std::vector<std::string> out;
  for (const NodeModel& n : m.tile()->body)
    if (const auto* h = std::get_if<HeadingModel>(&n.v)) out.push_back(h->text.text());
  return out;
}

// Each character shows its own controls under the same two headings. The trailing "1", "2" and "3"
// for 10000042 are choice chips labelled only by number. An unknown id still gets a tile, holding
// the two headings and no controls.
TEST_F(CharacterTile, ReactionChipsFollowTheElementAndUnknownIdsShowHeadingsAlone) {
  struct Case {
    const char* id;
    std::vector<std::string> controls;
  };
  const std::vector<Case> cases = {
      {"diy", {"Aggravate On", "Spread On"}},
      {"10000030",
       {"Jade Shield:Enemy All res - 20%", "Resonant Waves: When Jade Shield takes DMG + 5% Shield Strengh",
        "Resonant Waves Stack: 1", "Dominance of Earth: Zhongli deals bonus DMG based on Max HP"}},
      {"10000042",
       {"Aggravate On", "Thundering Penance: Electro Infusion",
        "Aristocratic Dignity: Crit Rate +15% & Energy Recharge +15%",
        "Constellation1: Stellar Restoration cause 50% ATK AoE Electro DMG", "Constellation4: ATK +25%",
        "Constellation6: Electro Damage +6%", "1", "2", "3"}},
      {"no-such-id", {}},
  };
  for (const Case& c : cases) {
    select(c.id);
    const CharacterOptionsModel m = model();
    ASSERT_NE(m.tile(), nullptr) << c.id;
    EXPECT_EQ(labels(m), c.controls) << c.id;
    EXPECT_EQ(headings(m), (std::vector<std::string>{"Talents", "Constellation"})) << c.id;
  }
  select("10000042");
  tapOn("Aggravate On");
  EXPECT_TRUE(vals().aggravateOn);
  tapOn("Aggravate On");
  EXPECT_FALSE(vals().aggravateOn);
  // tapOn builds a fresh model, which zeroes the counters, so the single notification is the
  // second tap's.
  EXPECT_EQ(notifications, 1);
}

TEST_F(CharacterTile, BuffChipAddsItsBuffWhichOutlivesTheCharacter) {
  select("10000037");
  CharacterOptionsModel m = model();
  // A buff chip adds a buff to the state instead of switching a value, and it reads as unselected
  // until that buff is present.
  const ControlModel& chip = find(m, "Constellation1: Cryo RES -15%");
  EXPECT_EQ(chip.kind, Kind::buffChip);
  EXPECT_FALSE(chip.selected);
  ASSERT_TRUE(apply(m, chip.key, Tap{}));
  EXPECT_TRUE(GlobalState::instance().hasBuffById("40001"));
  EXPECT_EQ(notifications, 1);
  // Selection is read back from the state's buffs: the chip shows selected in a new model after
  // the tap.
  EXPECT_TRUE(find(model(), "Constellation1").selected);

  select("10000002");
  m = model();
  for (const std::string& l : labels(m)) EXPECT_EQ(l.find("Constellation1"), std::string::npos);
  // Switching to a character without the chip hides it, but the buff stays in the state. Returning
  // to Ganyu shows the chip selected again.
  EXPECT_TRUE(GlobalState::instance().hasBuffById("40001"));
  select("10000037");
  EXPECT_TRUE(find(model(), "Constellation1").selected);
}

// Through the stat engine: the chip's buff lowers the enemy's cryo RES by 15 and
// nothing else, and only while it is on.
TEST_F(CharacterTile, GanyuBuffChipLowersCryoResThroughTheEngine) {
  GlobalState& gs = GlobalState::instance();
  // This test installs buildcalc as the engine and marks the character, weapon and artifact
  // loaded, so resistances and multipliers are really computed.
  gs.setEngine(buildcalc);
  gs.setCharacterLoaded(true);
  gs.setWeaponLoaded(true);
  gs.setArtifactLoaded(true);
  select("10000037");
  // The eighth-element order fixes the index of ice at 6. Only that slot may change.
  constexpr std::array<ElementType, 8> elements{ElementType::physical, ElementType::fire,     ElementType::water,
                                                ElementType::grass,    ElementType::electric, ElementType::wind,
                                                ElementType::ice,      ElementType::rock};
  const auto resistances = [&] {
    std::array<Int, 8> out{};
    for (std::size_t i = 0; i < elements.size(); ++i) out[i] = gs.getEnemyResistance(elements[i]);
    return out;
  };
  // Two enemy types are tried, so the 15-point drop is checked against more than one base
  // resistance.
  for (Int enemy : {1, 20}) {
    gs.setEnemyType(enemy);
    // updateBuff recomputes before the baseline is read, so the comparison starts from values
    // matching the new enemy.
    gs.updateBuff();
    const std::array<Int, 8> before = resistances();
    const double multiplierBefore = vals().cryoResMultiplier;
    std::array<Int, 8> expected = before;
    expected[6] -= 15;

    CharacterOptionsModel m = model();
    ASSERT_TRUE(apply(m, find(m, "Constellation1: Cryo RES -15%").key, Tap{}));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(resistances(), expected) << enemy;
    // The multiplier must equal resMultiplier of the lowered resistance, and a lower resistance
    // must give a higher multiplier.
    EXPECT_EQ(vals().cryoResMultiplier, resMultiplier(expected[6])) << enemy;
    EXPECT_GT(vals().cryoResMultiplier, multiplierBefore) << enemy;

    m = model();
    // A second tap removes buff 40001 and restores every resistance and the multiplier exactly.
    ASSERT_TRUE(apply(m, find(m, "Constellation1: Cryo RES -15%").key, Tap{}));
    EXPECT_FALSE(gs.hasBuffById("40001"));
    EXPECT_EQ(resistances(), before) << enemy;
    EXPECT_EQ(vals().cryoResMultiplier, multiplierBefore) << enemy;
  }
}

TEST_F(CharacterTile, InformationChipsWriteNothingAndTheInertChipDoesNothing) {
  select("10000026");
  vals().xiaoConquerorOfEvilBonus = 15;
  // The information chip "15" writes nothing (the bonus stays 15) but still notifies once.
  tapOn("15");
  EXPECT_EQ(vals().xiaoConquerorOfEvilBonus, 15);
  EXPECT_EQ(notifications, 1);
  for (bool bane : {false, true}) {
    vals().xiaoBaneOfAllEvilOn = bane;
    // The "Conqueror of Evil" chip's selection mirrors xiaoBaneOfAllEvilOn both ways, and tapping
    // it changes neither value.
    EXPECT_EQ(find(model(), "Conqueror of Evil").selected, bane);
    tapOn("Conqueror of Evil");
    EXPECT_EQ(vals().xiaoBaneOfAllEvilOn, bane);
    EXPECT_EQ(vals().xiaoConquerorOfEvilBonus, 15);
    EXPECT_EQ(notifications, 1);
  }

  select("10000052");
  vals().totalEr = 200;
  const std::string raiden = text(find(model(), "Enlightened One").label);
  // With a total ER of 200, the Raiden label ends "40.0%". Tapping that chip is inert: no
  // notification and no engine run.
  EXPECT_EQ(raiden.substr(raiden.size() - 5), "40.0%");
  tapOn("Enlightened One");
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(engineRuns, 0);
}

TEST_F(CharacterTile, BaizhuKeepsExactlyOneFortuneOn) {
  select("10000082");
  EXPECT_TRUE(vals().baizhuFiveFortunes1On && vals().baizhuFiveFortunes2On);
  // The taps include repeats of the same chip. After each one, exactly one of the two fortunes is
  // on, so a repeated tap never switches both off.
  for (const char* chip : {"Five Fortunes Forever1", "Five Fortunes Forever1", "Five Fortunes Forever2",
                           "Five Fortunes Forever2", "Five Fortunes Forever1"}) {
    tapOn(chip);
    EXPECT_NE(vals().baizhuFiveFortunes1On, vals().baizhuFiveFortunes2On) << chip;
    EXPECT_EQ(notifications, 1);
  }
  // Tapping the second "All Things Are of the Earth" chip leaves both selected, so that pair is
  // not kept exclusive.
  tapOn("All Things Are of the Earth2");
  const CharacterOptionsModel m = model();
  EXPECT_TRUE(find(m, "All Things Are of the Earth1").selected);
  EXPECT_TRUE(find(m, "All Things Are of the Earth2").selected);
}

TEST_F(CharacterTile, SliderRangesFollowTheirSwitches) {
  struct Case {
    const char* id;
    std::function<void(Values&)> set;
    const char* slider;
    double min, max;
    int divisions;
  };
  // In every case the divisions equal max − min, one step per whole value; for example, Furina's
  // Fanfare spans 0–400 with 400 divisions once C1 is on. Yae's and Ayato's ranges shift or grow
  // with their C2 switch.
  const std::vector<Case> cases = {
      {"10000051", [](Values&) {}, "Grimheart Stack", 1, 2, 1},
      {"10000058", [](Values& v) { v.yaeC2On = false; }, "Sesshou Sakura LV", 1, 3, 2},
      {"10000058", [](Values& v) { v.yaeC2On = true; }, "Sesshou Sakura LV", 2, 4, 2},
      {"10000066", [](Values& v) { v.ayatoC2On = false; }, "Namisen Stack", 0, 4, 4},
      {"10000066", [](Values& v) { v.ayatoC2On = true; }, "Namisen Stack", 0, 5, 5},
      {"10000089", [](Values& v) { v.furinaC1On = false; }, "Fanfare", 0, 300, 300},
      {"10000089", [](Values& v) { v.furinaC1On = true; }, "Fanfare", 0, 400, 400},
      {"10000030", [](Values&) {}, "Resonant Waves Stack", 1, 5, 4},
  };
  for (const Case& c : cases) {
    select(c.id);
    c.set(vals());
    const CharacterOptionsModel m = model();
    const ControlModel& s = find(m, c.slider);
    EXPECT_EQ(s.kind, Kind::slider) << c.slider;
    EXPECT_EQ(s.min, c.min) << c.slider;
    EXPECT_EQ(s.max, c.max) << c.slider;
    EXPECT_EQ(s.divisions, c.divisions) << c.slider;
  }
}

TEST_F(CharacterTile, YelanSliderWritesTheSecondsAndTheDerivedBonus) {
  select("10000060");
  // The slider position is in seconds. In all three cases the bonus matches 1 + 3.5 per whole
  // second: 14 gives 50, 0 gives 1, and 3.7 counts as 3 seconds and gives 11.5.
  for (auto [position, bonus, label] :
       {std::tuple{14.0, 50.0, "DMG Bonus: 50.0%"}, {0.0, 1.0, "DMG Bonus: 1.0%"}, {3.7, 11.5, "DMG Bonus: 11.5%"}}) {
    const CharacterOptionsModel m = model();
    ASSERT_TRUE(apply(m, find(m, "DMG Bonus").key, position));
    EXPECT_EQ(vals().yelanAdaptWithEaseBonus, bonus);
    EXPECT_EQ(notifications, 1);
    const CharacterOptionsModel after = model();
    const ControlModel& s = find(after, "DMG Bonus");
    EXPECT_EQ(text(s.label), label);
    // label is a const char*, so adding the prefix's length yields the part after "DMG Bonus: ".
    // The indicator must equal that part without its "%".
    EXPECT_EQ(text(s.indicator) + "%", label + std::string("DMG Bonus: ").size());
  }
  // After the 3.7 position, the stored seconds are the whole number 3.
  EXPECT_EQ(vals().yelanAdaptWithEaseSeconds, 3);
}

TEST_F(CharacterTile, LabelsFollowTheStats) {
  struct Case {
    const char* id;
    std::function<void(Values&)> set;
    const char* prefix;
    std::string label;
  };
  // Each factory returns a setter bound to one number, so a case can name the stat it fixes.
  const auto hp = [](double h) { return [h](Values& v) { v.totalHp = h; }; };
  const auto em = [](Int e) { return [e](Values& v) { v.totalEm = e; }; };
  const auto heir = [](Int s) { return [s](Values& v) { v.neuvilletteHeirStack = s; }; };
  const auto compassion = [](bool heart, Int highest) {
    return [=](Values& v) {
      v.nahidaIllusoryHeartOn = heart;
      v.nahidaCompassionIlluminatedOn = true;
      v.nahidaHighestEm = highest;
    };
  };
  const std::string dance = "Dreamy Dance of Aeons: Bountiful Cores DMG +";
  const std::string earth1 = "All Things Are of the Earth1: Burning,Bloom,Hyperbloom,BurgeonDMG +";
  const std::string earth2 = "All Things Are of the Earth2: Aggravate,SpreadDMG +";
  const std::string awakening = "Awakening Elucidated:Tri-Karma Purification DMG +";
  const std::string heirText = "Heir to the Ancient Sea's Authority: ChargedAttack:Equitable Judgment DMG";
  // Nilou's bonus is 0.0% at 30000 HP, 90.0% at 40000 and 400.0% at 90000. Baizhu's labels use two
  // decimals. Nahida shows 0 below her EM threshold, and Compassion shows EM + 0 while Illusory
  // Heart is off. Neuvillette's Heir stacks 0–3 read 100, 110, 125 and 160 %.
  const std::vector<Case> cases = {
      {"10000070", hp(30000), "Dreamy", dance + "0.0%"},
      {"10000070", hp(40000), "Dreamy", dance + "90.0%"},
      {"10000070", hp(90000), "Dreamy", dance + "400.0%"},
      {"10000082", hp(40000), "All Things Are of the Earth1", earth1 + "80.00%"},
      {"10000082", hp(60000), "All Things Are of the Earth1", earth1 + "100.00%"},
      {"10000082", hp(40000), "All Things Are of the Earth2", earth2 + "32.00%"},
      {"10000082", hp(60000), "All Things Are of the Earth2", earth2 + "40.00%"},
      {"10000073", em(200), "Awakening", awakening + "0% & Crit Rate +0.0%"},
      {"10000073", em(600), "Awakening", awakening + "40% & Crit Rate +12.0%"},
      {"10000073", em(1200), "Awakening", awakening + "80% & Crit Rate +24.0%"},
      {"10000073", compassion(false, 1000), "Compassion", "Compassion Illuminated:EM + 0"},
      {"10000073", compassion(true, 1000), "Compassion", "Compassion Illuminated:EM + 250"},
      {"10000073", compassion(true, 600), "Compassion", "Compassion Illuminated:EM + 150"},
      {"10000073", compassion(true, 2), "Compassion", "Compassion Illuminated:EM + 1"},
      {"10000087", heir(0), "Heir", heirText + "100%"},
      {"10000087", heir(1), "Heir", heirText + "110%"},
      {"10000087", heir(2), "Heir", heirText + "125%"},
      {"10000087", heir(3), "Heir", heirText + "160%"},
      {"10000087", [](Values& v) { v.neuvilletteOver30HpStack = 23; }, "Discipline",
       "Discipline of the Supreme Arbitration:Hydro Damage+13.8%"},
      {"10000051", [](Values& v) { v.eulaGrimheartStack = 2; }, "Grimheart2",
       "Grimheart2: Increase resistance & DEF + 60%"},
      {"10000084", [](Values& v) { v.lyneyPyroCount = 2; }, "Conclusive",
       "Conclusive Ovation: DMG to Enemy affected by Pyro +100.00%"},
      {"10000086", [](Values& v) { v.wriothesleyReckoningStack = 5; }, "There Shall Be a Reckoning",
       "There Shall Be a Reckoning for Sin:ATK+30.0%"},
      {"10000089", hp(30000), "Unheard", "Unheard Confession:Salon Member DMG+21.0%"},
      {"10000089", hp(50000), "Unheard", "Unheard Confession:Salon Member DMG+28.0%"},
      {"10000058", em(800), "Enlightened Blessing", "Enlightened Blessing:Elemental Skill DMG +120.0%"},
      {"10000071", [](Values&) {}, "Sacred", "Sacred Rite: Wolf\u2019s Swiftness"},
  };
  for (const Case& c : cases) {
    // Values are reset per case, so a stat fixed by one case cannot shift another's label.
    resetValues();
    select(c.id);
    c.set(vals());
    EXPECT_EQ(text(find(model(), c.prefix).label), c.label) << c.id << " " << c.prefix;
  }
  select("10000051");
  vals().eulaGrimheartStack = 2;
  const CharacterOptionsModel m = model();
  const ControlModel& g = find(m, "Grimheart2");
  // The tooltip holds the label's fixed text without the computed number.
  EXPECT_EQ(text(g.tooltip), "Grimheart2: Increase resistance & DEF + ");
}

TEST_F(CharacterTile, NahidaFieldWritesWhatIsTypedAndShowsTheValueInUse) {
  select("10000073");
  CharacterOptionsModel m = model();
  const ControlModel& field = find(m, "party highest EM");
  // An unset party EM of 0 shows as empty text, and the field accepts at most 4 digits.
  EXPECT_EQ(field.initialText, "");
  EXPECT_EQ(field.maxDigits, 4);
  ASSERT_TRUE(apply(m, field.key, std::string("850")));
  EXPECT_EQ(vals().nahidaPartyHighestEm, 850);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(find(model(), "party highest EM").initialText, "850");
  m = model();
  ASSERT_TRUE(apply(m, find(m, "party highest EM").key, std::string()));
  // Clearing the text writes 0, which shows as empty again.
  EXPECT_EQ(vals().nahidaPartyHighestEm, 0);
  EXPECT_EQ(find(model(), "party highest EM").initialText, "");
  // An input of another kind is refused.
  m = model();
  EXPECT_FALSE(apply(m, find(m, "party highest EM").key, Tap{}));
  EXPECT_FALSE(apply(m, "no/such/key", Tap{}));
  // Neither refusal, a Tap on a text field or an unknown key, writes or notifies.
  EXPECT_EQ(notifications, 0);
}

// ---- Constellation blocks ---------------------------------------------------------------

// Named values set before a step and expected after it.
using Named = std::vector<std::pair<const char*, Value>>;

void setAll(const Named& values) {
  // A failing ASSERT here returns only from setAll. The test goes on with the remaining values
  // unset.
  for (const auto& [name, value] : values) ASSERT_TRUE(setValue(name, value)) << name;
}

void expectAll(const Named& values, const std::string& context) {
  for (const auto& [name, value] : values)
    EXPECT_EQ(getValue(name), std::optional<Value>(value)) << context << " " << name;
}

// The controls after the heading "Constellation": buff chips, then the character's block.
void collect(const NodeModel& n, std::vector<const ControlModel*>& out) {
  // Groups are flattened depth first, so nested controls appear in display order.
  if (const auto* c = std::get_if<ControlModel>(&n.v)) out.push_back(c);
  if (const auto* g = std::get_if<GroupModel>(&n.v))
    for (const NodeModel& item : g->items) collect(item, out);
}

std::vector<const ControlModel*> constellationControls(const CharacterOptionsModel& m) {
  std::vector<const ControlModel*> out;
  bool after = false;
  for (const NodeModel& n : m.tile()->body) {
    // The flag is updated after the node is handled, so the heading itself is never collected.
    // Everything after the "Constellation" heading is collected, until a heading with other text
    // turns collection off.
    if (after) collect(n, out);
    if (const auto* h = std::get_if<HeadingModel>(&n.v)) after = h->text.text() == "Constellation";
  }
  return out;
}

std::vector<std::string> constellationLabels(const CharacterOptionsModel& m) {
  std::vector<std::string> out;
  for (const ControlModel* c : constellationControls(m)) out.push_back(c->label.text());
  return out;
}

// Every node of a table, depth first.
void eachControl(const std::vector<Node>& nodes, const std::function<void(const Control&)>& f) {
  // Walks the static control table rather than a built model, so controls hidden for the current
  // character are visited too.
  for (const Node& n : nodes) {
    if (const auto* c = std::get_if<Control>(&n.v)) f(*c);
    if (const auto* g = std::get_if<Group>(&n.v)) eachControl(g->items, f);
  }
}

TEST_F(CharacterTile, ConstellationBlocksFollowTheCharacterAtEveryConstellationCount) {
  struct Case {
    const char* id;
    std::vector<std::string> controls;
  };
  const std::vector<Case> cases = {
      {"10000046", {"Constellation2: Blood Blossom DMG +10% Max HP", "Constellation6: Crit Rate + 100%"}},
      {"10000037", {"Constellation1: Cryo RES -15%"}},  // the buff chip alone
      {"diy", {}},
      {"10000084",
       {"Constellation2: Crit Damage +60%", "1", "2", "3", "Constellation4: Enemies Pyro RES -20%",
        "Constellation6: Prop Arrow cause Pyrotechnic Strike: Reprised(80%DMG)"}},
      {"10000079",
       {"Constellation1: HP +20% & Molten Inferno DMG +3.6% of Max HP & The Lioness' Bite DMG +6% of Max HP",
        "Constellation2: Molten Inferno:Field DMG +50%",
        "Constellation6: The Lioness' BiteCrit Rate +10% & Crit Damage +15%", "1", "2", "3", "4"}},
      {"10000060",
       {"Constellation2: Exquisite Throw fire an additional water arrow with 14% Max HP DMG",
        "Constellation4: Every enemy marked by Lingering Lifeline + 10% HP. up to 40%", "Constellation4 Stack",
        "Constellation6: Mastermind state make Yelan's Normal Attacks be special Breakthrough Barb with 156% normal "
        "Breakthrough Barb DMG"}},
      {"10000089",
       {"Constellation1: Fanfare limit is increased by 100", "Constellation2: HP+140.0%", "Fanfare Over limit: 400",
        "Constellation6-1: Hydro Infusion & Extra DMG with 18% Max HP",
        "Constellation6-2: Extra Healing or Extra DMG with 25% Max HP"}},
  };
  // The expected block is the same at every count from 0 to 6, so the shown controls never depend
  // on the constellation count.
  for (const Case& c : cases) {
    select(c.id);
    for (Int cons = 0; cons <= 6; ++cons) {
      GlobalState::instance().setCons(cons);
      EXPECT_EQ(constellationLabels(model()), c.controls) << c.id << " at " << cons;
    }
  }
  select("10000046");
  GlobalState::instance().setCons(0);
  // At constellation 0, Hu Tao's C6 chip still writes its switch and notifies once.
  tapOn("Constellation6: Crit Rate + 100%");
  EXPECT_TRUE(vals().hutaoC6On);
  EXPECT_EQ(notifications, 1);
}

TEST_F(CharacterTile, DropDownRowsKeepTheGapTheirCharacterGives) {
  struct Case {
    const char* id;
    const char* dropDown;
    double gap;
  };
  const std::vector<Case> cases = {
      {"10000060", "Party Elemental Types", 0},
      {"10000060", "Constellation4 Stack", 0},
      {"10000073", "Seeds of Skandha count", 10},
      {"10000073", "party Pyro Chara count", 10},
  };
  for (const Case& c : cases) {
    select(c.id);
    const CharacterOptionsModel m = model();
    const ControlModel& d = find(m, c.dropDown);
    EXPECT_EQ(d.kind, Kind::dropDown) << c.dropDown;
    // The gap is kept per character: 0 for Yelan's drop-downs and 10 for Nahida's.
    EXPECT_EQ(d.textGap, c.gap) << c.dropDown;
  }
}

TEST_F(CharacterTile, ConstellationControlsWriteTheirValuesAndCoupledOnes) {
  struct Case {
    const char* id;
    Named before;
    const char* control;
    ControlInput input;
    Named after;
  };
  // Coupled writes: Yae's C2 moves the Sesshou level from 1 to 3 when on and from 4 to 3 when off.
  // Ayato's moves the stack from 0 to 4 when on and from 5 to 4 when off. Furina's C1, when turned
  // off, caps a fanfare of 350 at 300 and leaves 250 alone; turning it on keeps 350. A slider's
  // real input is stored as an Int, so 15.0 becomes 15.
  const std::vector<Case> cases = {
      {"10000084", {{"lyneyC4On", false}}, "Constellation4", Tap{}, {{"lyneyC4On", true}}},
      // Yae's and Ayato's Constellation 2 set the talent stack both ways.
      {"10000058",
       {{"yaeC2On", false}, {"yaeSesshouSakuraLv", Int{1}}},
       "Constellation2",
       Tap{},
       {{"yaeC2On", true}, {"yaeSesshouSakuraLv", Int{3}}}},
      {"10000058",
       {{"yaeC2On", true}, {"yaeSesshouSakuraLv", Int{4}}},
       "Constellation2",
       Tap{},
       {{"yaeC2On", false}, {"yaeSesshouSakuraLv", Int{3}}}},
      {"10000066",
       {{"ayatoC2On", false}, {"ayatoNamisenStack", Int{0}}},
       "Constellation2",
       Tap{},
       {{"ayatoC2On", true}, {"ayatoNamisenStack", Int{4}}}},
      {"10000066",
       {{"ayatoC2On", true}, {"ayatoNamisenStack", Int{5}}},
       "Constellation2",
       Tap{},
       {{"ayatoC2On", false}, {"ayatoNamisenStack", Int{4}}}},
      // Furina's Constellation 1 lowers the fanfare only when deselected above 300.
      {"10000089",
       {{"furinaC1On", true}, {"furinaFanfareStack", Int{350}}},
       "Constellation1",
       Tap{},
       {{"furinaC1On", false}, {"furinaFanfareStack", Int{300}}}},
      {"10000089",
       {{"furinaC1On", true}, {"furinaFanfareStack", Int{250}}},
       "Constellation1",
       Tap{},
       {{"furinaC1On", false}, {"furinaFanfareStack", Int{250}}}},
      {"10000089",
       {{"furinaC1On", false}, {"furinaFanfareStack", Int{350}}},
       "Constellation1",
       Tap{},
       {{"furinaC1On", true}, {"furinaFanfareStack", Int{350}}}},
      // 6-1 switches both; 6-2 only itself.
      {"10000089",
       {{"furinaC6p1On", false}, {"furinaC6p2On", false}},
       "Constellation6-1",
       Tap{},
       {{"furinaC6p1On", true}, {"furinaC6p2On", true}}},
      {"10000089",
       {{"furinaC6p1On", true}, {"furinaC6p2On", true}},
       "Constellation6-2",
       Tap{},
       {{"furinaC6p1On", true}, {"furinaC6p2On", false}}},
      {"10000089",
       {{"furinaC6p1On", true}, {"furinaC6p2On", false}},
       "Constellation6-1",
       Tap{},
       {{"furinaC6p1On", false}, {"furinaC6p2On", false}}},
      {"10000089",
       {{"furinaC6p1On", false}, {"furinaC6p2On", false}},
       "Constellation6-2",
       Tap{},
       {{"furinaC6p1On", false}, {"furinaC6p2On", true}}},
      {"10000089", {}, "Fanfare Over limit", 15.0, {{"furinaFanfareOverLimitStack", Int{15}}}},
      // Nahida's switch names are crossed.
      {"10000073",
       {{"nahidaconstellation2On1", false}, {"nahidaconstellation2On2", false}},
       "Constellation2-1",
       Tap{},
       {{"nahidaconstellation2On1", false}, {"nahidaconstellation2On2", true}}},
      {"10000073",
       {{"nahidaconstellation2On1", false}, {"nahidaconstellation2On2", false}},
       "Constellation2-2",
       Tap{},
       {{"nahidaconstellation2On1", true}, {"nahidaconstellation2On2", false}}},
      {"10000073", {{"nahidaC4Count", Int{1}}}, "Seeds of Skandha count", Int{3}, {{"nahidaC4Count", Int{3}}}},
      // Tighnari's two Constellation 4 chips, through all four combinations.
      {"10000069",
       {{"tighnariC4p1On", false}, {"tighnariC4p2On", false}},
       "Constellation4-1",
       Tap{},
       {{"tighnariC4p1On", true}, {"tighnariC4p2On", false}}},
      {"10000069",
       {{"tighnariC4p1On", true}, {"tighnariC4p2On", false}},
       "Constellation4-2",
       Tap{},
       {{"tighnariC4p1On", true}, {"tighnariC4p2On", true}}},
      {"10000069",
       {{"tighnariC4p1On", true}, {"tighnariC4p2On", true}},
       "Constellation4-1",
       Tap{},
       {{"tighnariC4p1On", false}, {"tighnariC4p2On", true}}},
      {"10000069",
       {{"tighnariC4p1On", false}, {"tighnariC4p2On", true}},
       "Constellation4-2",
       Tap{},
       {{"tighnariC4p1On", false}, {"tighnariC4p2On", false}}},
      // A tap on the selected choice chip keeps it.
      {"10000071", {{"cynoC2Stack", Int{3}}}, "3", Tap{}, {{"cynoC2Stack", Int{3}}}},
      {"10000042", {{"keqingC6Stack", Int{2}}}, "2", Tap{}, {{"keqingC6Stack", Int{2}}}},
      {"10000060", {}, "Constellation4 Stack", Int{4}, {{"yelanC4Count", Int{4}}}},
      {"10000075", {}, "Stack", 50.0, {{"wandererC2Stack", Int{50}}}},
  };
  for (const Case& c : cases) {
    // Values are reset first, so only the before list decides the starting state.
    resetValues();
    select(c.id);
    setAll(c.before);
    const CharacterOptionsModel m = model();
    ASSERT_TRUE(apply(m, find(m, c.control).key, c.input)) << c.id << " " << c.control;
    // Every case, coupled or not, notifies exactly once.
    EXPECT_EQ(notifications, 1) << c.id << " " << c.control;
    expectAll(c.after, std::string(c.id) + " " + c.control);
  }
  // The chosen stack chip shows selected afterwards.
  select("10000071");
  vals().cynoC2Stack = 3;
  // A choice chip's selection follows the value: cynoC2Stack at 3 selects the "3" chip.
  EXPECT_TRUE(find(model(), "3").selected);
}

TEST_F(CharacterTile, CoupledChipsMoveTheTalentSliders) {
  struct Case {
    const char* id;
    Named before;
    const char* chip;
    const char* slider;
    double min, max, position;
  };
  // After the chip tap, the slider range and position follow the coupled write. Yae's range moves
  // from 1–3 to 2–4 and the level lands at 3. Furina's C1 off narrows Fanfare to 0–300 and pulls
  // 350 down to 300.
  const std::vector<Case> cases = {
      {"10000058",
       {{"yaeC2On", false}, {"yaeSesshouSakuraLv", Int{1}}},
       "Constellation2",
       "Sesshou Sakura LV",
       2,
       4,
       3},
      {"10000058", {{"yaeC2On", true}, {"yaeSesshouSakuraLv", Int{4}}}, "Constellation2", "Sesshou Sakura LV", 1, 3, 3},
      {"10000066", {{"ayatoC2On", true}, {"ayatoNamisenStack", Int{5}}}, "Constellation2", "Namisen Stack", 0, 4, 4},
      {"10000089", {{"furinaC1On", true}, {"furinaFanfareStack", Int{350}}}, "Constellation1", "Fanfare:", 0, 300, 300},
      {"10000089",
       {{"furinaC1On", false}, {"furinaFanfareStack", Int{250}}},
       "Constellation1",
       "Fanfare:",
       0,
       400,
       250},
  };
  for (const Case& c : cases) {
    resetValues();
    select(c.id);
    setAll(c.before);
    tapOn(c.chip);
    const CharacterOptionsModel m = model();
    const ControlModel& s = find(m, c.slider);
    EXPECT_EQ(s.min, c.min) << c.id << " " << c.slider;
    EXPECT_EQ(s.max, c.max) << c.id << " " << c.slider;
    EXPECT_EQ(s.position, c.position) << c.id << " " << c.slider;
  }
}

TEST_F(CharacterTile, ConstellationLabelsFollowTheirStacksAndStats) {
  struct Case {
    const char* id;
    Named set;
    const char* prefix;
    std::string label;
  };
  const std::string nilou6 = "Constellation6: Crit Rate +";
  const std::string wolfbite = "Constellation2: Darkgold Wolfbite DMG+";
  const std::string neuvillette2 = "Constellation2: ChargedAttack:Equitable JudgmentCrit Damage +";
  // Nilou's C6 reaches its cap by 50000 HP: 30.0% and 60.0% hold at 70000 too. Furina's C2 grows
  // 0.35 % per over-limit stack: 10 gives 3.5, 15 gives 5.25 shown as 5.3, and 400 gives 140.0.
  // Wriothesley's C2 grows 40 % per stack, so 2 gives 80.0 and 5 gives 200.0.
  const std::vector<Case> cases = {
      {"10000070", {{"totalHp", 40000.0}}, "Constellation6", nilou6 + "24.0% & Crit Damage +48.0%"},
      {"10000070", {{"totalHp", 50000.0}}, "Constellation6", nilou6 + "30.0% & Crit Damage +60.0%"},
      {"10000070", {{"totalHp", 70000.0}}, "Constellation6", nilou6 + "30.0% & Crit Damage +60.0%"},
      {"10000071", {{"cynoC2Stack", Int{3}}}, "Constellation2", "Constellation2:Electro Damage + 30%"},
      {"10000073", {{"nahidaC4Count", Int{1}}}, "Constellation4", "Constellation4: Nahida\u2019s EM +100"},
      {"10000073", {{"nahidaC4Count", Int{4}}}, "Constellation4", "Constellation4: Nahida\u2019s EM +160"},
      {"10000089", {{"furinaFanfareOverLimitStack", Int{10}}}, "Constellation2", "Constellation2: HP+3.5%"},
      {"10000089", {{"furinaFanfareOverLimitStack", Int{15}}}, "Constellation2", "Constellation2: HP+5.3%"},
      {"10000089", {{"furinaFanfareOverLimitStack", Int{400}}}, "Constellation2", "Constellation2: HP+140.0%"},
      {"10000086", {{"wriothesleyReckoningStack", Int{0}}}, "Constellation2", wolfbite + "0.0%"},
      {"10000086", {{"wriothesleyReckoningStack", Int{2}}}, "Constellation2", wolfbite + "80.0%"},
      {"10000086", {{"wriothesleyReckoningStack", Int{5}}}, "Constellation2", wolfbite + "200.0%"},
      {"10000086", {}, "Constellation1", "Constellation1: Rebuke: Vaulting Fist DMG bonus up to 200%"},
      {"10000086",
       {},
       "Constellation6",
       "Constellation6: Rebuke: Vaulting FistCrit Rate + 10% &Crit Damage + 80% & Addtional icicle"},
      {"10000087", {{"neuvilletteHeirStack", Int{0}}}, "Constellation2", neuvillette2 + "0%"},
      {"10000087", {{"neuvilletteHeirStack", Int{3}}}, "Constellation2", neuvillette2 + "42%"},
      {"10000075",
       {{"wandererC2Stack", Int{50}}},
       "Constellation2",
       "Constellation2: Kyougen: Five Ceremonial Plays DMG +200%"},
      {"10000075", {{"wandererC2Stack", Int{50}}}, "Stack", "Stack: 50"},
      {"10000078", {{"alhaithamC2Stack", Int{4}}}, "Constellation2", "Constellation2: EM+200"},
      {"10000078", {{"alhaithamC4Stack", Int{3}}}, "Constellation4", "Constellation4: Dendro DMG+30%"},
      {"10000042", {{"keqingC6Stack", Int{3}}}, "Constellation6", "Constellation6: Electro Damage +18%"},
      {"10000079",
       {{"dehyaC6Stack", Int{4}}},
       "Constellation6",
       "Constellation6: The Lioness' BiteCrit Rate +10% & Crit Damage +60%"},
      {"10000084", {{"lyneyC2Stack", Int{2}}}, "Constellation2", "Constellation2: Crit Damage +40%"},
      {"10000031", {}, "Constellation2", "Constellation2: Additional Oz\u2019s Summoning DMG with 200% ATK"},
      {"10000023", {}, "Constellation6", "Constellation6:For the duration of Pyronado all member + 15% Pyro DMG Bonus"},
      {"10000051", {}, "Constellation4", "Constellation4: Lightfall SwordsDMG +25% (enemy less than 50% HP)"},
      {"10000069",
       {},
       "Constellation6",
       "Constellation6: Wreath Arrow charing time - 0.9s & produce additional Clusterbloom Arrow with 150% ATK DMG"},
      {"10000034", {}, "Constellation4", "Constellation4: Addtional 400%ATK DMG when Breastplate destroyed"},
      {"10000082", {}, "Constellation6", "Constellation6: Spiritvein DMG +8%HP"},
      {"10000082", {}, "Constellation4", "Constellation4: EM +80"},
      {"10000082", {}, "Constellation2", "Constellation2: Gossamer Sprite: Splice"},
      {"10000078", {}, "Constellation6", "Constellation6: Crit Rate +10% & Crit Damage +70%"},
      {"10000034", {}, "Constellation2", "Constellation2: Charged Attack DMG +15%"},
      {"10000034", {}, "Constellation6", "Constellation6: Sweeping Time addtionally increases ATK be 50%DEF"},
      {"10000003", {}, "Constellation1", "Constellation1: Gale Blade DMG +40%"},
      {"10000003", {}, "Constellation4", "Constellation4: Enemies Anemo RES -40%"},
  };
  for (const Case& c : cases) {
    resetValues();
    select(c.id);
    setAll(c.set);
    const CharacterOptionsModel m = model();
    const ControlModel& chip = find(m, c.prefix);
    EXPECT_EQ(text(chip.label), c.label) << c.id << " " << c.prefix;
    // When a chip has a tooltip, it repeats the full label.
    if (chip.hasTooltip) {
      EXPECT_EQ(text(chip.tooltip), c.label) << c.id << " " << c.prefix;
    }
  }
  // Labels follow a count as soon as it is chosen, also one the talent controls choose.
  struct Step {
    const char* id;
    const char* control;
    ControlInput input;
    const char* prefix;
    std::string label;
  };
  // These steps do not reset values. Each count is written by a control, including the talent's
  // own chips "0", "3" and "2", and the constellation label must show it straight away.
  const std::vector<Step> steps = {
      {"10000073", "Seeds of Skandha count", Int{3}, "Constellation4", "Constellation4: Nahida\u2019s EM +140"},
      {"10000087", "0", Tap{}, "Constellation2", neuvillette2 + "0%"},
      {"10000087", "3", Tap{}, "Constellation2", neuvillette2 + "42%"},
      {"10000086", "2", Tap{}, "Constellation2", wolfbite + "80.0%"},
  };
  for (const Step& s : steps) {
    select(s.id);
    const CharacterOptionsModel m = model();
    ASSERT_TRUE(apply(m, find(m, s.control).key, s.input)) << s.id << " " << s.control;
    EXPECT_EQ(text(find(model(), s.prefix).label), s.label) << s.id << " " << s.control;
  }
}

TEST_F(CharacterTile, ComposedConstellationLabelsTranslateEachPieceAlone) {
  struct Case {
    const char* id;
    const char* prefix;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"10000079", "Constellation6", "[Constellation]6: [The Lioness' Bite][Crit Rate] +10% & [Crit Damage] +15%"},
      {"10000086", "Constellation1", "[Constellation]1: [Rebuke: Vaulting Fist DMG][ bonus up to] 200%"},
      {"10000086", "Constellation6",
       "[Constellation]6: [Rebuke: Vaulting Fist][Crit Rate] + 10% &[Crit Damage] + 80% & [Addtional icicle]"},
      {"10000071", "Constellation2", "[Constellation]2:[Electro Damage] + 10%"},
      {"10000073", "Constellation4", "[Constellation4: Nahida\u2019s EM +]100"},
      {"10000031", "Constellation6", "[Constellation6: Oz\u2019s Joint attack with 30% ATK]"},
      {"10000089", "Constellation6-1", "[Constellation]6-1: [Hydro Infusion & Extra DMG with 18% Max HP]"},
      {"10000084", "Constellation6", "[Constellation]6: [Prop Arrow cause Pyrotechnic Strike: Reprised](80%[DMG])"},
  };
  // Wraps every translatable piece in brackets, so the rendering shows which parts are translated
  // keys and which are literal text or numbers.
  const auto brackets = [](std::string_view k) {
    std::string out(1, '[');
    out.append(k);
    out.push_back(']');
    return out;
  };
  for (const Case& c : cases) {
    resetValues();
    select(c.id);
    // For example, Nahida's C4 label is one key followed by the untranslated number 100.
    EXPECT_EQ(find(model(), c.prefix).label.text(brackets), c.shown) << c.id << " " << c.prefix;
  }
}

TEST_F(CharacterTile, NahidaConstellation2FollowsOtherWritersAndRecordsTouchOnlyTheirKeys) {
  select("10000073");
  vals().nahidaconstellation2On1 = true;
  vals().nahidaconstellation2On2 = true;
  // Selection is read from the values on each build, so switches written directly show up in a new
  // model.
  EXPECT_TRUE(find(model(), "Constellation2-1").selected);
  EXPECT_TRUE(find(model(), "Constellation2-2").selected);
  // Both cleared at once with one notification, as Reset Buffs does.
  CharacterOptionsModel m = model();
  vals().nahidaconstellation2On1 = false;
  vals().nahidaconstellation2On2 = false;
  // Clearing both switches and calling updateBuff yields exactly one notification.
  GlobalState::instance().updateBuff();
  EXPECT_EQ(notifications, 1);
  m = model();
  EXPECT_FALSE(find(m, "Constellation2-1").selected);
  EXPECT_FALSE(find(m, "Constellation2-2").selected);

  // A record carrying both switches on leaves every other value of the tile as it is.
  vals().nahidaconstellation2On1 = true;
  vals().nahidaconstellation2On2 = true;
  const nlohmann::ordered_json record = exportdata();
  vals().nahidaconstellation2On1 = false;
  vals().nahidaconstellation2On2 = false;
  // Every non-record value the tile writes, each moved off what it holds.
  std::vector<std::string_view> names;
  // Collects, once each, every registered value that a tile control or one of its coupled writes
  // targets and that is not in the build record.
  eachControl(characterSection().body, [&](const Control& c) {
    std::vector<const Target*> targets{&c.target};
    for (const Write& w : c.writes) targets.push_back(&w.target);
    for (const Target* t : targets) {
      const ValueInfo* info = t->empty() ? nullptr : findValue(t->name);
      if (info != nullptr && !inBuildRecord(*info) && std::ranges::find(names, t->name) == names.end())
        names.push_back(t->name);
    }
  });
  Named changed;
  for (std::string_view name : names) {
    std::optional<Value> now = getValue(name);
    ASSERT_TRUE(now.has_value()) << name;
    // Booleans are flipped, integers raised by 1 and reals raised by 1.5, so every collected value
    // differs from what it held.
    if (auto* b = std::get_if<bool>(&*now)) *b = !*b;
    if (auto* i = std::get_if<Int>(&*now)) *i += 1;
    if (auto* d = std::get_if<double>(&*now)) *d += 1.5;
    ASSERT_TRUE(setValue(name, *now));
    changed.emplace_back(name.data(), *now);  // names are the values' own literals
  }
  // Over 100 such values must be found, so the check covers a broad set and not a few.
  ASSERT_GT(changed.size(), 100u);
  // With empty hooks, applying the record must restore the two Nahida switches and leave every
  // changed non-record value as it was set.
  applyBuild(record, ActionHooks{});
  expectAll(changed, "after the record");
  EXPECT_TRUE(vals().nahidaconstellation2On1);
  EXPECT_TRUE(vals().nahidaconstellation2On2);
  m = model();
  EXPECT_TRUE(find(m, "Constellation2-1").selected);
  EXPECT_TRUE(find(m, "Constellation2-2").selected);
}

TEST_F(CharacterTile, EveryCharacterOnItsDefaultBuildGivesFiniteNumbers) {
  int characters = 0;
  // Every catalogue character is checked on its default build after a full reset.
  for (const auto& [id, character] : CharacterManager::getCharacters()) {
    linestest::resetAll();
    linestest::selectCharacter(id);
    const CharacterOptionsModel m = buildCharacterOptions();
    ASSERT_NE(m.tile(), nullptr) << id;
    for (const ControlModel* c : m.model.controls()) {
      for (const lines::LabelPart& part : c->label.parts) {
        // Only untranslated parts, the computed numbers and literal text, are searched; translated
        // key text could contain letter runs such as "inf" on its own.
        if (part.translate) continue;
        EXPECT_EQ(part.text.find("nan"), std::string::npos) << id << " " << c->label.text();
        EXPECT_EQ(part.text.find("inf"), std::string::npos) << id << " " << c->label.text();
      }
      // Each control's min, max and position must be finite, so no range comes out as NaN or
      // infinity.
      EXPECT_TRUE(std::isfinite(c->min) && std::isfinite(c->max) && std::isfinite(c->position)) << id;
    }
    ++characters;
  }
  // At least 28 characters must have been visited, so an emptied catalogue cannot pass the check.
  EXPECT_GE(characters, 28);
}

}  // namespace
