// The character options tile: which controls show for a character, what their labels
// read for given stats, and what a tap, slide or edit writes and notifies.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "calc/bonuses.h"
#include "calc/buff.h"
#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "lines_test_support.h"
#include "options/character_tile.h"

using namespace talmora;
using namespace talmora::options;

namespace {

class CharacterTile : public linestest::ShippedCatalogueTest {
protected:
  void SetUp() override {
    linestest::resetAll();
    GlobalState& gs = GlobalState::instance();
    gs.setEngine([this] { ++engineRuns; });
    gs.addListener([this] { ++notifications; });
  }
  void TearDown() override { linestest::resetAll(); }

  static void select(const std::string& id) {
    vals().currentcharacter = id;
    GlobalState::instance().setCurrentCharacter(id);
  }

  // A fresh model, notifications counted from here.
  CharacterOptionsModel model() {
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
    for (const ControlModel* c : m.model.controls())
      if (text(c->label).rfind(prefix, 0) == 0) return *c;
    ADD_FAILURE() << "no control " << prefix;
    static const ControlModel none;
    return none;
  }

  // Taps the control with this label prefix in a fresh model.
  void tapOn(const std::string& prefix) {
    const CharacterOptionsModel m = model();
    ASSERT_TRUE(apply(m, find(m, prefix).key, Tap{}));
  }

  int engineRuns = 0;
  int notifications = 0;
};

std::vector<std::string> headings(const CharacterOptionsModel& m) {
  std::vector<std::string> out;
  for (const NodeModel& n : m.tile()->body)
    if (const auto* h = std::get_if<HeadingModel>(&n.v)) out.push_back(h->text.text());
  return out;
}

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
        "Aristocratic Dignity: Crit Rate +15% & Energy Recharge +15%"}},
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
  EXPECT_EQ(notifications, 1);
}

TEST_F(CharacterTile, BuffChipAddsItsBuffWhichOutlivesTheCharacter) {
  select("10000037");
  CharacterOptionsModel m = model();
  const ControlModel& chip = find(m, "Constellation1: Cryo RES -15%");
  EXPECT_EQ(chip.kind, Kind::buffChip);
  EXPECT_FALSE(chip.selected);
  ASSERT_TRUE(apply(m, chip.key, Tap{}));
  EXPECT_TRUE(GlobalState::instance().hasBuffById("40001"));
  EXPECT_EQ(notifications, 1);
  EXPECT_TRUE(find(model(), "Constellation1").selected);

  select("10000002");
  m = model();
  for (const std::string& l : labels(m)) EXPECT_EQ(l.find("Constellation1"), std::string::npos);
  EXPECT_TRUE(GlobalState::instance().hasBuffById("40001"));
  select("10000037");
  EXPECT_TRUE(find(model(), "Constellation1").selected);
}

// Through the stat engine: the chip's buff lowers the enemy's cryo RES by 15 and
// nothing else, and only while it is on.
TEST_F(CharacterTile, GanyuBuffChipLowersCryoResThroughTheEngine) {
  GlobalState& gs = GlobalState::instance();
  gs.setEngine(buildcalc);
  gs.setCharacterLoaded(true);
  gs.setWeaponLoaded(true);
  gs.setArtifactLoaded(true);
  select("10000037");
  constexpr std::array<ElementType, 8> elements{ElementType::physical, ElementType::fire,     ElementType::water,
                                                ElementType::grass,    ElementType::electric, ElementType::wind,
                                                ElementType::ice,      ElementType::rock};
  const auto resistances = [&] {
    std::array<Int, 8> out{};
    for (std::size_t i = 0; i < elements.size(); ++i) out[i] = gs.getEnemyResistance(elements[i]);
    return out;
  };
  for (Int enemy : {1, 20}) {
    gs.setEnemyType(enemy);
    gs.updateBuff();
    const std::array<Int, 8> before = resistances();
    const double multiplierBefore = vals().cryoResMultiplier;
    std::array<Int, 8> expected = before;
    expected[6] -= 15;

    CharacterOptionsModel m = model();
    ASSERT_TRUE(apply(m, find(m, "Constellation1: Cryo RES -15%").key, Tap{}));
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(resistances(), expected) << enemy;
    EXPECT_EQ(vals().cryoResMultiplier, resMultiplier(expected[6])) << enemy;
    EXPECT_GT(vals().cryoResMultiplier, multiplierBefore) << enemy;

    m = model();
    ASSERT_TRUE(apply(m, find(m, "Constellation1: Cryo RES -15%").key, Tap{}));
    EXPECT_FALSE(gs.hasBuffById("40001"));
    EXPECT_EQ(resistances(), before) << enemy;
    EXPECT_EQ(vals().cryoResMultiplier, multiplierBefore) << enemy;
  }
}

TEST_F(CharacterTile, InformationChipsWriteNothingAndTheInertChipDoesNothing) {
  select("10000026");
  vals().xiaoConquerorOfEvilBonus = 15;
  tapOn("15");
  EXPECT_EQ(vals().xiaoConquerorOfEvilBonus, 15);
  EXPECT_EQ(notifications, 1);
  for (bool bane : {false, true}) {
    vals().xiaoBaneOfAllEvilOn = bane;
    EXPECT_EQ(find(model(), "Conqueror of Evil").selected, bane);
    tapOn("Conqueror of Evil");
    EXPECT_EQ(vals().xiaoBaneOfAllEvilOn, bane);
    EXPECT_EQ(vals().xiaoConquerorOfEvilBonus, 15);
    EXPECT_EQ(notifications, 1);
  }

  select("10000052");
  vals().totalEr = 200;
  const std::string raiden = text(find(model(), "Enlightened One").label);
  EXPECT_EQ(raiden.substr(raiden.size() - 5), "40.0%");
  tapOn("Enlightened One");
  EXPECT_EQ(notifications, 0);
  EXPECT_EQ(engineRuns, 0);
}

TEST_F(CharacterTile, BaizhuKeepsExactlyOneFortuneOn) {
  select("10000082");
  EXPECT_TRUE(vals().baizhuFiveFortunes1On && vals().baizhuFiveFortunes2On);
  for (const char* chip : {"Five Fortunes Forever1", "Five Fortunes Forever1", "Five Fortunes Forever2",
                           "Five Fortunes Forever2", "Five Fortunes Forever1"}) {
    tapOn(chip);
    EXPECT_NE(vals().baizhuFiveFortunes1On, vals().baizhuFiveFortunes2On) << chip;
    EXPECT_EQ(notifications, 1);
  }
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
  for (auto [position, bonus, label] :
       {std::tuple{14.0, 50.0, "DMG Bonus: 50.0%"}, {0.0, 1.0, "DMG Bonus: 1.0%"}, {3.7, 11.5, "DMG Bonus: 11.5%"}}) {
    const CharacterOptionsModel m = model();
    ASSERT_TRUE(apply(m, find(m, "DMG Bonus").key, position));
    EXPECT_EQ(vals().yelanAdaptWithEaseBonus, bonus);
    EXPECT_EQ(notifications, 1);
    const CharacterOptionsModel after = model();
    const ControlModel& s = find(after, "DMG Bonus");
    EXPECT_EQ(text(s.label), label);
    EXPECT_EQ(text(s.indicator) + "%", label + std::string("DMG Bonus: ").size());
  }
  EXPECT_EQ(vals().yelanAdaptWithEaseSeconds, 3);
}

TEST_F(CharacterTile, LabelsFollowTheStats) {
  struct Case {
    const char* id;
    std::function<void(Values&)> set;
    const char* prefix;
    std::string label;
  };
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
    resetValues();
    select(c.id);
    c.set(vals());
    EXPECT_EQ(text(find(model(), c.prefix).label), c.label) << c.id << " " << c.prefix;
  }
  select("10000051");
  vals().eulaGrimheartStack = 2;
  const CharacterOptionsModel m = model();
  const ControlModel& g = find(m, "Grimheart2");
  EXPECT_EQ(text(g.tooltip), "Grimheart2: Increase resistance & DEF + ");
}

TEST_F(CharacterTile, NahidaFieldWritesWhatIsTypedAndShowsTheValueInUse) {
  select("10000073");
  CharacterOptionsModel m = model();
  const ControlModel& field = find(m, "party highest EM");
  EXPECT_EQ(field.initialText, "");
  EXPECT_EQ(field.maxDigits, 4);
  ASSERT_TRUE(apply(m, field.key, std::string("850")));
  EXPECT_EQ(vals().nahidaPartyHighestEm, 850);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(find(model(), "party highest EM").initialText, "850");
  m = model();
  ASSERT_TRUE(apply(m, find(m, "party highest EM").key, std::string()));
  EXPECT_EQ(vals().nahidaPartyHighestEm, 0);
  EXPECT_EQ(find(model(), "party highest EM").initialText, "");
  // An input of another kind is refused.
  m = model();
  EXPECT_FALSE(apply(m, find(m, "party highest EM").key, Tap{}));
  EXPECT_FALSE(apply(m, "no/such/key", Tap{}));
  EXPECT_EQ(notifications, 0);
}

}  // namespace
