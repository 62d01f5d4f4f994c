/*
 * Tests how one avatar record of a showcase answer, given as JSON, becomes a build import and how
 * that import is written into the global state. mapShowcaseRecord reads the record with a
 * ShowcaseCatalogue, which holds two callbacks: whether a weapon id is known, and which custom
 * weapon to fall back to. It fills a ShowcaseImport whose level, constellation, talents, weapon
 * and artifacts the tests read one by one, along with a fault and a stop reason. complete() is
 * false whenever a step stopped the import. applyShowcaseImport writes a complete import through
 * optional hooks and runs the engine once; for an incomplete import it returns false and writes
 * nothing. The helpers build minimal equipment and avatar records, so each test changes only the
 * member it checks.
 */
#include "record/showcase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/asset_reader.h"
#include "catalogue/managers.h"
#include "support/catalogue_load.h"

namespace talmora {
namespace {

using json = nlohmann::ordered_json;

// Knows the weapons 15502 and 11501; every character wields a bow.
ShowcaseCatalogue fakeCatalogue() {
  ShowcaseCatalogue c;
  // Only these two ids count as known, so any other weapon id takes the fallback path.
  c.hasWeapon = [](const std::string& id) { return id == "15502" || id == "11501"; };
  // Returns "bow" for every character, so a fallback weapon's id reads as bow.
  c.fallbackWeapon = [](const std::string&) { return std::string("bow"); };
  return c;
}

json artifact(const std::string& equipType, const std::string& setId, const std::string& mainTag = "",
              json subs = json::array()) {
  // The set id appears only inside the icon name, so that is where the mapping must find it.
  // mainTag defaults to empty and the sub-stats to an empty array.
  return json{{"itemId", 1},
              {"flat",
               {{"equipType", equipType},
                {"icon", "UI_RelicIcon_" + setId + "_4"},
                {"reliquaryMainstat", {{"mainPropId", mainTag}}},
                {"reliquarySubstats", std::move(subs)}}}};
}

// The artifact record with a star rating (flat.rankLevel) and reliquary.level (the
// game's level + 1); a null leaves the member out.
json ranked(json record, json rank, json reliquaryLevel) {
  if (!rank.is_null()) record["flat"]["rankLevel"] = std::move(rank);
  // Replaces any reliquary object with one that holds only the level.
  if (!reliquaryLevel.is_null()) record["reliquary"] = {{"level", std::move(reliquaryLevel)}};
  return record;
}

json weapon(json itemId, json level, json affix = nullptr) {
  // Level, id and affix are taken as json, so tests can pass numbers, strings or other types. The
  // affixMap is written only when an affix is given.
  json w{{"level", std::move(level)}};
  if (!affix.is_null()) w["affixMap"] = std::move(affix);
  return json{{"itemId", std::move(itemId)}, {"weapon", std::move(w)}};
}

// A complete avatar record: level 80, C0, talents 9 / 8 / 7, weapon 15502.
json avatar() {
  // ordered_json keeps the keys in the order written, which matters because talents are read by
  // key order.
  return json::parse(R"({
      "avatarId": 10000037,
      "propMap": {"4001": {"type": 4001, "ival": "0", "val": "80"}},
      "skillLevelMap": {"10371": 9, "10372": 8, "10373": 7},
      "equipList": [
        {"itemId": 15502, "weapon": {"level": 90, "affixMap": {"115502": 0}}}
      ]
    })");
}

std::vector<std::string> fiveSlots() {
  // The tests treat these tags as flower, plume, sands, goblet and circlet, so index 2,
  // EQUIP_SHOES, is the sands.
  return {"EQUIP_BRACER", "EQUIP_NECKLACE", "EQUIP_SHOES", "EQUIP_RING", "EQUIP_DRESS"};
}

TEST(ShowcaseTables, SetIdsSubStatTagsAndSetDerivation) {
  // 29 set ids are known; any other id, such as 99999, maps to the empty key.
  EXPECT_EQ(artifactSetKeyByShowcaseId().size(), 29u);
  EXPECT_EQ(setKeyForShowcaseId("15020"), "tsuba");
  EXPECT_EQ(setKeyForShowcaseId("15032"), "golden");
  EXPECT_EQ(setKeyForShowcaseId("99999"), "");
  EXPECT_EQ(subStatFromTag("FIGHT_PROP_CRITICAL"), ArtifactAttr::crPercent);
  EXPECT_EQ(subStatFromTag("FIGHT_PROP_CRITICAL_HURT"), ArtifactAttr::cdPercent);
  EXPECT_EQ(subStatFromTag("FIGHT_PROP_FIRE_ADD_HURT"), std::nullopt);

  struct Case {
    std::vector<std::string> keys;
    std::string a, b;
  };
  // Four pieces of one set give that key twice, whatever their position. Two pairs give both keys
  // in the order first seen. A set with fewer than two pieces leaves its key empty. An empty key
  // counts as a set of its own, so two unknown pieces pair up.
  const std::vector<Case> cases{
      {{"tsuba", "tsuba", "tsuba", "tsuba", "gladiator"}, "tsuba", "tsuba"},
      {{"gladiator", "tsuba", "tsuba", "tsuba", "tsuba"}, "tsuba", "tsuba"},
      {{"viridescent", "viridescent", "gladiator", "gladiator", "blizzard"}, "viridescent", "gladiator"},
      {{"gladiator", "viridescent", "viridescent", "gladiator", "blizzard"}, "gladiator", "viridescent"},
      {{"tsuba", "tsuba", "a", "b", "c"}, "tsuba", ""},
      {{"a", "b", "c", "d", "e"}, "", ""},
      {{"pale", "witch", "witch", "pale", "witch"}, "pale", "witch"},  // 2 + 3: first seen first
      {{"", "", "tsuba", "tsuba", "x"}, "", "tsuba"},                  // two unknown sets pair up
      {{}, "", ""},
  };
  for (const auto& c : cases) {
    const auto [a, b] = deriveSetKeys(c.keys);
    EXPECT_EQ(a, c.a) << ::testing::PrintToString(c.keys);
    EXPECT_EQ(b, c.b) << ::testing::PrintToString(c.keys);
  }
}

TEST(ShowcaseMapping, CharacterLevelRoundsUpToTensWithinRange) {
  struct Case {
    json val;
    std::optional<Int> level;
  };
  // The level rounds up to the next multiple of ten and is held to 10..90: "81" becomes 90, "1"
  // becomes 10, and "95" and "0" are held at the ends. Text and numbers both read. Non-integer
  // text, empty text, arrays and a figure too large for Int give no level, and then the import is
  // never complete.
  const std::vector<Case> cases{
      {"80", 80},
      {"81", 90},
      {"89", 90},
      {"1", 10},
      {80, 80},
      {"95", 90},
      {"0", 10},
      {"-7", 10},
      {"abc", std::nullopt},
      {"80.5", std::nullopt},
      {"", std::nullopt},
      {json::array(), std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    json a = avatar();
    // Only prop 4001's val changes, so completeness depends on the level alone.
    a["propMap"]["4001"]["val"] = c.val;
    const ShowcaseImport im = mapShowcaseRecord(a, "10000037", fakeCatalogue());
    EXPECT_EQ(im.level, c.level) << c.val.dump();
    EXPECT_EQ(im.complete(), c.level.has_value()) << c.val.dump();
  }
}

TEST(ShowcaseMapping, MissingLevelOrTalentsStopTheImportAtThatStep) {
  json noLevel = avatar();
  noLevel.erase("propMap");
  // Without propMap, nothing after the level is read: cons and talents stay empty as well, so the
  // mapping stops at the first missing step.
  ShowcaseImport im = mapShowcaseRecord(noLevel, "10000037", fakeCatalogue());
  EXPECT_FALSE(im.complete());
  EXPECT_FALSE(im.level);
  EXPECT_FALSE(im.cons);
  EXPECT_FALSE(im.talents);

  json twoTalents = avatar();
  // Two talent keys are too few, but the level and the constellation count, taken from the
  // two-entry talentIdList, are still read.
  twoTalents["skillLevelMap"] = {{"1", 9}, {"2", 8}};
  twoTalents["talentIdList"] = {1, 2};
  im = mapShowcaseRecord(twoTalents, "10000037", fakeCatalogue());
  EXPECT_FALSE(im.complete());
  EXPECT_EQ(im.level, 80);
  EXPECT_EQ(im.cons, 2);
  EXPECT_FALSE(im.talents);

  json illTyped = avatar();
  // A single talent level given as a string makes the talents unreadable.
  illTyped["skillLevelMap"] = {{"1", 9}, {"2", "8"}, {"3", 7}};
  EXPECT_FALSE(mapShowcaseRecord(illTyped, "10000037", fakeCatalogue()).complete());

  // Ayaka's normal attack comes from the fourth key, so three keys are too few.
  EXPECT_FALSE(mapShowcaseRecord(avatar(), "10000002", fakeCatalogue()).complete());

  // Records that are not objects still carry the character id passed in.
  for (const json& odd : {json(nullptr), json(42), json::array(), json("text")}) {
    im = mapShowcaseRecord(odd, "diy", fakeCatalogue());
    EXPECT_FALSE(im.complete());
    EXPECT_EQ(im.character, "diy");
  }
}

TEST(ShowcaseMapping, TalentsFollowTheAnswersKeyOrderAndConstellationBonus) {
  json a = avatar();
  // Talents follow the record's key order, not the sorted keys: 10532, 10531, 10539 give 10, 6, 9.
  a["skillLevelMap"] = json::parse(R"({"10532":10,"10531":6,"10539":9})");
  ShowcaseImport im = mapShowcaseRecord(a, "diy", fakeCatalogue());
  ASSERT_TRUE(im.talents);
  EXPECT_EQ(*im.talents, (ShowcaseTalents{10, 6, 9}));
  EXPECT_EQ(im.cons, 0);

  a["skillLevelMap"] = json::parse(R"({"1":1,"2":2,"3":3,"4":4})");
  // With four keys, 10000002 takes its normal attack from the fourth key and its skill and burst
  // from the second and third, giving 4, 2, 3.
  im = mapShowcaseRecord(a, "10000002", fakeCatalogue());
  ASSERT_TRUE(im.talents);
  EXPECT_EQ(*im.talents, (ShowcaseTalents{4, 2, 3}));

  struct Case {
    std::string id;
    int cons;
    ShowcaseTalents talents;
  };
  // The constellation count is the length of talentIdList. The character's constype decides which
  // talent C3 and C5 raise by three. For type 2, C3 lifts the burst from 7 to 10 and C5 the skill
  // from 8 to 11. Type 1 swaps the two. Type 3 raises the normal attack from 9 to 12 at C3 and the
  // burst at C5.
  const std::vector<Case> cases{
      {"10000037", 2, {9, 8, 7}},                                 // constype 2
      {"10000037", 3, {9, 8, 10}},                                // C3 raises the burst
      {"10000037", 6, {9, 11, 10}},                               // C5 raises the skill too
      {"10000049", 3, {9, 11, 7}},                                // constype 1
      {"10000049", 5, {9, 11, 10}}, {"10000084", 3, {12, 8, 7}},  // constype 3
      {"10000084", 5, {12, 8, 10}}, {"diy", 6, {9, 11, 10}},      // the custom character's row is constype 2
      {"10000999", 6, {9, 8, 7}},                                 // no row: no bonus
  };
  for (const auto& c : cases) {
    json b = avatar();
    b["talentIdList"] = json::array();
    // Only the number of entries matters, not their values.
    for (int i = 0; i < c.cons; ++i) b["talentIdList"].push_back(100 + i);
    im = mapShowcaseRecord(b, c.id, fakeCatalogue());
    ASSERT_TRUE(im.talents) << c.id;
    EXPECT_EQ(im.cons, c.cons);
    EXPECT_EQ(*im.talents, c.talents) << c.id << " C" << c.cons;
  }

  // Out-of-range levels are held to 1..15, the bonus included; more than six
  // constellation entries count as six.
  json c = avatar();
  c["skillLevelMap"] = json::parse(R"({"1":0,"2":14,"3":40})");
  c["talentIdList"] = json::array({1, 2, 3, 4, 5, 6, 7, 8});
  // Eight entries count as six. Skill 14 + 3 = 17 and burst 40 + 3 both end at 15, and normal
  // attack 0 rises to 1.
  im = mapShowcaseRecord(c, "10000037", fakeCatalogue());
  ASSERT_TRUE(im.talents);
  EXPECT_EQ(im.cons, 6);
  EXPECT_EQ(*im.talents, (ShowcaseTalents{1, 15, 15}));
}

TEST(ShowcaseMapping, WeaponLevelRefinementAndFallback) {
  struct LevelCase {
    json level;
    std::optional<Int> expected;
  };
  // The weapon level rounds up to a multiple of five held to 5..90: 81 becomes 85, 1 and -3 become
  // 5, and 120 becomes 90. A string level gives no level, but the weapon id is still read.
  for (const auto& c : std::vector<LevelCase>{{90, 90}, {81, 85}, {1, 5}, {120, 90}, {-3, 5}, {"90", std::nullopt}}) {
    json a = avatar();
    a["equipList"] = json::array({weapon(15502, c.level)});
    const ShowcaseImport im = mapShowcaseRecord(a, "10000037", fakeCatalogue());
    EXPECT_EQ(im.weapon.id, "15502");
    EXPECT_EQ(im.weapon.level, c.expected) << c.level.dump();
  }

  struct RefineCase {
    json affix;
    std::optional<Int> expected;
  };
  // Refinement is the affixMap value plus one, held to 1..5: 4 gives 5, 0 gives 1 and 9 gives 5. A
  // non-number, an empty map or no map gives none.
  for (const auto& c : std::vector<RefineCase>{{json{{"11501", 4}}, 5},
                                               {json{{"11501", 0}}, 1},
                                               {json{{"11501", 9}}, 5},
                                               {json{{"11501", "x"}}, std::nullopt},
                                               {json::object(), std::nullopt},
                                               {nullptr, std::nullopt}}) {
    json a = avatar();
    a["equipList"] = json::array({weapon(11501, 90, c.affix)});
    const ShowcaseImport im = mapShowcaseRecord(a, "10000037", fakeCatalogue());
    EXPECT_EQ(im.weapon.refinement, c.expected) << c.affix.dump();
  }

  // The first weapon record counts; artifact records before it are passed over.
  json first = avatar();
  first["equipList"] = json::array({artifact("EQUIP_BRACER", "15020"), weapon(11501, 90), weapon(15502, 20)});
  ShowcaseImport im = mapShowcaseRecord(first, "10000037", fakeCatalogue());
  EXPECT_EQ(im.weapon.id, "11501");
  EXPECT_FALSE(im.weapon.fallback);

  // A weapon of a known type that the catalogue lacks gives the custom weapon of
  // the character's type, keeping the record's level and refinement.
  json unknown = avatar();
  // 15999 is missing from the fake catalogue, so its fallback supplies the id. Level 81 becomes
  // 85, and the affix value 2 becomes refinement 3 even though its key is "1".
  unknown["equipList"] = json::array({weapon(15999, 81, json{{"1", 2}})});
  im = mapShowcaseRecord(unknown, "10000037", fakeCatalogue());
  EXPECT_TRUE(im.complete());
  EXPECT_EQ(im.weapon.id, "bow");
  EXPECT_TRUE(im.weapon.fallback);
  EXPECT_EQ(im.weapon.level, 85);
  EXPECT_EQ(im.weapon.refinement, 3);

  // A record without a weapon id, or with one of no known type, is refused.
  for (const json& list :
       {json::array(), json("junk"), json::array({json{{"weapon", 1}}}), json::array({weapon(19999, 81)}),
        json::array({weapon(1550, 81)}), json::array({weapon("abc", 81)})}) {
    json none = avatar();
    none["equipList"] = list;
    im = mapShowcaseRecord(none, "10000037", fakeCatalogue());
    EXPECT_FALSE(im.complete()) << list.dump();
    EXPECT_EQ(im.fault, ShowcaseFault::noWeapon) << list.dump();
  }
  // The weapon type is read from the id alone, without the catalogue.
  EXPECT_EQ(weaponTypeOfShowcaseId("13509"), WeaponType::pole);
  EXPECT_EQ(weaponTypeOfShowcaseId("14402"), WeaponType::catalyst);
  EXPECT_EQ(weaponTypeOfShowcaseId("16001"), std::nullopt);
}

TEST(ShowcaseMapping, ArtifactsSetsMainStatsAndSubStats) {
  struct SetCase {
    std::vector<std::string> ids;
    std::string a, b;
  };
  // The same set rule runs on ids from the icons: 4 + 1 tsuba gives tsuba twice, 2 + 2 + 1 gives
  // both sets, and the unknown 9000x ids yield no named set.
  const std::vector<SetCase> cases{
      {{"15020", "15020", "15020", "15020", "15001"}, "tsuba", "tsuba"},
      {{"15002", "15002", "15001", "15001", "14001"}, "viridescent", "gladiator"},
      {{"15020", "15001", "15002", "14001", "15003"}, "", ""},
      {{"90001", "90002", "90001", "90002", "15020"}, "", ""},
  };
  for (const auto& c : cases) {
    json a = avatar();
    // Appended after the avatar's weapon in the order flower, plume, sands, goblet, circlet.
    for (std::size_t i = 0; i < 5; ++i) a["equipList"].push_back(artifact(fiveSlots()[i], c.ids[i]));
    const ShowcaseImport im = mapShowcaseRecord(a, "10000037", fakeCatalogue());
    EXPECT_EQ(im.artifacts.size(), 5u);
    EXPECT_EQ(im.setA, c.a) << ::testing::PrintToString(c.ids);
    EXPECT_EQ(im.setB, c.b) << ::testing::PrintToString(c.ids);
  }

  json a = avatar();
  a["equipList"] = json::array({
      weapon(15502, 90),
      artifact("EQUIP_DRESS", "15020", "FIGHT_PROP_SOMETHING_NEW",
               json::array({{{"appendPropId", "FIGHT_PROP_CRITICAL"}, {"statValue", 3.9}},
                            {{"appendPropId", "FIGHT_PROP_NEW_TAG"}, {"statValue", 5}},
                            {{"appendPropId", "FIGHT_PROP_ELEMENT_MASTERY"}, {"statValue", 23}},
                            {{"appendPropId", "FIGHT_PROP_HP"}, {"statValue", "12"}},
                            {{"appendPropId", "FIGHT_PROP_ATTACK"}, {"statValue", -4}},
                            {{"appendPropId", "FIGHT_PROP_DEFENSE"}, {"statValue", 9999}},
                            {{"statValue", 1}},
                            "junk"})),
      artifact("EQUIP_BRACER", "15020", "FIGHT_PROP_CRITICAL"),  // not a flower main stat
      artifact("equip_ring", "15020", "FIGHT_PROP_FIRE_ADD_HURT"),
      json{{"flat", {{"equipType", "EQUIP_UNKNOWN"}}}},
      json{{"flat", "junk"}},
      json{{"flat", {{"equipType", "EQUIP_SHOES"}, {"icon", 15}}}},
  });
  const ShowcaseImport im = mapShowcaseRecord(a, "10000037", fakeCatalogue());
  // Of the seven records, the weapon, EQUIP_UNKNOWN and the non-object flat are dropped. The
  // lowercase equip_ring still maps to the goblet. The shoes with a numeric icon stay as the
  // sands, with an empty set key.
  ASSERT_EQ(im.artifacts.size(), 4u);
  // Slot order, whatever the order of the records.
  EXPECT_EQ(im.artifacts[0].slot, ArtifactType::flower);
  EXPECT_EQ(im.artifacts[1].slot, ArtifactType::sands);
  EXPECT_EQ(im.artifacts[2].slot, ArtifactType::goblet);
  EXPECT_EQ(im.artifacts[3].slot, ArtifactType::circlet);
  // A main tag that is not a flower main stat leaves the flower with no main stat.
  EXPECT_EQ(im.artifacts[0].mainAttr, std::nullopt);
  EXPECT_EQ(im.artifacts[1].setKey, "");
  EXPECT_EQ(im.artifacts[2].mainAttr, ArtifactAttr::pyroDmg);
  // An unknown main tag keeps the slot's own main stat.
  EXPECT_EQ(im.artifacts[3].mainAttr, std::nullopt);
  const std::vector<std::pair<ArtifactAttr, double>> subs{
      {ArtifactAttr::crPercent, 3.9}, {ArtifactAttr::em, 23}, {ArtifactAttr::def, 138}};
  EXPECT_EQ(im.artifacts[3].subStats, subs);
  // setKeys lists each artifact's key in slot order; three tsuba pieces give setA tsuba and no
  // second set.
  EXPECT_EQ(im.setKeys, (std::vector<std::string>{"tsuba", "", "tsuba", "tsuba"}));
  EXPECT_EQ(im.setA, "tsuba");
  EXPECT_EQ(im.setB, "");
  // Unknown tags and dropped records do not stop the import.
  EXPECT_TRUE(im.complete());

  // A healing circlet reads as healing at its value.
  json healer = avatar();
  healer["equipList"].push_back(artifact("EQUIP_DRESS", "15020", "FIGHT_PROP_HEAL_ADD"));
  const ShowcaseImport healing = mapShowcaseRecord(healer, "10000054", fakeCatalogue());
  ASSERT_EQ(healing.artifacts.size(), 1u);
  EXPECT_EQ(healing.artifacts[0].mainAttr, ArtifactAttr::healingBonus);
}

// The star rating is the record's; its level goes to the first level of the main-stat
// table at or above it. A value no slot can take refuses the whole record.
TEST(ShowcaseMapping, ArtifactStarRatingAndLevel) {
  struct Case {
    json rank;
    json reliquaryLevel;
    std::optional<int> star;
    std::optional<int> level;
    bool complete;
  };
  // Stars 4 and 5 are kept. reliquary.level minus one is the game level, raised to the table: 18 →
  // 17 → 20, 10 → 9 → 12, 1 → 0 → 1, 3 → 2 → 4. Star ratings 3, 6 and 0 refuse the record, as do
  // levels 22 and 0 and the smallest 64-bit value. String values are ignored instead.
  const std::vector<Case> cases{
      {5, 21, 5, 20, true},
      {4, 17, 4, 16, true},
      {5, 13, 5, 12, true},
      {5, 18, 5, 20, true},  // 17 is between the table's 16 and 20
      {4, 10, 4, 12, true},
      {5, 1, 5, 1, true},  // a new artifact, level 0
      {5, 2, 5, 1, true},
      {5, 3, 5, 4, true},
      {nullptr, nullptr, std::nullopt, std::nullopt, true},
      {4, nullptr, 4, std::nullopt, true},
      {nullptr, 9, std::nullopt, 8, true},
      {"5", "21", std::nullopt, std::nullopt, true},  // ill typed: the slot keeps its own
      {3, 21, std::nullopt, std::nullopt, false},
      {6, 21, std::nullopt, std::nullopt, false},
      {0, 21, std::nullopt, std::nullopt, false},
      {5, 22, std::nullopt, std::nullopt, false},
      {5, 0, std::nullopt, std::nullopt, false},
      {5, -9223372036854775807LL - 1, std::nullopt, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const std::string name = c.rank.dump() + " / " + c.reliquaryLevel.dump();
    json a = avatar();
    a["equipList"].push_back(artifact("EQUIP_BRACER", "15020", "FIGHT_PROP_HP"));
    a["equipList"].push_back(
        ranked(artifact("EQUIP_NECKLACE", "15020", "FIGHT_PROP_ATTACK"), c.rank, c.reliquaryLevel));
    const ShowcaseImport im = mapShowcaseRecord(a, "10000037", fakeCatalogue());
    EXPECT_EQ(im.complete(), c.complete) << name;
    if (!c.complete) {
      EXPECT_EQ(im.fault, ShowcaseFault::artifactRank) << name;
      // The reason names the plume, which is the slot of the NECKLACE record.
      EXPECT_NE(im.stopReason.find("plume"), std::string::npos) << im.stopReason;
      continue;
    }
    ASSERT_EQ(im.artifacts.size(), 2u) << name;
    // The flower record carries no rank, so its star stays empty.
    EXPECT_EQ(im.artifacts[0].star, std::nullopt) << name;
    EXPECT_EQ(im.artifacts[1].star, c.star) << name;
    EXPECT_EQ(im.artifacts[1].level, c.level) << name;
  }

  // An earlier fault stays the one reported.
  json both = avatar();
  // A ring ranked 2 would fault, but the list has no weapon, and that noWeapon fault, found first,
  // is the one kept.
  both["equipList"] = json::array({ranked(artifact("EQUIP_RING", "15020"), 2, 21)});
  EXPECT_EQ(mapShowcaseRecord(both, "10000037", fakeCatalogue()).fault, ShowcaseFault::noWeapon);
}

TEST(ShowcaseAnswer, AvatarIdsAndRecords) {
  const json answer = json::parse(
      R"({"avatarInfoList":[{"avatarId":10000037},{"x":1},{"avatarId":"10000002"},{"avatarId":10000005}]})");
  // Numeric avatar ids become their digits. Entries without an avatarId, or with one given as a
  // string, become diy.
  EXPECT_EQ(showcaseAvatarIds(answer), (std::vector<std::string>{"10000037", "diy", "diy", "10000005"}));
  // A missing or non-array avatarInfoList gives no ids.
  EXPECT_TRUE(showcaseAvatarIds(json::parse(R"({"playerInfo":{}})")).empty());
  EXPECT_TRUE(showcaseAvatarIds(json::parse(R"({"avatarInfoList":"private"})")).empty());
  EXPECT_EQ(showcaseAvatar(answer, 0)["avatarId"], 10000037);
  // An index past the list, or an answer that is not an object, gives an empty json.
  EXPECT_TRUE(showcaseAvatar(answer, 9).empty());
  EXPECT_TRUE(showcaseAvatar(json(3), 0).empty());
}

class ShowcaseApplyTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Resetting the state and values before and after each test starts every test from the same
    // defaults. The engine is replaced by a counter of its runs.
    GlobalState::instance().reset();
    resetValues();
    GlobalState::instance().setEngine([this] { ++engineRuns; });
  }
  void TearDown() override {
    GlobalState::instance().reset();
    resetValues();
  }
  int engineRuns = 0;
};

TEST_F(ShowcaseApplyTest, CompleteImportWritesTheWholeBuild) {
  auto& gs = GlobalState::instance();
  // Set before the import to show that a slot without a record is reset.
  gs.setArtifactAttrOn(ArtifactType::plume, ArtifactAttr::em, true);
  gs.setArtifactAttrValue(ArtifactType::plume, ArtifactAttr::em, 40);

  json a = avatar();
  // Three entries make C3, which for this constype raises the burst from 7 to 10.
  a["talentIdList"] = {1, 2, 3};
  a["equipList"].push_back(artifact("EQUIP_BRACER", "15020", "FIGHT_PROP_HP",
                                    json::array({{{"appendPropId", "FIGHT_PROP_CRITICAL"}, {"statValue", 3.9}}})));
  for (int i = 0; i < 3; ++i) a["equipList"].push_back(artifact(fiveSlots()[2 + i], "15020"));
  // An affix of 4 gives refinement 5, even though its key differs from the weapon's id.
  a["equipList"][0]["weapon"]["affixMap"] = {{"11501", 4}};

  bool hookRan = false;
  ActionHooks hooks;
  // The hook runs once the current character is set and before the level is written.
  hooks.loadCharacterDetail = [&](const std::string& id) {
    hookRan = true;
    EXPECT_EQ(id, "10000037");
    EXPECT_EQ(gs.currentCharacter(), "10000037");
    EXPECT_EQ(gs.level(), 80);  // not yet written
  };
  applyShowcaseImport(mapShowcaseRecord(a, "10000037", fakeCatalogue()), hooks);
  EXPECT_TRUE(hookRan);
  EXPECT_EQ(vals().currentcharacter, "10000037");
  EXPECT_EQ(gs.level(), 80);
  EXPECT_EQ(gs.cons(), 3);
  EXPECT_EQ(gs.natkLv(), 9);
  EXPECT_EQ(gs.eskillLv(), 8);
  EXPECT_EQ(gs.eburstLv(), 10);
  EXPECT_EQ(gs.weaponSelect(), "15502");
  EXPECT_EQ(gs.weaponLv(), 90);
  EXPECT_EQ(gs.weaponRef(), 5);
  EXPECT_TRUE(gs.getArtifactAttribute(ArtifactType::flower).isAttrOn(ArtifactAttr::crPercent));
  EXPECT_DOUBLE_EQ(gs.getArtifactAttribute(ArtifactType::flower).getAttrValue(ArtifactAttr::crPercent), 3.9);
  // The plume has no record: reset, no sub-stats.
  EXPECT_FALSE(gs.getArtifactAttribute(ArtifactType::plume).isAttrOn(ArtifactAttr::em));
  EXPECT_EQ(gs.getArtifactAttribute(ArtifactType::plume).attrOnCount(), 0);
  EXPECT_EQ(gs.artifactSetA(), "tsuba");
  EXPECT_EQ(gs.artifactSetB(), "tsuba");
  // The whole import triggers exactly one engine run.
  EXPECT_EQ(engineRuns, 1);
}

// Each imported slot takes the artifact's star rating and level, then its main stat from
// the table; a slot whose record lacks them keeps its own.
TEST_F(ShowcaseApplyTest, ImportTakesEachArtifactsStarRatingAndLevel) {
  auto& gs = GlobalState::instance();
  gs.setArtifactStar(ArtifactType::flower, 4);
  gs.setArtifactLevel(ArtifactType::flower, 16);
  gs.setArtifactStar(ArtifactType::sands, 4);
  gs.setArtifactLevel(ArtifactType::sands, 8);
  gs.setArtifactStar(ArtifactType::goblet, 5);
  gs.setArtifactLevel(ArtifactType::goblet, 20);
  // Non-default stars and levels are set so the import must overwrite them. This check confirms
  // the table before import: 4 stars at level 16 give 3571 HP.
  ASSERT_DOUBLE_EQ(gs.getArtifactAttribute(ArtifactType::flower).getMainAttrValue(ArtifactAttr::hp), 3571);

  json a = avatar();
  // Rank 5 with reliquary level 21 gives 5 stars at level 20, and rank 4 with level 13 gives 4
  // stars at level 12. The ring has no rank, so the goblet keeps 5 stars at level 20.
  a["equipList"].push_back(ranked(artifact("EQUIP_BRACER", "15020", "FIGHT_PROP_HP"), 5, 21));
  a["equipList"].push_back(ranked(artifact("EQUIP_SHOES", "15020", "FIGHT_PROP_ATTACK_PERCENT"), 4, 13));
  a["equipList"].push_back(artifact("EQUIP_RING", "15020", "FIGHT_PROP_ICE_ADD_HURT"));
  ASSERT_TRUE(applyShowcaseImport(mapShowcaseRecord(a, "10000037", fakeCatalogue())));

  struct Expect {
    ArtifactType slot;
    int star;
    int level;
    ArtifactAttr main;
    double mainValue;
  };
  // Each main value follows from the slot's star rating, level and main stat.
  for (const Expect& e : {Expect{ArtifactType::flower, 5, 20, ArtifactAttr::hp, 4780},
                          Expect{ArtifactType::sands, 4, 12, ArtifactAttr::atkPercent, 27.7},
                          Expect{ArtifactType::goblet, 5, 20, ArtifactAttr::cryoDmg, 46.6}}) {
    const ArtifactAttribute& slot = gs.getArtifactAttribute(e.slot);
    EXPECT_EQ(slot.star, e.star) << name(e.slot);
    EXPECT_EQ(slot.level, e.level) << name(e.slot);
    EXPECT_EQ(slot.mainAttr, e.main) << name(e.slot);
    EXPECT_DOUBLE_EQ(slot.getMainAttrValue(e.main), e.mainValue) << name(e.slot);
  }
}

TEST_F(ShowcaseApplyTest, IncompleteImportChangesNothing) {
  auto& gs = GlobalState::instance();
  gs.setArtifactAttrOn(ArtifactType::plume, ArtifactAttr::em, true);
  const std::string character = gs.currentCharacter();
  const std::string currentcharacter = vals().currentcharacter;

  // Each record fails at a different step. fewTalents also carries level 71 and weapon 11501 at
  // level 20, which would show up if anything were written.
  json fewTalents = avatar();
  fewTalents["propMap"]["4001"]["val"] = "71";
  fewTalents["talentIdList"] = {1};
  fewTalents["skillLevelMap"] = {{"1", 2}};
  fewTalents["equipList"] = json::array({weapon(11501, 20)});
  json noLevel = avatar();
  noLevel["propMap"].erase("4001");
  json noWeapon = avatar();
  noWeapon["talentIdList"] = {1, 2};
  noWeapon["equipList"] = json::array({artifact("EQUIP_BRACER", "15020", "FIGHT_PROP_HP")});
  json threeStar = avatar();
  threeStar["talentIdList"] = {1, 2};
  threeStar["equipList"].push_back(ranked(artifact("EQUIP_BRACER", "15020", "FIGHT_PROP_HP"), 4, 9));
  threeStar["equipList"].push_back(ranked(artifact("EQUIP_DRESS", "15020", "FIGHT_PROP_CRITICAL"), 3, 13));

  struct Case {
    json record;
    ShowcaseFault fault;
  };
  for (const Case& c : {Case{fewTalents, ShowcaseFault::fewTalents}, Case{noLevel, ShowcaseFault::noLevel},
                        Case{noWeapon, ShowcaseFault::noWeapon}, Case{threeStar, ShowcaseFault::artifactRank}}) {
    const ShowcaseImport im = mapShowcaseRecord(c.record, "10000049", fakeCatalogue());
    EXPECT_EQ(im.fault, c.fault);
    bool hookRan = false;
    ActionHooks hooks;
    hooks.loadCharacterDetail = [&](const std::string&) { hookRan = true; };
    hooks.switchTheme = [&](int) { hookRan = true; };
    // The call returns false and runs no hook and no engine. Every value checked below keeps the
    // default it had after reset.
    EXPECT_FALSE(applyShowcaseImport(im, hooks));
    EXPECT_FALSE(hookRan);
    EXPECT_EQ(gs.currentCharacter(), character);
    EXPECT_EQ(vals().currentcharacter, currentcharacter);
    EXPECT_EQ(gs.level(), 80);
    EXPECT_EQ(gs.cons(), 0);
    EXPECT_EQ(gs.natkLv(), 8);
    EXPECT_EQ(gs.weaponSelect(), "15502");
    EXPECT_EQ(gs.weaponLv(), 80);
    EXPECT_TRUE(gs.getArtifactAttribute(ArtifactType::plume).isAttrOn(ArtifactAttr::em));
    EXPECT_EQ(gs.artifactSetA(), "blizzard");
    EXPECT_EQ(gs.getArtifactStar(ArtifactType::flower), 5);
    EXPECT_EQ(gs.getArtifactLevel(ArtifactType::flower), 20);
    EXPECT_EQ(engineRuns, 0);
  }
}

TEST(ShowcaseCatalogueTest, ManagersAnswerWeaponsAndFallbackTypes) {
  // The managers load from the two-character test catalogue rather than the shipped assets.
  setAssetReader(test::twoCharacterCatalogue());
  CharacterManager::init();
  WeaponManager::init();

  const ShowcaseCatalogue c = ShowcaseCatalogue::fromManagers();
  // hasWeapon answers from the loaded weapon manager: 13509 is present, while 11501 and diy are
  // not.
  EXPECT_TRUE(c.hasWeapon("13509"));
  EXPECT_FALSE(c.hasWeapon("11501"));
  EXPECT_FALSE(c.hasWeapon("diy"));
  EXPECT_EQ(c.fallbackWeapon("10000052"), "pole");
  EXPECT_EQ(c.fallbackWeapon("10000049"), "bow");  // only in the character table
  // fallbackWeapon gives the name of the character's weapon type; diy gives sword.
  EXPECT_EQ(c.fallbackWeapon("diy"), "sword");

  json a = avatar();
  a["equipList"] = json::array({weapon(11501, 90)});
  // 11501 is unknown here, so the character's pole is used, while the known 13509 keeps its own
  // id.
  EXPECT_EQ(mapShowcaseRecord(a, "10000052", c).weapon.id, "pole");
  a["equipList"] = json::array({weapon(13509, 90)});
  EXPECT_EQ(mapShowcaseRecord(a, "10000052", c).weapon.id, "13509");

  // The managers and the reader are reset, so later tests do not see this catalogue.
  CharacterManager::reset();
  WeaponManager::reset();
  setAssetReader(nullptr);
}

}  // namespace
}  // namespace talmora
