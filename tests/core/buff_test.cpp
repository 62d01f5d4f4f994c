/*
 * Tests the buff catalogue: the word-to-enum mappings for source and display, Buff identity, and
 * BuffPool, a static registry filled by initFromText or init from a JSON object whose data array
 * lists entries. Because the pool and the logger sink are shared process-wide, the fixture clears
 * the pool and captures log lines before each test. After each test it resets the sink, the asset
 * reader and the pool. The entry and chip helpers let each test state only the fields it varies.
 */
#include "calc/buff.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "catalogue/asset_reader.h"
#include "catalogue/logging.h"

namespace talmora {
namespace {

using json = nlohmann::ordered_json;

// Builds one list entry with every field the pool reads; tests then erase or retype single fields
// to make it malformed.
json entry(const std::string& id, const std::string& belongTo, const std::string& source, const std::string& display,
           json params, json order) {
  return json{{"id", id},           {"belongTo", belongTo},    {"source", source},
              {"display", display}, {"displayParams", params}, {"order", order}};
}

json chip(const std::string& id, const std::string& belongTo, json order) {
  // A self-constellation chip carrying the one message param staticFilterChip requires, so it
  // registers as valid.
  return entry(id, belongTo, "selfConstellation", "staticFilterChip", json{{"message", "msg " + id}}, order);
}

std::vector<std::string> ids(const std::vector<Buff>& buffs) {
  std::vector<std::string> out;
  for (const auto& b : buffs) out.push_back(b.id);
  return out;
}

class BuffPoolTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The pool is static, so a previous test's entries would otherwise raise duplicate-id errors
    // here.
    BuffPool::clearForTests();
    logging::logger().setSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    // Clears the sink first, so the lambda capturing this is not called once the fixture is gone.
    logging::logger().setSink({});
    setAssetReader(nullptr);
    BuffPool::clearForTests();
  }
  // Wraps the array under data, the shape the pool text must have.
  void load(const json& data) { BuffPool::initFromText(json{{"data", data}}.dump()); }
  std::vector<std::string> lines;
};

TEST(BuffEnums, WordsAndTextForms) {
  struct Case {
    std::string word;
    BuffSource source;
  };
  // Words match case-sensitively: Weapon and the empty string both fall back to custom.
  for (const Case& c : std::vector<Case>{{"weapon", BuffSource::weapon},
                                         {"Weapon", BuffSource::custom},
                                         {"artifact", BuffSource::artifact},
                                         {"selfTalent", BuffSource::selfTalent},
                                         {"selfConstellation", BuffSource::selfConstellation},
                                         {"otherCharacter", BuffSource::otherCharacter},
                                         {"custom", BuffSource::custom},
                                         {"", BuffSource::custom}}) {
    EXPECT_EQ(buffSourceFromName(c.word), c.source) << c.word;
  }
  EXPECT_EQ(buffDisplayFromName("staticFilterChip"), BuffDisplay::staticFilterChip);
  // An unknown display word gives none rather than throwing.
  EXPECT_EQ(buffDisplayFromName("chip"), BuffDisplay::none);
  EXPECT_EQ(toString(BuffSource::selfConstellation), "BuffSource.selfConstellation");
  EXPECT_EQ(toString(BuffDisplay::staticFilterChip), "BuffDisplay.staticFilterChip");
  EXPECT_TRUE(requiredParams(BuffDisplay::none).empty());
  ASSERT_EQ(requiredParams(BuffDisplay::staticFilterChip).size(), 1u);
  EXPECT_EQ(requiredParams(BuffDisplay::staticFilterChip)[0], "message");
}

TEST(BuffIdentity, EqualityAndHashGoByIdOnly) {
  Buff pooled("40001");
  pooled.belongTo = "10000037";
  pooled.source = BuffSource::selfConstellation;
  pooled.display = BuffDisplay::staticFilterChip;
  pooled.displayParams = json{{"message", "x"}};
  pooled.order = 7;
  // A Buff built from an id alone keeps default fields, yet equals and hashes like the pooled one,
  // so set lookups by id work.
  const Buff bare("40001");
  EXPECT_EQ(bare, pooled);
  EXPECT_NE(Buff("40002"), pooled);
  EXPECT_EQ(BuffHash{}(bare), BuffHash{}(pooled));
  // The hash is std::hash of the id plus 629.
  EXPECT_EQ(BuffHash{}(bare), std::hash<std::string>{}("40001") + 629);
  std::unordered_set<Buff, BuffHash> set{pooled};
  EXPECT_TRUE(set.contains(bare));
  EXPECT_EQ(bare.belongTo, "");
  EXPECT_EQ(bare.source, BuffSource::custom);
  EXPECT_EQ(bare.display, BuffDisplay::none);
  EXPECT_TRUE(bare.displayParams.is_object() && bare.displayParams.empty());
  EXPECT_EQ(bare.order, 0);
  // toString lists id, belongTo, source, display, required params, params and order,
  // comma-separated.
  EXPECT_EQ(pooled.toString(), "40001, 10000037, selfConstellation, staticFilterChip, [message], {message: x}, 7");
}

TEST_F(BuffPoolTest, RegistersValidEntriesAndDropsInvalidOrRepeatedOnes) {
  // Entry 2 is rejected because staticFilterChip needs message but gets an empty object. The
  // second 1 is a repeat, and the first copy stays. Entry 4 is accepted with its unknown words
  // mapped to custom and none.
  load(json::array({
      entry("1", "10000037", "weapon", "none", json::object(), 0),
      entry("2", "10000037", "selfConstellation", "staticFilterChip", json::object(), 0),
      entry("3", "10000037", "selfConstellation", "none", json::object(), 0),
      chip("1", "10000002", 0),
      entry("4", "10000037", "Weapon", "Chip", json::object(), 0),
  }));
  EXPECT_EQ(ids(BuffPool::buffs()), (std::vector<std::string>{"1", "3", "4"}));
  EXPECT_EQ(BuffPool::buffs()[0].source, BuffSource::weapon);
  EXPECT_EQ(BuffPool::buffs()[0].belongTo, "10000037");  // the first "1" stays
  EXPECT_EQ(BuffPool::buffs()[2].source, BuffSource::custom);
  EXPECT_EQ(BuffPool::buffs()[2].display, BuffDisplay::none);
  ASSERT_EQ(lines.size(), 2u);  // debug lines are not printed
  EXPECT_NE(lines[0].find("[ERROR]\tinvalid buff: 2, 10000037, selfConstellation, "
                          "staticFilterChip, [message], {}, 0"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("[ERROR]\talready registered buff: 1, 10000002"), std::string::npos) << lines[1];
}

TEST_F(BuffPoolTest, SelfConstellationBuffsSortedByOrderThenFileOrder) {
  // Entry c is left out of queries for being selfTalent, and d belongs to another character.
  load(json::array({
      chip("a", "10000037", 2),
      chip("b", "10000037", 1),
      entry("c", "10000037", "selfTalent", "staticFilterChip", json{{"message", "m"}}, 0),
      chip("d", "10000002", 0),
      chip("e", "10000037", 2),
      chip("f", "10000037", -1),
      chip("g", "10000037", 1),
  }));
  struct Case {
    std::string character;
    std::vector<std::string> expected;
  };
  // For 10000037 the entries come out by ascending order, -1 first, and equal orders keep file
  // order: b before g, a before e.
  for (const Case& c : std::vector<Case>{
           {"10000037", {"f", "b", "g", "a", "e"}},
           {"10000002", {"d"}},
           {"10000052", {}},
           {"1000003", {}},  // exact match only
       }) {
    EXPECT_EQ(ids(BuffPool::getSelfConstellationBuff(c.character)), c.expected) << c.character;
  }
  EXPECT_EQ(BuffPool::buffs().size(), 7u);  // the query leaves the pool alone
}

TEST_F(BuffPoolTest, MalformedListsFailAndKeepWhatCameBefore) {
  struct Case {
    std::string name;
    std::string text;
    std::vector<std::string> kept;
  };
  const json good = chip("ok", "10000037", 1);
  // Puts a valid entry before each bad one, so a failing load shows whether entries registered
  // before the fault stay.
  auto with = [&](json bad) { return json{{"data", json::array({good, bad})}}.dump(); };
  json noOrder = chip("x", "10000037", 1);
  noOrder.erase("order");
  json fracOrder = chip("x", "10000037", 1);
  fracOrder["order"] = 1.5;
  json numId = chip("x", "10000037", 1);
  numId["id"] = 5;
  json paramsArray = chip("x", "10000037", 1);
  paramsArray["displayParams"] = json::array();
  // Top-level faults such as bad JSON, no data or data not an array leave the pool empty. A
  // malformed entry throws after ok is already registered.
  for (const Case& c : std::vector<Case>{
           {"not json", "{", {}},
           {"array", "[]", {}},
           {"no data", R"({"other": []})", {}},
           {"data not array", R"({"data": {}})", {}},
           {"missing order", with(noOrder), {"ok"}},
           {"fractional order", with(fracOrder), {"ok"}},
           {"numeric id", with(numId), {"ok"}},
           {"params not object", with(paramsArray), {"ok"}},
           {"entry not object", with(json("x")), {"ok"}},
       }) {
    // Cleared per case, since the previous case may have left ok registered.
    BuffPool::clearForTests();
    EXPECT_ANY_THROW(BuffPool::initFromText(c.text)) << c.name;
    EXPECT_EQ(ids(BuffPool::buffs()), c.kept) << c.name;
  }
}

TEST_F(BuffPoolTest, InitReadsTheBuffListAsset) {
  auto reader = std::make_shared<MemoryAssetReader>();
  // The extra key beside data is ignored by init.
  reader->set("assets/bufflist.json", json{{"data", json::array({chip("40001", "10000037", 0)})}, {"extra", 1}}.dump());
  setAssetReader(reader);
  BuffPool::init();
  EXPECT_TRUE(BuffPool::contains("40001"));
  // A second run finds every id registered and logs one error per entry.
  lines.clear();
  BuffPool::init();
  EXPECT_EQ(BuffPool::buffs().size(), 1u);
  EXPECT_EQ(lines.size(), 1u);

  // Once the asset is gone, init throws AssetError.
  reader->remove("assets/bufflist.json");
  EXPECT_THROW(BuffPool::init(), AssetError);
}

}  // namespace
}  // namespace talmora
