/*
 * Exercises the catalogue records' fromJson and toJson. The tests cover how lenient each field is
 * about the JSON type it receives, which inputs throw JsonTypeError and which are dropped with a
 * debug message. They also cover the key order and number form written back. The fixture routes
 * JsonConvert's debug printer into a vector, so each case can count the messages a parse produced.
 */
#include "catalogue/entities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talmora {
namespace {

class EntitiesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The printer is a static hook holding this fixture's pointer, so TearDown must clear it
    // before the fixture is destroyed.
    JsonConvert::setDebugPrinter([this](const std::string& m) { messages.push_back(m); });
  }
  void TearDown() override { JsonConvert::setDebugPrinter({}); }
  std::vector<std::string> messages;
};

TEST_F(EntitiesTest, LevelRowScalars) {
  struct Case {
    const char* json;
    std::string level;
    double baseHp;
    std::size_t messages;
  };
  // level keeps the text of whatever it was given, so 20.0 stays "20.0". base_hp accepts a number
  // or a numeric string and falls back to 0 with one message for other text. A null level reads as
  // empty without a message.
  const Case cases[] = {
      {R"({"level":20,"base_hp":1000})", "20", 1000.0, 0},
      {R"({"level":20.0,"base_hp":"912.5"})", "20.0", 912.5, 0},
      {R"({"level":"80+","base_hp":"lots"})", "80+", 0.0, 1},
      {R"({"level":null})", "", 0.0, 0},
  };
  for (const Case& c : cases) {
    messages.clear();
    const auto row = CharacterLeveldata::fromJson(Json::parse(c.json));
    EXPECT_EQ(row.level, c.level) << c.json;
    EXPECT_EQ(row.baseHp, c.baseHp) << c.json;
    EXPECT_EQ(messages.size(), c.messages) << c.json;
  }
}

TEST_F(EntitiesTest, NonFiniteFiguresAreRefused) {
  // Strings that parse to NaN, infinity or a value beyond double range throw instead of becoming a
  // stored figure.
  for (const char* json : {R"({"level":"1","base_hp":"NaN"})", R"({"level":"1","base_hp":"Infinity"})",
                           R"({"level":"1","base_hp":"-Infinity"})", R"({"level":"1","base_hp":"1e999"})"}) {
    EXPECT_THROW(CharacterLeveldata::fromJson(Json::parse(json)), JsonTypeError) << json;
  }
  // The same check applies to each element of a params list, while a finite numeric string there
  // is accepted.
  EXPECT_THROW(CharacterTalentdataLevelmultiplier::fromJson(Json::parse(R"({"params":[1.0,"NaN"]})")), JsonTypeError);
  EXPECT_NO_THROW(CharacterTalentdataLevelmultiplier::fromJson(Json::parse(R"({"params":[1.0,"2.5"]})")));
}

TEST_F(EntitiesTest, RarityLeniency) {
  struct Case {
    Json value;
    std::int64_t expected;
  };
  // Rarity takes text or a number and truncates toward zero, so "4.7" gives 4; a boolean reads as
  // 0, and none of these cases logs a message.
  const Case cases[] = {{"5", 5}, {4.0, 4}, {"4.7", 4}, {true, 0}};
  for (const Case& c : cases) {
    Json j = {{"id", "x"}, {"rarity", c.value}};
    EXPECT_EQ(WeaponEntity::fromJson(j).rarity, c.expected) << c.value.dump();
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(EntitiesTest, NumericIdBecomesText) {
  // A numeric id is stored as its decimal text; getName matches the language key only in lower
  // case, and an unknown or empty key gives an empty name.
  const auto e = CharacterEntity::fromJson(Json::parse(R"({"id":10000037,"ENname":"G"})"));
  EXPECT_EQ(e.id, "10000037");
  EXPECT_EQ(e.getName("en"), "G");
  EXPECT_EQ(e.getName("EN"), "");
  EXPECT_EQ(e.getName(""), "");
}

TEST_F(EntitiesTest, SuitKeysMapToSlots) {
  // Slot words match regardless of case, with or without the EQUIP_ prefix; the EQUIP_HEAD entry
  // does not appear, so three slots remain, in input order.
  const auto suit = ArtifactSuit::fromJson(Json::parse(
      R"({"EQUIP_BRACER":{"ENname":"a"},"equip_necklace":{"ENname":"b"},"EQUIP_HEAD":{},"Shoes":{"ENname":"c"}})"));
  ASSERT_EQ(suit.suitProp.size(), 3u);
  EXPECT_EQ(suit.suitProp.entries()[0].first, ArtifactType::flower);
  EXPECT_EQ(suit.suitProp.entries()[1].first, ArtifactType::plume);
  EXPECT_EQ(suit.suitProp.entries()[2].first, ArtifactType::sands);
  EXPECT_EQ(suit.suitProp.at(ArtifactType::sands).eNname, "c");
  // Writing back uses lower-case slot words without the prefix, in the stored order.
  const Json back = suit.toJson();
  std::vector<std::string> keys;
  for (const auto& [k, v] : back.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"bracer", "necklace", "shoes"}));
}

TEST_F(EntitiesTest, MapRecordsKeepOrderAndSkipBadValues) {
  // Entries keep the input order rather than being sorted, and a value that is not an object is
  // skipped with one message.
  const auto skill = ArtifactSkill::fromJson(
      Json::parse(R"({"4":{"DescriptionEN":"four"},"2":{"DescriptionEN":"two"},"x":"not an object"})"));
  ASSERT_EQ(skill.setSkill.size(), 2u);
  EXPECT_EQ(skill.setSkill.entries()[0].first, "4");
  EXPECT_EQ(skill.setSkill.entries()[1].first, "2");
  EXPECT_EQ(messages.size(), 1u);

  // A repeated key replaces the value and keeps the first position.
  const auto up = WeaponRefinementUpgrade::fromJson(Json::parse(R"({"0":"a","1":"b","0":"c"})"));
  ASSERT_EQ(up.refinement.size(), 2u);
  EXPECT_EQ(up.refinement.entries()[0].first, "0");
  EXPECT_EQ(up.toString(), R"({"0":"c","1":"b"})");
}

TEST_F(EntitiesTest, RefinementRequiredField) {
  // An empty object still sets the field, with an empty description.
  const auto empty = WeaponEntity::fromJson(Json::parse(R"({"id":"1","refinement":{}})"));
  EXPECT_TRUE(empty.refinement.get().desc.empty());

  const auto missing = WeaponEntity::fromJson(Json::parse(R"({"id":"1"})"));
  // An absent field stays unset; reading it throws NotInitializedError carrying the field name,
  // and so does writing the whole record.
  EXPECT_FALSE(missing.refinement.isSet());
  try {
    (void)missing.refinement.get();
    FAIL() << "reading an unset field must throw";
  } catch (const NotInitializedError& e) {
    EXPECT_EQ(e.field(), "refinement");
    EXPECT_NE(std::string(e.what()).find("refinement"), std::string::npos);
  }
  EXPECT_THROW(missing.toJson(), NotInitializedError);

  // A nested record that is not an object stays unset, with one message.
  const auto bad = WeaponEntity::fromJson(Json::parse(R"({"id":"1","refinement":"none"})"));
  EXPECT_FALSE(bad.refinement.isSet());
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(EntitiesTest, ListFields) {
  // null reads as an empty list, but an object in place of a list, a null element or a non-integer
  // element throws.
  const auto nullList = CharacterEntity::fromJson(Json::parse(R"({"leveldata":null})"));
  EXPECT_TRUE(nullList.leveldata.empty());
  EXPECT_THROW(CharacterEntity::fromJson(Json::parse(R"({"leveldata":{}})")), JsonTypeError);
  EXPECT_THROW(CharacterEntity::fromJson(Json::parse(R"({"leveldata":[null]})")), JsonTypeError);
  EXPECT_THROW(CharacterEntity::fromJson(Json::parse(R"({"birthday":[1,"x"]})")), JsonTypeError);

  const auto lm = CharacterTalentdataLevelmultiplier::fromJson(
      Json::parse(R"({"params":["1.5",2],"DescriptionEN":["a"],"DescriptionCN":[],"DescriptionJP":[]})"));
  // List elements accept numeric strings as well as numbers.
  EXPECT_EQ(lm.params.get(), (std::vector<double>{1.5, 2.0}));

  // A malformed list inside a list element fails that element, and so the
  // enclosing list.
  EXPECT_THROW(CharacterEntity::fromJson(Json::parse(R"({"talentdata":[{"levelmultiplier":{}}]})")), JsonTypeError);
}

TEST_F(EntitiesTest, WrapperKeysAreIgnored) {
  // Keys outside the record's fields are ignored without a message.
  const auto e = CharacterEntity::fromJson(
      Json::parse(R"({"id":"10000037","spoiler":false,"supported":true,"order":3,"element":"ice","birthday":[12,2]})"));
  EXPECT_EQ(e.id, "10000037");
  EXPECT_EQ(e.element, "ice");
  EXPECT_EQ(e.birthday.get(), (std::vector<std::int64_t>{12, 2}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(EntitiesTest, WriteBackShape) {
  // toJson writes every field in a fixed order whatever the input order, drops unknown keys such
  // as extra, and writes figures as floats, so 1000 comes back as 1000.0.
  const auto e = CharacterEntity::fromJson(
      Json::parse(R"({"extra":1,"id":"7","birthday":[1,1],"leveldata":[{"level":"1","base_hp":1000}]})"));
  const Json j = e.toJson();
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "ENname", "CNname", "JAname", "imageurl", "imagelargeurl", "element",
                                            "weapon", "rarity", "birthday", "release", "leveldata", "talentdata",
                                            "constellation"}));
  EXPECT_TRUE(j["leveldata"][0]["base_hp"].is_number_float());
  EXPECT_EQ(j["leveldata"][0].dump().substr(0, 33), R"({"level":"1","base_hp":1000.0,"ba)");

  // Without birthday, writing fails and names the field.
  const auto noBirthday = CharacterEntity::fromJson(Json::parse(R"({"id":"7"})"));
  try {
    (void)noBirthday.toJson();
    FAIL();
  } catch (const NotInitializedError& err) {
    EXPECT_EQ(err.field(), "birthday");
  }
}

TEST_F(EntitiesTest, RoundTripOfFullRecords) {
  // A record already in written form survives fromJson then toJson unchanged; this is checked for
  // a weapon and for an artifact set.
  const Json weapon = Json::parse(R"({
    "id":"15502","ENname":"Bow","CNname":"c","JAname":"j","imageurl":"i","type":"bow","rarity":5,
    "leveldata":[{"level":"90","base_attack":608.07,"critical":0.0,"charge_efficiency":0.0,"element_mastery":0.0,
      "heal_add":0.0,"critical_hurt":0.0,"defense_percent":0.0,"attack_percent":0.496,"physical_add_hurt":0.0,
      "rock_add_hurt":0.0,"fire_add_hurt":0.0,"wind_add_hurt":0.0,"grass_add_hurt":0.0,"water_add_hurt":0.0,
      "ice_add_hurt":0.0,"elec_add_hurt":0.0,"hp_percent":0.0}],
    "refinement":{"en":{"id":"1","name":"P","upgrade":{"0":"r1","1":"r2"}}}})");
  EXPECT_EQ(WeaponEntity::fromJson(weapon).toJson(), weapon);

  const Json set = Json::parse(R"({"id":"blizzard","ENname":"B","CNname":"","JAname":"","imageurl":"",
    "level":[4,5],"skill":{"2":{"DescriptionEN":"a","DescriptionCN":"","DescriptionJP":""}},
    "suit":{"bracer":{"ENname":"f","CNname":"","JAname":"","DescriptionEN":"","DescriptionCN":"",
      "DescriptionJP":"","imageurl":"","maxLevel":20}}})");
  EXPECT_EQ(ArtifactEntity::fromJson(set).toJson(), set);
}

TEST_F(EntitiesTest, NotAnObject) {
  // A top-level value that is not an object throws for both record kinds tested.
  EXPECT_THROW(CharacterEntity::fromJson(Json::array()), JsonTypeError);
  EXPECT_THROW(ArtifactSuit::fromJson(Json("x")), JsonTypeError);
}

}  // namespace
}  // namespace talmora
