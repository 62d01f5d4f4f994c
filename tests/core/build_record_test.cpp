/*
 * Checks the build record that exportdata builds as an ordered JSON object and that exportText
 * writes as compact text. The tests cover member order and count, which values are carried or left
 * out, how switched-off sub stats are written, and that full-precision doubles survive in the
 * record while the screen rounds them. Every test starts from a reset GlobalState with an engine
 * that does nothing, and from reset values. The last test checks that the record's keys are
 * exactly the values the registry marks as build-record values.
 */
#include "record/build_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "expr/label.h"
#include "lines/damage_card.h"

namespace talmora {
namespace {

using json = nlohmann::ordered_json;

// The fixture installs an empty engine, so the record reflects only the state and values each test
// sets. The state and the values are reset on both sides of every test, because both are shared
// singletons.
class BuildRecordTest : public ::testing::Test {
protected:
  void SetUp() override {
    GlobalState::instance().reset();
    GlobalState::instance().setEngine([] {});
    resetValues();
  }
  // Resetting again on the way out keeps values written here from reaching whatever runs next in
  // the same process.
  void TearDown() override {
    GlobalState::instance().reset();
    resetValues();
  }
};

// Collects member names in stored order, which for ordered_json is insertion order. Positional
// checks such as k[14] therefore test the export order itself.
std::vector<std::string> keys(const json& record) {
  std::vector<std::string> out;
  for (const auto& [k, v] : record.items()) out.push_back(k);
  return out;
}

TEST_F(BuildRecordTest, DefaultRecordBeginsWithTheBuildAndHas216Members) {
  const std::string text = exportText();
  // Calling rfind with a start position of 0 can only match at position 0, so comparing the result
  // with 0 is a starts-with check. The first 400 characters are printed on failure.
  EXPECT_EQ(text.rfind(R"({"character":"10000037","level":80,"normalatklv":8,"eskilllv":8,)"
                       R"("eburstlv":8,"Constellation":0,"weapon":"15502","weaponlv":80,)"
                       R"("weaponref":1,"artifactAselect":"blizzard","artifactBselect":"blizzard",)"
                       R"("enemylv":80,"enemydefinput":0,"enemytype":1,"vsetOn":false,)",
                       0),
            0u)
      << text.substr(0, 400);
  // The text must be a compact dump with no space anywhere, so with default values no string
  // member may contain a space either.
  EXPECT_EQ(text.find(' '), std::string::npos);
  // The flower block opens with its star and level, then its main-stat category. Each sub stat
  // follows as an On switch and then its value, and the value is written as 0.0 even when unset.
  EXPECT_NE(text.find(R"("fstar":5,"flv":20,"artifact1mainstatcat":"hp",)"
                      R"("stat1atkpercentOn":false,"stat1atkpercent":0.0,)"),
            std::string::npos);
  // Default main stats: the fourth artifact (goblet) carries cryoDmg and the fifth (circlet)
  // carries crPercent.
  EXPECT_NE(text.find(R"("artifact4mainstatcat":"cryoDmg")"), std::string::npos);
  EXPECT_NE(text.find(R"("artifact5mainstatcat":"crPercent")"), std::string::npos);
  // Custom multipliers are reals even when whole; integer inputs stay integers.
  EXPECT_NE(text.find(R"("manualnormalatk":100.0,"manualchargedatk":200.0,)"
                      R"("manualplungeatk":200.0,"manualelementalskill":300.0,)"
                      R"("manualelementalburst":500.0,"fstar")"),
            std::string::npos);
  // Party inputs are integers and are written without a decimal point, unlike the manual
  // multipliers just above.
  EXPECT_NE(text.find(R"("shenheatk":2700,)"), std::string::npos);
  EXPECT_NE(text.find(R"("bennetbasicatk":500,"kujobasicatk":869,"bennetqlv":8,)"), std::string::npos);

  const json record = exportdata();
  // The 216 members split into 101 build and manual members (indices 0–100) plus five artifact
  // blocks of 23 (2 + 1 + 10 switch/value pairs). That gives 101 + 5 × 23 = 216.
  ASSERT_EQ(record.size(), 216u);
  const auto k = keys(record);
  // vsetOn is the fifteenth and last member of the opening prefix checked at the top, so it sits
  // at index 14.
  EXPECT_EQ(k[14], "vsetOn");
  EXPECT_EQ(k[100], "manualelementalburst");
  const std::vector<std::string> flower{"fstar",
                                        "flv",
                                        "artifact1mainstatcat",
                                        "stat1atkpercentOn",
                                        "stat1atkpercent",
                                        "stat1hppercentOn",
                                        "stat1hppercent",
                                        "stat1defpercentOn",
                                        "stat1defpercent",
                                        "stat1CRpercentOn",
                                        "stat1CRpercent",
                                        "stat1CDpercentOn",
                                        "stat1CDpercent",
                                        "stat1EMOn",
                                        "stat1EM",
                                        "stat1ERpercentOn",
                                        "stat1ERpercent",
                                        "stat1hpOn",
                                        "stat1hp",
                                        "stat1atkOn",
                                        "stat1atk",
                                        "stat1defOn",
                                        "stat1def"};
  // The flower block occupies indices 101–123, right after manualelementalburst at 100.
  EXPECT_EQ(std::vector<std::string>(k.begin() + 101, k.begin() + 124), flower);
  // The circlet block starts at 101 + 4 × 23 = 193, and its last member, stat5def, sits at 193 +
  // 22 = 215, the final index.
  EXPECT_EQ(std::vector<std::string>(k.begin() + 193, k.begin() + 197),
            (std::vector<std::string>{"cstar", "clv", "artifact5mainstatcat", "stat5atkpercentOn"}));
  EXPECT_EQ(k.back(), "stat5def");
  // Every real member has a real type.
  for (const auto& key : {"stat1atkpercent", "stat5def", "manualnormalatk"}) {
    // is_number_float holds even though these are whole defaults (0.0 and 100.0), so a real value
    // is never exported as an integer.
    EXPECT_TRUE(record[key].is_number_float()) << key;
  }
}

// Checks that a plume sub stat, exported as the stat2 pair, writes its stored value only while its
// switch is on, and always as a real.
TEST_F(BuildRecordTest, SubStatsWriteTheirValueOnlyWhileSwitchedOn) {
  GlobalState& gs = GlobalState::instance();
  struct Case {
    const char* name;
    std::function<void()> setUp;
    bool on;
    double value;
  };
  const auto plume = ArtifactType::plume;
  const auto cr = ArtifactAttr::crPercent;
  // The cases run in order against the same state, so each setUp builds on the previous one.
  // "value, on" only flips the switch and expects the 3.9 stored by the case before it. "switched
  // off again" still holds 3.9 but exports 0.0.
  const std::vector<Case> cases{
      {"never set", [] {}, false, 0.0},
      {"value, off", [&] { gs.setArtifactAttrValue(plume, cr, 3.9); }, false, 0.0},
      {"value, on", [&] { gs.setArtifactAttrOn(plume, cr, true); }, true, 3.9},
      {"switched off again", [&] { gs.setArtifactAttrOn(plume, cr, false); }, false, 0.0},
      {"on, whole value",
       [&] {
         gs.setArtifactAttrOn(plume, cr, true);
         // An integer 7 is stored, yet the record must hold the real 7.0.
         gs.setArtifactAttrValue(plume, cr, 7);
       },
       true, 7.0},
  };
  for (const Case& c : cases) {
    c.setUp();
    const json record = exportdata();
    EXPECT_EQ(record["stat2CRpercentOn"], c.on) << c.name;
    // Even a switched-off value must be a float, so the member's JSON type never depends on the
    // switch.
    ASSERT_TRUE(record["stat2CRpercent"].is_number_float()) << c.name;
    EXPECT_DOUBLE_EQ(record["stat2CRpercent"].get<double>(), c.value) << c.name;
  }
  // In text, the whole value keeps its decimal point: 7.0, not 7.
  EXPECT_NE(exportText().find(R"("stat2CRpercentOn":true,"stat2CRpercent":7.0,)"), std::string::npos);
}

// Figures a hair off their decimal show as that decimal; the record keeps every digit.
TEST_F(BuildRecordTest, ScreenRoundsNoiseWhileTheRecordKeepsEveryDigit) {
  GlobalState& gs = GlobalState::instance();
  gs.setArtifactAttrOn(ArtifactType::plume, ArtifactAttr::crPercent, true);
  // In binary doubles, 0.1 + 0.2 is 0.30000000000000004, a value a hair above 0.3.
  gs.setArtifactAttrValue(ArtifactType::plume, ArtifactAttr::crPercent, 0.1 + 0.2);
  vals().manualnormalatk = 45.251999999999995;
  const std::string before = exportText();
  EXPECT_NE(before.find(R"("manualnormalatk":45.251999999999995,)"), std::string::npos);
  // The record writes the double with every digit needed to read it back exactly, rather than
  // rounding it to 0.3.
  EXPECT_NE(before.find(R"("stat2CRpercentOn":true,"stat2CRpercent":0.30000000000000004,)"), std::string::npos);

  // Both the Plain and AsStored formats show 45.251999999999995 as 45.252.
  EXPECT_EQ(lines::numText(lines::Num::real(vals().manualnormalatk), lines::NumFmt::Plain), "45.252");
  EXPECT_EQ(lines::numText(lines::Num::real(vals().manualnormalatk), lines::NumFmt::AsStored), "45.252");
  // artifacts[1] is the plume. The CR sub stat is its only switched-on sub, and the card shows it
  // rounded to "0.3%".
  const lines::DamageCardModel card = lines::currentDamageCard("en");
  const auto& subs = card.artifacts[1].subs;
  ASSERT_EQ(subs.size(), 1u);
  EXPECT_EQ(subs[0].value, "0.3%");
  // Building the damage card must leave the exported text byte for byte as before.
  EXPECT_EQ(exportText(), before);
}

TEST_F(BuildRecordTest, CarriesStateAndTopLevelValues) {
  GlobalState& gs = GlobalState::instance();
  gs.setCurrentCharacter("diy");
  gs.setCons(6);
  gs.setWeaponSelect("bow");
  gs.setArtifactSetA("echo");
  // An empty set B is carried as an empty string, not dropped from the record.
  gs.setArtifactSetB("");
  gs.setEnemyType(42);
  // The goblet's star, level and main stat come out as gstar, glv and artifact4mainstatcat.
  gs.setArtifactMainAttr(ArtifactType::goblet, ArtifactAttr::physicalDmg);
  gs.setArtifactStar(ArtifactType::goblet, 4);
  gs.setArtifactLevel(ArtifactType::goblet, 16);
  vals().manualnormalatk = 150.5;
  vals().shenheatk = 3000;
  vals().mikasOn = true;
  // Weapon and set switches are not part of the record.
  vals().amos1On = false;
  vals().echo4pOn = true;
  const json record = exportdata();
  EXPECT_EQ(record["character"], "diy");
  EXPECT_EQ(record["Constellation"], 6);
  EXPECT_EQ(record["weapon"], "bow");
  EXPECT_EQ(record["artifactAselect"], "echo");
  EXPECT_EQ(record["artifactBselect"], "");
  EXPECT_EQ(record["enemytype"], 42);
  EXPECT_EQ(record["gstar"], 4);
  EXPECT_EQ(record["glv"], 16);
  EXPECT_EQ(record["artifact4mainstatcat"], "physicalDmg");
  EXPECT_EQ(record["manualnormalatk"], 150.5);
  EXPECT_EQ(record["shenheatk"], 3000);
  EXPECT_EQ(record["mikasOn"], true);
  // The weapon switch, the set switch and statcontrolSetA are all absent, whatever they hold.
  EXPECT_FALSE(record.contains("amos1On"));
  EXPECT_FALSE(record.contains("echo4pOn"));
  EXPECT_FALSE(record.contains("statcontrolSetA"));
}

TEST_F(BuildRecordTest, KeySetIsTheSameForEveryBuild) {
  const auto defaults = keys(exportdata());
  GlobalState& gs = GlobalState::instance();
  gs.setCurrentCharacter("10000052");
  gs.setWeaponSelect("13509");
  // weaponstatcontrol and artifactstatcontrol are called after the selections they follow, so any
  // values they write are in place before export.
  weaponstatcontrol();
  gs.setArtifactSetA("golden");
  gs.setArtifactSetB("golden");
  artifactstatcontrol("A", "golden");
  artifactstatcontrol("B", "golden");
  // Every attribute of every artifact type is switched on with value 1.0, including main-only
  // stats. The key list must still equal the defaults, so the record's shape never depends on the
  // build.
  for (ArtifactType type : allValues<ArtifactType>()) {
    for (ArtifactAttr attr : allValues<ArtifactAttr>()) {
      gs.setArtifactAttrOn(type, attr, true);  // main-only stats too
      gs.setArtifactAttrValue(type, attr, 1.0);
    }
  }
  EXPECT_EQ(keys(exportdata()), defaults);
}

// The registry and the record's value list are compared as sorted lists. Order differences pass,
// but a missing, extra or duplicated name fails.
TEST(RecordVocabulary, RecordValuesAreThePartyAndManualValues) {
  // The record carries exactly the values the registry marks as build-record values.
  std::vector<std::string> registry;
  for (const ValueInfo& info : allValues()) {
    if (inBuildRecord(info)) registry.emplace_back(info.name);
  }
  std::vector<std::string> record;
  for (const RecordValue& rv : recordValues()) record.emplace_back(rv.key);
  std::sort(registry.begin(), registry.end());
  std::sort(record.begin(), record.end());
  EXPECT_EQ(record, registry);
}

}  // namespace
}  // namespace talmora
