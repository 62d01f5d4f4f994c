/*
 * Tests applyBuild, which reads a build record, given as JSON text or as parsed JSON, into
 * GlobalState and the Values block, against a small in-memory catalogue of two characters and two
 * weapons. The fixture routes log lines, the engine callback, state listeners and the ActionHooks
 * callbacks into counters and vectors. Each test can then check how often the engine ran, how many
 * notifications went out, which theme was chosen and which field texts were refilled. Most tests
 * export the present state with exportdata or exportText, alter a few keys, apply the result and
 * compare exports. Faulty records are expected to throw BuildRecordError and leave the export and
 * every counter unchanged.
 */
#include "record/build_apply.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/buff.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/asset_reader.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "record/build_record.h"

namespace talmora {
namespace {

using json = nlohmann::ordered_json;

// Builds the catalogue each test starts from: two listed characters, two listed weapons and an
// empty artifact list. Only 10000037 and the two weapons get detail files, so 10000052 is known
// from its list entry alone.
std::shared_ptr<MemoryAssetReader> smallCatalogue() {
  auto r = std::make_shared<MemoryAssetReader>();
  r->set(
      "assets/characterlist.json",
      R"({"data":[)"
      R"({"id":"10000037","element":"ice","weapon":"bow","birthday":[1,1],"spoiler":false,"supported":true,"order":1},)"
      R"({"id":"10000052","element":"electric","weapon":"pole","birthday":[1,1],"spoiler":false,"supported":true,"order":2}]})");
  r->set("assets/character/10000037.json", R"({"id":"10000037","element":"ice","weapon":"bow","birthday":[1,1]})");
  r->set("assets/weaponlist.json",
         R"({"data":[{"id":"15502","type":"bow","spoiler":false},{"id":"13509","type":"pole","spoiler":false}]})");
  r->set("assets/weapon/15502.json", R"({"id":"15502","type":"bow"})");
  r->set("assets/weapon/13509.json", R"({"id":"13509","type":"pole"})");
  r->set("assets/artifactlist.json", R"({"data":[]})");
  return r;
}

// The small catalogue, where 10000037 and 15502 have figures at a few levels.
std::shared_ptr<MemoryAssetReader> catalogueWithLevelRows() {
  // Starts from the small catalogue and overwrites two detail files. 10000037 gains rows at levels
  // 1, 80 and 90 and 15502 at 1, 5, 80, 85 and 90, so a level between rows, such as 85 for the
  // character or 83 for the weapon, has no figures.
  auto r = smallCatalogue();
  r->set("assets/character/10000037.json",
         R"({"id":"10000037","element":"ice","weapon":"bow","birthday":[1,1],"leveldata":[)"
         R"({"level":"1","base_hp":763.0,"base_attack":20.0,"base_defense":49.0},)"
         R"({"level":"80","base_hp":8643.0,"base_attack":296.0,"base_defense":556.0},)"
         R"({"level":"90","base_hp":9797.0,"base_attack":335.0,"base_defense":630.0}]})");
  r->set("assets/weapon/15502.json", R"({"id":"15502","type":"bow","leveldata":[)"
                                     R"({"level":"1","base_attack":46.0},{"level":"5","base_attack":61.7},)"
                                     R"({"level":"80","base_attack":532.2},{"level":"85","base_attack":585.6},)"
                                     R"({"level":"90","base_attack":608.1}]})");
  return r;
}

class BuildApplyTest : public ::testing::Test {
protected:
  // State and values are reset before the reader and the managers are set up again, so no earlier
  // test's catalogue or values leak in. The log sink goes first so that the lines written while
  // the catalogue loads are captured too.
  void SetUp() override {
    logging::logger().setSink([this](const std::string& line) { logLines.push_back(line); });
    GlobalState::instance().reset();
    resetValues();
    setAssetReader(smallCatalogue());
    CharacterManager::reset();
    WeaponManager::reset();
    CharacterManager::init();
    WeaponManager::init();
    WeaponManager::getWeapons();  // reads the weapons' details now: their log lines come before the tests'
    CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000037"));  // the same for its level rows
    GlobalState& gs = GlobalState::instance();
    // Counts engine runs; the count is zeroed again at the end of SetUp so setup work is not
    // counted.
    gs.setEngine([this] { ++engineRuns; });
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);
    // Every GlobalState notification bumps notifications; tests that count them set the counter to
    // zero right before the apply they check.
    gs.addListener([this] { ++notifications; });
    app.switchTheme = [this](int id) { themes.push_back(id); };
    app.markRebuild = [this] { ++rebuilds; };
    // Keeps only the last text per key, together with the group of field it belongs to. The
    // fixture is built anew for each test, so the map starts empty.
    app.setFieldText = [this](RecordField f, std::string_view key, const std::string& text) {
      fields[std::string(key)] = {f, text};
    };
    // Zeroed after setup, along with the log lines, so counts and lines come only from the test's
    // own calls.
    engineRuns = 0;
    logLines.clear();
  }
  // The sink lambda captures this, so it is replaced before the fixture goes away. State, values,
  // managers and reader are emptied so the next suite starts clean.
  void TearDown() override {
    GlobalState::instance().reset();
    resetValues();
    CharacterManager::reset();
    WeaponManager::reset();
    setAssetReader(nullptr);
    logging::logger().setSink({});
  }
  // Returns the present state's export with the given keys replaced or added; the state itself
  // changes only when the record is applied.
  json with(std::initializer_list<std::pair<std::string, json>> changes) {
    json record = exportdata();
    for (const auto& [k, v] : changes) record[k] = v;
    return record;
  }
  // Returns the present export with the given keys removed, to test what applyBuild does when a
  // key is absent.
  json without(std::initializer_list<std::string> keys) {
    json record = exportdata();
    for (const auto& k : keys) record.erase(k);
    return record;
  }

  // Callbacks given to applyBuild in place of the app; each one only records what it was asked to
  // do.
  ActionHooks app;
  int engineRuns = 0;
  int notifications = 0;
  int rebuilds = 0;
  std::vector<int> themes;
  // Field texts refilled by applyBuild, keyed by record key, with the field group as the first
  // member.
  std::map<std::string, std::pair<RecordField, std::string>> fields;
  std::vector<std::string> logLines;
};

// A state far from the start values.
void makeUnusualState() {
  // Settings are pushed away from their start values, so a round trip that dropped or misread one
  // of these keys would change the exported text.
  GlobalState& gs = GlobalState::instance();
  // vals().currentcharacter is set besides the state's character; the round-trip test checks both.
  vals().currentcharacter = "10000052";
  gs.setCurrentCharacter("10000052");
  gs.setLevel(90);
  gs.setNatkLv(10);
  gs.setEskillLv(13);
  gs.setEburstLv(1);
  gs.setCons(6);
  gs.setWeaponSelect("13509");
  gs.setWeaponLv(1);
  gs.setWeaponRef(5);
  gs.setArtifactSetA("echo");
  // An empty second set is valid; among the faulty records only a missing artifactBselect is an
  // error.
  gs.setArtifactSetB("");
  gs.setEnemyLevel(100);
  gs.setEnemyType(186);
  gs.setEnemyDefence(35);
  gs.setArtifactStar(ArtifactType::sands, 4);
  gs.setArtifactLevel(ArtifactType::sands, 12);
  gs.setArtifactMainAttr(ArtifactType::sands, ArtifactAttr::em);
  gs.setArtifactMainAttr(ArtifactType::goblet, ArtifactAttr::physicalDmg);
  gs.setArtifactMainAttr(ArtifactType::circlet, ArtifactAttr::healingBonus);
  gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::crPercent, true);
  gs.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::crPercent, 3.9);
  gs.setArtifactAttrOn(ArtifactType::circlet, ArtifactAttr::def, true);
  gs.setArtifactAttrValue(ArtifactType::circlet, ArtifactAttr::def, 23.0);
  gs.setArtifactAttrValue(ArtifactType::plume, ArtifactAttr::em, 40.0);  // off: not exported
  Values& v = vals();
  // The chained assignment switches all three on.
  v.vsetOn = v.mikac6On = v.manualEMOn = true;
  v.bennetbasicatk = 9999;
  v.bennetqlv = 15;
  v.yunjinpartynum = 4;
  v.manualEM = 120;
  v.manualnormalatk = 150.5;
  v.manualelementalburst = 0.0;
}

TEST_F(BuildApplyTest, ExportApplyExportIsStable) {
  makeUnusualState();
  const std::string before = exportText();
  // Back to defaults with an engine that does nothing, so the ASSERT below proves the state really
  // differs before the apply.
  GlobalState::instance().reset();
  GlobalState::instance().setEngine([] {});
  resetValues();
  ASSERT_NE(exportText(), before);
  // Applied as text here and as parsed JSON in the default case below, so both input forms are
  // covered.
  applyBuild(before, app);
  EXPECT_EQ(exportText(), before);
  EXPECT_EQ(vals().currentcharacter, "10000052");
  // Derived switches follow the record's weapon and sets.
  EXPECT_TRUE(vals().engulfinglightning1On);
  EXPECT_FALSE(vals().amos1On);
  EXPECT_TRUE(vals().echo2pOn);
  EXPECT_FALSE(vals().blizzard2pOn);

  // Applying the default state's record onto itself changes nothing either.
  GlobalState::instance().reset();
  GlobalState::instance().setEngine([] {});
  resetValues();
  const std::string defaults = exportText();
  applyBuild(json::parse(defaults), app);
  EXPECT_EQ(exportText(), defaults);
}

// The ranges agree with what the controls write: a record with every number at either
// end of its range applies and exports unchanged.
TEST_F(BuildApplyTest, RecordsAtTheEndsOfEveryRangeApply) {
  // Runs once with every range at its low end and once with every range at its high end.
  for (const bool top : {false, true}) {
    SCOPED_TRACE(top ? "top" : "bottom");
    GlobalState& gs = GlobalState::instance();
    // Sets each member named in recordValues to one end of its range. The member pointer is
    // visited, so the bound is cast to that member's own type before it is stored.
    for (const RecordValue& rv : recordValues()) {
      std::visit(
          [&](auto m) {
            using T = std::remove_cvref_t<decltype(vals().*m)>;
            vals().*m = static_cast<T>(top ? rv.high : rv.low);
          },
          rv.member);
    }
    // Picks the low or high end of a state range, according to the run.
    const auto end = [top](FieldRange r) { return top ? r.high : r.low; };
    gs.setLevel(end(stateRange::level));
    gs.setNatkLv(end(stateRange::natkLv));
    gs.setEskillLv(end(stateRange::eskillLv));
    gs.setEburstLv(end(stateRange::eburstLv));
    gs.setCons(end(stateRange::cons));
    gs.setWeaponLv(end(stateRange::weaponLv));
    gs.setWeaponRef(end(stateRange::weaponRef));
    gs.setEnemyLevel(end(stateRange::enemyLevel));
    gs.setEnemyDefence(end(stateRange::enemyDefence));
    // Set B is left empty, which is valid at either end.
    gs.setArtifactSetB("");
    // Every sub-stat of every slot is switched on so its value is exported, at 0.0 in the bottom
    // run or at the stat's maxSubValue in the top run.
    for (ArtifactType type : allValues<ArtifactType>()) {
      for (ArtifactAttr attr : recordSubStats()) {
        gs.setArtifactAttrOn(type, attr, true);
        gs.setArtifactAttrValue(type, attr, top ? info(attr).maxSubValue : 0.0);
      }
    }
    const std::string before = exportText();
    gs.reset();
    gs.setEngine([] {});
    resetValues();
    // Applying must not throw; the export then shows that each end survived the round trip
    // unchanged.
    ASSERT_NO_THROW(applyBuild(before, app));
    EXPECT_EQ(exportText(), before);
  }
}

// The whole record is written before anyone hears of it: one notification, one engine run
// that sees the record's last field.
TEST_F(BuildApplyTest, NotifiesOnceAndRunsTheEngineOnce) {
  // Enemy defence is changed to 40 so that the engine's reading shows it ran after that field was
  // written.
  json record = exportdata();
  record["enemydefinput"] = 40;
  // -1 marks that the engine never ran.
  Int defenceSeen = -1;
  GlobalState::instance().setEngine([&] {
    ++engineRuns;
    defenceSeen = GlobalState::instance().enemyDefence();
  });
  notifications = 0;
  applyBuild(record, app);
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(engineRuns, 1);
  EXPECT_EQ(defenceSeen, 40);
  // Each apply is expected to ask for two rebuilds; rebuilds starts at zero in each new fixture.
  EXPECT_EQ(rebuilds, 2);
  EXPECT_EQ(themes, std::vector<int>{3});  // ice
}

TEST_F(BuildApplyTest, LegacyShortNames) {
  // Switched off first, so the true below comes from the weapon the record names.
  vals().amos1On = false;
  // Short names are turned into catalogue ids: "ganyu" into 10000037 and "amos" into 15502, as the
  // expectations check.
  applyBuild(with({{"character", "ganyu"}, {"weapon", "amos"}}), app);
  EXPECT_EQ(GlobalState::instance().currentCharacter(), "10000037");
  EXPECT_EQ(vals().currentcharacter, "10000037");
  EXPECT_EQ(GlobalState::instance().weaponSelect(), "15502");
  EXPECT_TRUE(vals().amos1On);
  EXPECT_TRUE(vals().amos2On);
}

TEST_F(BuildApplyTest, CharacterAndWeaponFallBackAndCustomEntriesAreAccepted) {
  // The record below lacks character and weapon, so the state keeps these two and the theme
  // follows 10000052.
  GlobalState::instance().setCurrentCharacter("10000052");
  GlobalState::instance().setWeaponSelect("13509");
  applyBuild(without({"character", "weapon"}), app);
  EXPECT_EQ(GlobalState::instance().currentCharacter(), "10000052");
  EXPECT_EQ(GlobalState::instance().weaponSelect(), "13509");
  EXPECT_EQ(themes.back(), 6);  // electric

  // Entries outside the catalogue, the custom character diy and a weapon named by its type, are
  // kept as written, and the theme falls to 0.
  applyBuild(with({{"character", "diy"}, {"weapon", "bow"}}), app);
  EXPECT_EQ(GlobalState::instance().currentCharacter(), "diy");
  EXPECT_EQ(GlobalState::instance().weaponSelect(), "bow");
  EXPECT_EQ(themes.back(), 0);
}

// Every faulty record leaves the state as it was and names the offending key.
TEST_F(BuildApplyTest, FaultyRecordsChangeNothing) {
  // Each case starts from the same unusual state, so any partial write before a fault is found
  // would show in the export.
  makeUnusualState();
  const std::string before = exportText();
  struct Case {
    const char* name;
    std::function<void()> apply;
    std::string key;
  };
  // text wraps a string record and data a parsed one. Each returns a deferred call, so every case
  // runs inside the try below.
  auto text = [this](const std::string& t) { return [this, t] { applyBuild(t, app); }; };
  auto data = [this](json d) { return [this, d] { applyBuild(d, app); }; };
  json base = json::parse(before);
  // changed and dropped copy base, so no case sees another's edits.
  auto changed = [&](const std::string& key, json value) {
    json r = base;
    r[key] = value;
    return data(r);
  };
  auto dropped = [&](const std::string& key) {
    json r = base;
    r.erase(key);
    return data(r);
  };
  // An empty key means the record as a whole is refused (not JSON, or not an object), not one key.
  // For the empty object the error names level, so level is the first key read.
  const std::vector<Case> cases{
      {"not JSON", text("{\"level\": 80"), ""},
      {"empty text", text(""), ""},
      {"array", text("[1, 2]"), ""},
      {"string", data(json("x")), ""},
      {"empty object", data(json::object()), "level"},
      {"missing level", dropped("level"), "level"},
      {"null level", changed("level", nullptr), "level"},
      {"level as real", changed("level", 80.0), "level"},
      {"level as text", changed("level", "80"), "level"},
      {"level 0", changed("level", 0), "level"},
      {"level 91", changed("level", 91), "level"},
      {"huge level", changed("level", 18446744073709551615ull), "level"},
      {"talent 0", changed("normalatklv", 0), "normalatklv"},
      {"talent 16", changed("eskilllv", 16), "eskilllv"},
      {"burst talent 16", changed("eburstlv", 16), "eburstlv"},
      {"constellation 7", changed("Constellation", 7), "Constellation"},
      {"constellation -1", changed("Constellation", -1), "Constellation"},
      {"weapon level 0", changed("weaponlv", 0), "weaponlv"},
      {"refinement 6", changed("weaponref", 6), "weaponref"},
      {"missing weapon level", dropped("weaponlv"), "weaponlv"},
      {"unknown character", changed("character", "10000099"), "character"},
      {"character as number", changed("character", 10000037), "character"},
      {"unknown weapon", changed("weapon", "99999"), "weapon"},
      {"diy is no weapon", changed("weapon", "diy"), "weapon"},
      {"set key as number", changed("artifactAselect", 1), "artifactAselect"},
      {"missing set B", dropped("artifactBselect"), "artifactBselect"},
      {"star 3", changed("sstar", 3), "sstar"},
      {"star as real", changed("fstar", 5.0), "fstar"},
      {"level 5 not in table", changed("glv", 5), "glv"},
      {"level 21", changed("clv", 21), "clv"},
      {"missing plume level", dropped("plv"), "plv"},
      {"main stat 6 on sands", changed("artifact3mainstatcat", 6), "artifact3mainstatcat"},
      {"main stat 0", changed("artifact5mainstatcat", 0), "artifact5mainstatcat"},
      {"unknown main stat", changed("artifact4mainstatcat", "ATK"), "artifact4mainstatcat"},
      {"main stat as bool", changed("artifact4mainstatcat", true), "artifact4mainstatcat"},
      {"missing main stat", dropped("artifact3mainstatcat"), "artifact3mainstatcat"},
      {"sub-stat switch as number", changed("stat1EMOn", 1), "stat1EMOn"},
      {"missing sub-stat switch", dropped("stat5defOn"), "stat5defOn"},
      {"sub-stat value as text", changed("stat2CRpercent", "7"), "stat2CRpercent"},
      {"missing sub-stat value", dropped("stat4hp"), "stat4hp"},
      {"enemy type 0", changed("enemytype", 0), "enemytype"},
      {"enemy type 187", changed("enemytype", 187), "enemytype"},
      {"enemy level as real", changed("enemylv", 80.5), "enemylv"},
      {"switch as number", changed("vsetOn", 1), "vsetOn"},
      {"integer input as real", changed("bennetbasicatk", 500.0), "bennetbasicatk"},
      {"real input as integer", changed("manualnormalatk", 150), "manualnormalatk"},
      {"real input as text", changed("manualelementalburst", "500.0"), "manualelementalburst"},
      {"party level 16", changed("bennetqlv", 16), "bennetqlv"},
      {"party level 0", changed("shenheqlv", 0), "shenheqlv"},
      {"party count 5", changed("yunjinpartynum", 5), "yunjinpartynum"},
      // Every value within the range of the control that writes it.
      {"sub-stat 1e308", changed("stat1CRpercent", 1e308), "stat1CRpercent"},
      {"sub-stat above its top", changed("stat5EM", 139), "stat5EM"},
      {"switched-off sub-stat 1e308", changed("stat3hp", 1e308), "stat3hp"},
      {"enemy level 100000", changed("enemylv", 100000), "enemylv"},
      {"enemy level 0", changed("enemylv", 0), "enemylv"},
      {"enemy defence 101", changed("enemydefinput", 101), "enemydefinput"},
      {"enemy defence -1", changed("enemydefinput", -1), "enemydefinput"},
      {"manual EM -1", changed("manualEM", -1), "manualEM"},
      {"manual EM 1000", changed("manualEM", 1000), "manualEM"},
      {"manual crit rate 100", changed("manualCRpercent", 100), "manualCRpercent"},
      {"usual buff above its digits", changed("kujobasicatk", 1000), "kujobasicatk"},
      {"negative multiplier", changed("manualelementalskill", -0.5), "manualelementalskill"},
      {"multiplier 1e308", changed("manualnormalatk", 1e308), "manualnormalatk"},
      {"refinement 0 of a party weapon", changed("freedomswornref", 0), "freedomswornref"},
      {"talent stack 6", changed("mikascount", 6), "mikascount"},
      {"negative sub-stat", changed("stat1CRpercent", -50), "stat1CRpercent"},
      {"negative switched-off sub-stat", changed("stat2CRpercent", -1), "stat2CRpercent"},
      {"flower main stat naming no stat", changed("artifact1mainstatcat", "nosuchstat"), "artifact1mainstatcat"},
      {"plume main stat naming no stat", changed("artifact2mainstatcat", ""), "artifact2mainstatcat"},
      // Set keys are known or empty; main stats are ones the slot carries.
      {"unknown set key", changed("artifactAselect", "nonexistent"), "artifactAselect"},
      {"cryo sands", changed("artifact3mainstatcat", "cryoDmg"), "artifact3mainstatcat"},
      {"crit-rate goblet", changed("artifact4mainstatcat", "crPercent"), "artifact4mainstatcat"},
      {"healing sands", changed("artifact3mainstatcat", "healingBonus"), "artifact3mainstatcat"},
  };
  for (const Case& c : cases) {
    // Counters and captures are zeroed per case so one case's effects cannot hide another's.
    notifications = engineRuns = rebuilds = 0;
    themes.clear();
    fields.clear();
    try {
      c.apply();
      // Reaching this line means the faulty record was accepted.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const BuildRecordError& e) {
      EXPECT_EQ(e.key(), c.key) << c.name << ": " << e.what();
      // The key must also appear quoted in the message, e.g. "level" for the level cases.
      if (!c.key.empty()) {
        EXPECT_NE(std::string(e.what()).find("\"" + c.key + "\""), std::string::npos) << e.what();
      }
    }
    // Besides the export, no outward hook may fire: no notification, engine run, theme switch,
    // field refill or rebuild.
    EXPECT_EQ(exportText(), before) << c.name;
    EXPECT_EQ(notifications, 0) << c.name;
    EXPECT_EQ(engineRuns, 0) << c.name;
    EXPECT_TRUE(themes.empty() && fields.empty() && rebuilds == 0) << c.name;
  }
  // The error is a runtime error for callers that do not know its type.
  EXPECT_THROW(applyBuild(std::string("nope"), app), std::runtime_error);
}

// A level the catalogue has no row for would show base figures of 0: the record is
// refused with the key named. Every level with a row, and any level of an entry that has
// no figures at all (the custom character and weapons), applies.
TEST_F(BuildApplyTest, LevelsWithoutCatalogueRowsAreRefused) {
  // Swaps in the catalogue with level rows and sets up both managers again so they read it.
  setAssetReader(catalogueWithLevelRows());
  CharacterManager::reset();
  WeaponManager::reset();
  CharacterManager::init();
  WeaponManager::init();
  GlobalState& gs = GlobalState::instance();
  // The export taken at character level 80 and weapon level 80, both of which have rows.
  const std::string before = exportText();
  ASSERT_EQ(gs.level(), 80);
  ASSERT_EQ(gs.weaponLv(), 80);
  using Changes = std::vector<std::pair<std::string, json>>;
  // Parses the saved export afresh for each case and applies only that case's changes.
  auto record = [&](const Changes& changes) {
    json r = json::parse(before);
    for (const auto& [k, v] : changes) r[k] = v;
    return r;
  };
  struct Refused {
    const char* name;
    Changes changes;
    std::string key;
  };
  // In "both" only level is named, so the character level is checked before the weapon level.
  for (const Refused& c : std::vector<Refused>{
           {"character level 85", {{"level", 85}}, "level"},
           {"character level 10", {{"level", 10}}, "level"},
           {"weapon level 83", {{"weaponlv", 83}}, "weaponlv"},
           {"weapon level 75", {{"weaponlv", 75}}, "weaponlv"},
           {"both", {{"level", 85}, {"weaponlv", 83}}, "level"},
       }) {
    notifications = engineRuns = 0;
    try {
      applyBuild(record(c.changes), app);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const BuildRecordError& e) {
      EXPECT_EQ(e.key(), c.key) << c.name;
      EXPECT_NE(std::string(e.what()).find("\"" + c.key + "\" has no figures"), std::string::npos) << e.what();
    }
    EXPECT_EQ(exportText(), before) << c.name;
    EXPECT_EQ(notifications, 0) << c.name;
    EXPECT_EQ(engineRuns, 0) << c.name;
  }

  struct Applied {
    const char* name;
    Changes changes;
    Int level;
    Int weaponLv;
  };
  // diy and bow have no figures at all, so any level passes for them; the other side keeps the
  // record's 80.
  for (const Applied& c : std::vector<Applied>{
           {"as exported", {}, 80, 80},
           {"levels 90 and 85", {{"level", 90}, {"weaponlv", 85}}, 90, 85},
           {"levels 1 and 5", {{"level", 1}, {"weaponlv", 5}}, 1, 5},
           {"custom weapon at 83", {{"weapon", "bow"}, {"weaponlv", 83}}, 80, 83},
           {"custom character at 85", {{"character", "diy"}, {"level", 85}}, 85, 80},
       }) {
    EXPECT_NO_THROW(applyBuild(record(c.changes), app)) << c.name;
    EXPECT_EQ(gs.level(), c.level) << c.name;
    EXPECT_EQ(gs.weaponLv(), c.weaponLv) << c.name;
    // Puts the exported record back after each case.
    applyBuild(before, app);
  }
}

TEST_F(BuildApplyTest, ValueTypesAsRead) {
  GlobalState& gs = GlobalState::instance();
  const auto plume = ArtifactType::plume;
  const auto cr = ArtifactAttr::crPercent;

  // An integer 7 is accepted as a sub-stat value and read as 7.0.
  applyBuild(with({{"stat2CRpercentOn", true}, {"stat2CRpercent", 7}}), app);
  EXPECT_TRUE(gs.getArtifactAttribute(plume).isAttrOn(cr));
  EXPECT_DOUBLE_EQ(gs.getArtifactAttribute(plume).getAttrValue(cr), 7.0);

  // Sands EM is switched on at 40 first, so the record switching it off at 0.0 shows that both the
  // switch and the value are written.
  gs.setArtifactAttrOn(ArtifactType::sands, ArtifactAttr::em, true);
  gs.setArtifactAttrValue(ArtifactType::sands, ArtifactAttr::em, 40.0);
  applyBuild(with({{"stat3EMOn", false}, {"stat3EM", 0.0}}), app);
  EXPECT_FALSE(gs.getArtifactAttribute(ArtifactType::sands).isAttrOn(ArtifactAttr::em));
  EXPECT_DOUBLE_EQ(gs.getArtifactAttribute(ArtifactType::sands).getAttrValue(ArtifactAttr::em, true), 0.0);

  struct MainCase {
    const char* key;
    json value;
    ArtifactType type;
    ArtifactAttr expected;
  };
  // Main stats may be numbers or stat names: on the goblet 8 reads as cryoDmg and 1 as hpPercent,
  // on the sands 5 as erPercent. The flower and plume rows expect hp and atk whatever the record
  // says.
  for (const MainCase& c : std::vector<MainCase>{
           {"artifact4mainstatcat", 8, ArtifactType::goblet, ArtifactAttr::cryoDmg},
           {"artifact4mainstatcat", 1, ArtifactType::goblet, ArtifactAttr::hpPercent},
           {"artifact3mainstatcat", 5, ArtifactType::sands, ArtifactAttr::erPercent},
           {"artifact3mainstatcat", "defPercent", ArtifactType::sands, ArtifactAttr::defPercent},
           {"artifact4mainstatcat", "cryoDmg", ArtifactType::goblet, ArtifactAttr::cryoDmg},
           {"artifact5mainstatcat", "healingBonus", ArtifactType::circlet, ArtifactAttr::healingBonus},
           {"artifact1mainstatcat", "atk", ArtifactType::flower, ArtifactAttr::hp},
           {"artifact2mainstatcat", 99, ArtifactType::plume, ArtifactAttr::atk},
       }) {
    applyBuild(with({{c.key, c.value}}), app);
    EXPECT_EQ(gs.getArtifactMainAttr(c.type), c.expected) << c.key << " " << c.value;
  }
}

TEST_F(BuildApplyTest, AbsentEnemyKeysTakeTheirFallbacks) {
  GlobalState& gs = GlobalState::instance();
  // With enemylv, enemytype and enemydefinput absent, the state is expected to take 80, 1 and 0
  // rather than keep 100, 42 and 50.
  gs.setEnemyLevel(100);
  gs.setEnemyType(42);
  gs.setEnemyDefence(50);
  applyBuild(without({"enemylv", "enemytype", "enemydefinput"}), app);
  EXPECT_EQ(gs.enemyLevel(), 80);
  EXPECT_EQ(gs.enemyType(), 1);
  EXPECT_EQ(gs.enemyDefence(), 0);
}

TEST_F(BuildApplyTest, AbsentValueKeysKeepValuesAndFieldTexts) {
  makeUnusualState();
  // Exports the unusual state and strips every key listed in recordValues, leaving the state's
  // keys.
  json record = exportdata();
  for (const RecordValue& rv : recordValues()) record.erase(std::string(rv.key));
  // 216 exported keys less the 87 value keys; the assertion fails whenever a key is added to
  // either.
  ASSERT_EQ(record.size(), 216u - 87u);
  GlobalState::instance().reset();
  GlobalState::instance().setEngine([] {});
  resetValues();
  // Set after the reset; their keys are absent from the record, so these values must survive the
  // apply.
  vals().manualEM = 77;
  vals().kazuhatOn = true;
  vals().manualnormalatk = 123.25;
  applyBuild(record, app);
  EXPECT_EQ(vals().manualEM, 77);
  EXPECT_TRUE(vals().kazuhatOn);
  EXPECT_DOUBLE_EQ(vals().manualnormalatk, 123.25);
  // 500 is bennetbasicatk after resetValues, showing an absent key keeps the present value, not
  // the unusual state's 9999.
  EXPECT_EQ(vals().bennetbasicatk, 500);
  // Only the manual EM field is refilled, from the present value.
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields.at("manualEM").first, RecordField::manual);
  EXPECT_EQ(fields.at("manualEM").second, "77");
  // PresentValueKeysRefillTheirFields sees 650 in this spot, the bennetbasicatk it applies; here
  // that key is absent and the line shows null.
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("[INFO]\tnull"), std::string::npos) << logLines[0];
}

TEST_F(BuildApplyTest, PresentValueKeysRefillTheirFields) {
  applyBuild(with({{"manualnormalatk", 150.5},
                   {"manualchargedatk", 100.0},
                   {"manualatk", 500},
                   {"bennetbasicatk", 650},
                   {"mikasOn", true},
                   {"yunjinpartynum", 1}}),
             app);
  EXPECT_DOUBLE_EQ(vals().manualnormalatk, 150.5);
  EXPECT_EQ(vals().manualatk, 500);
  EXPECT_TRUE(vals().mikasOn);
  EXPECT_EQ(vals().yunjinpartynum, 1);
  struct Case {
    const char* key;
    RecordField field;
    const char* text;
  };
  // Each field is refilled with its value as text: 150.5 stays "150.5" and a whole real such as
  // 100.0 keeps its decimal. Keys the record leaves at their defaults, such as faruzanbasicatk at
  // 761, are refilled too.
  for (const Case& c : std::vector<Case>{
           {"manualnormalatk", RecordField::customMultiplier, "150.5"},
           {"manualchargedatk", RecordField::customMultiplier, "100.0"},
           {"manualelementalburst", RecordField::customMultiplier, "500.0"},
           {"manualatk", RecordField::manual, "500"},
           {"manualEM", RecordField::manual, "0"},
           {"bennetbasicatk", RecordField::usualBuffs, "650"},
           {"faruzanbasicatk", RecordField::usualBuffs, "761"},
           {"baizhuhp", RecordField::usualBuffs, "50000"},
       }) {
    ASSERT_TRUE(fields.contains(c.key)) << c.key;
    EXPECT_EQ(fields.at(c.key).first, c.field) << c.key;
    EXPECT_EQ(fields.at(c.key).second, c.text) << c.key;
  }
  // 7 usual-buff fields, 11 manual fields and 5 custom multipliers.
  EXPECT_EQ(fields.size(), 23u);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("[INFO]\t650"), std::string::npos) << logLines[0];
}

TEST_F(BuildApplyTest, SetsAndWeaponDeriveTheirSwitches) {
  // Switched on beforehand, so the false results below show the apply clears switches the record
  // does not call for.
  vals().golden4pOffFieldOn = true;
  vals().deathmatch2On = true;
  // A golden pair in both set keys is expected to switch on both golden set bonuses and copy the
  // pair into statcontrolSetA and statcontrolSetB.
  applyBuild(with({{"artifactAselect", "golden"}, {"artifactBselect", "golden"}}), app);
  EXPECT_TRUE(vals().golden2pOn);
  EXPECT_TRUE(vals().golden4pOn);
  EXPECT_FALSE(vals().golden4pOffFieldOn);
  EXPECT_FALSE(vals().blizzard2pOn);
  EXPECT_EQ(vals().statcontrolSetA, "golden");
  EXPECT_EQ(vals().statcontrolSetB, "golden");
  // amos1On follows the record's weapon, which this record leaves as exported.
  EXPECT_TRUE(vals().amos1On);
  EXPECT_FALSE(vals().deathmatch2On);
}

}  // namespace
}  // namespace talmora
