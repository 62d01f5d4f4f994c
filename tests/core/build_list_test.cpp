/*
 * Tests the reading side of the build lists: the query path for the shared and verified lists,
 * reading list items and saved records into DBuild and SBuild values, and checking server answers
 * for status, JSON and shape. It also covers how builds become cards. record, item and answer
 * build the three layers of JSON the server sends: a build record dumped to text inside an item's
 * attributes, and items inside a page answer with a page count. Faults are expected as
 * BuildListError for single items and as ContentListError, carrying a ListFault, for whole
 * answers.
 */
#include "record/build_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/character_info.h"
#include "colour/colour.h"
#include "record/build_card.h"
#include "record/content_list.h"

namespace talmora {
namespace {

using json = nlohmann::ordered_json;

// A minimal build record with the keys the list readers take from it, defaulting to 10000037 and
// 15502.
json record(const std::string& character = "10000037", const std::string& weapon = "15502",
            const std::string& setA = "blizzard", const std::string& setB = "troupe") {
  return json{{"character", character},  {"Constellation", 2},      {"weapon", weapon}, {"weaponref", 1},
              {"artifactAselect", setA}, {"artifactBselect", setB}, {"level", 90}};
}

// A list item whose attributes default to ones holding the default record as text; any JSON may be
// passed as id, so bad ids can be tested.
json item(json id = 57, json attributes = nullptr) {
  if (attributes.is_null())
    attributes = json{{"character", "10000037"},
                      {"buildinfo", record().dump()},
                      {"official", false},
                      {"CNtitle", "title"},
                      {"CNinfo", "note"}};
  return json{{"id", std::move(id)}, {"attributes", std::move(attributes)}};
}

// Wraps items in a page answer; pageCount is JSON so that wrong types can be sent.
std::string answer(json data, json pageCount = 1) {
  return json{{"data", std::move(data)}, {"meta", {{"pagination", {{"pageCount", std::move(pageCount)}}}}}}.dump();
}

TEST(BuildListPath, QueriesOfBothListsWithAndWithoutFilter) {
  struct Case {
    BuildList list;
    int page;
    const char* character;
    const char* path;
  } cases[] = {
      {BuildList::shared, 1, "ALL",
       "/api/dbuilds?populate=*&sort[0]=updatedAt%3Adesc&pagination[page]=1&pagination[pageSize]=24"},
      {BuildList::shared, 12, "10000037",
       "/api/dbuilds?populate=*&sort[0]=updatedAt%3Adesc&pagination[page]=12&pagination[pageSize]=24"
       "&filters[character][$eq]=10000037"},
      {BuildList::verified, 1, "ALL",
       "/api/dbuilds?populate=*&sort[0]=updatedAt%3Adesc&filters[verified][$eq]=true&pagination[page]=1"
       "&pagination[pageSize]=24"},
      {BuildList::verified, 3, "diy",
       "/api/dbuilds?populate=*&sort[0]=updatedAt%3Adesc&filters[character][$eq]=diy&filters[verified][$eq]=true"
       "&pagination[page]=3&pagination[pageSize]=24"},
  };
  // Every path keeps the sort and a page size of 24; "ALL" adds no character filter, and the
  // verified list adds a verified filter, placed after the character filter when there is one.
  for (const auto& c : cases) EXPECT_EQ(buildListPath(c.list, c.page, c.character), c.path) << c.path;
}

TEST(DBuildInitItem, ReadsFieldsAndMapsShortNames) {
  json a = item()["attributes"];
  a["character"] = "ganyu";
  a["buildinfo"] = record("x", "amos").dump();
  a["official"] = true;
  // The character comes from the item's attributes, not from the record, and the weapon from the
  // record; both have their short names mapped to ids.
  const DBuild b = DBuild::initItem(item(17, a));
  EXPECT_EQ(b.id, "17");
  EXPECT_EQ(b.character, "10000037");  // from the item, not the record's "x"
  EXPECT_EQ(b.weapon, "15502");
  EXPECT_EQ(b.cons, 2);
  EXPECT_EQ(b.weaponref, 1);
  EXPECT_EQ(b.artifactAselect, "blizzard");
  EXPECT_EQ(b.artifactBselect, "troupe");
  EXPECT_EQ(b.buildinfo, a["buildinfo"].get<std::string>());
  EXPECT_TRUE(b.isofficial);
  EXPECT_EQ(b.cntitle, "title");
  EXPECT_EQ(b.cninfo, "note");

  // A zero id is read as "0", not treated as missing.
  const DBuild ids = DBuild::initItem(item(0));
  EXPECT_EQ(ids.character, "10000037");
  EXPECT_EQ(ids.weapon, "15502");
  EXPECT_EQ(ids.id, "0");

  json nullTitle = item()["attributes"];
  nullTitle["CNtitle"] = nullptr;
  nullTitle.erase("CNinfo");
  // A null CNtitle and an absent CNinfo both read as empty text.
  const DBuild empty = DBuild::initItem(item(5, nullTitle));
  EXPECT_EQ(empty.cntitle, "");
  EXPECT_EQ(empty.cninfo, "");
}

TEST(DBuildInitItem, UnreadableItems) {
  struct Case {
    const char* what;
    json item;
  };
  // withAttr edits the item's attributes; a discarded value erases the key instead of setting it.
  auto withAttr = [](const char* key, json value) {
    json i = item();
    if (value.is_discarded()) {
      i["attributes"].erase(key);
    } else {
      i["attributes"][key] = std::move(value);
    }
    return i;
  };
  // withRecord edits one key inside the record text and stores the dump as buildinfo.
  auto withRecord = [](const char* key, json value) {
    json r = record();
    r[key] = std::move(value);
    json i = item();
    i["attributes"]["buildinfo"] = r.dump();
    return i;
  };
  // A discarded JSON value serves as the marker for a key to erase.
  const json gone = json::value_t::discarded;
  const Case cases[] = {
      {"official null", withAttr("official", nullptr)},
      {"official absent", withAttr("official", gone)},
      {"official text", withAttr("official", "true")},
      {"buildinfo not JSON", withAttr("buildinfo", "{")},
      {"buildinfo an array", withAttr("buildinfo", "[1]")},
      {"buildinfo not text", withAttr("buildinfo", record())},
      {"character absent", withAttr("character", gone)},
      {"CNtitle a number", withAttr("CNtitle", 5)},
      {"Constellation text", withRecord("Constellation", "1")},
      {"Constellation too large", withRecord("Constellation", 1LL << 40)},
      {"weaponref a fraction", withRecord("weaponref", 1.5)},
      {"weapon a number", withRecord("weapon", 15502)},
      {"set key null", withRecord("artifactBselect", nullptr)},
      {"id negative", item(-1)},
      {"id text", item("17")},
      {"id fraction", item(1.5)},
      {"no attributes", json{{"id", 1}}},
      {"not an object", json::array()},
  };
  for (const auto& c : cases) EXPECT_THROW(DBuild::initItem(c.item), BuildListError) << c.what;
}

// A non-200 status is a status fault whatever the body. A 200 body that fails to parse, deep
// nesting included, is notJson. A page count of the wrong type is badShape, and an integer outside
// 0 to 100000 is badPageCount.
TEST(ListAnswer, FaultsOfBadAnswers) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    ListFault fault;
  } cases[] = {
      {"404 with JSON", 404, R"({"error":{"status":404}})", ListFault::status},
      {"500 with HTML", 500, "<html><body>oops</body></html>", ListFault::status},
      {"200 with HTML", 200, "<html></html>", ListFault::notJson},
      {"deep nesting", 200, std::string(100000, '['), ListFault::notJson},
      {"closed deep nesting", 200, "{\"data\":" + std::string(1000, '[') + std::string(1000, ']') + "}",
       ListFault::notJson},
      {"page count text", 200, answer(json::array(), "5"), ListFault::badShape},
      {"page count fraction", 200, answer(json::array(), 2.5), ListFault::badShape},
      {"page count negative", 200, answer(json::array(), -1), ListFault::badPageCount},
      {"page count 2^40", 200, answer(json::array(), 1LL << 40), ListFault::badPageCount},
      {"page count 100001", 200, answer(json::array(), 100001), ListFault::badPageCount},
      {"data an object", 200, answer(json::object(), 1), ListFault::badShape},
      {"no meta", 200, R"({"data":[]})", ListFault::badShape},
      {"an array", 200, "[]", ListFault::badShape},
  };
  for (const auto& c : cases) {
    try {
      readListAnswer(c.status, c.body);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const ContentListError& e) {
      EXPECT_EQ(e.fault(), c.fault) << c.what;
    }
  }
}

TEST(ListAnswer, PageCountsAndAtMost24Items) {
  // Page counts of 0 and 100000 are both accepted, the two ends of the range.
  EXPECT_EQ(readListAnswer(200, answer(json::array(), 0)).pageCount, 0);
  EXPECT_EQ(readListAnswer(200, answer(json::array(), 100000)).pageCount, 100000);
  json many = json::array();
  // Of 30 items only the first 24 are kept, in order, ids 0 to 23.
  for (int i = 0; i < 30; ++i) many.push_back(item(i));
  const ListAnswer a = readListAnswer(200, answer(many, 2));
  ASSERT_EQ(a.items.size(), 24u);
  EXPECT_EQ(a.items.front()["id"], 0);
  EXPECT_EQ(a.items.back()["id"], 23);
}

TEST(BuildPage, OneUnreadableItemDoesNotSinkThePage) {
  json bad = item(3);
  bad["attributes"]["buildinfo"] = "{";
  // The item with unreadable buildinfo is left out and counted in unreadable; the others keep
  // their order and the page count passes through.
  const BuildPage page = readBuildPage(readListAnswer(200, answer(json::array({item(1), bad, item(2)}), 4)));
  EXPECT_EQ(page.pageCount, 4);
  ASSERT_EQ(page.builds.size(), 2u);
  EXPECT_EQ(page.builds[0].id, "1");
  EXPECT_EQ(page.builds[1].id, "2");
  EXPECT_EQ(page.unreadable, 1);
}

TEST(SavedBuilds, ReadsEveryEntryAndKeepsUnreadableOnes) {
  const std::string a = record("ganyu").dump();
  const std::string c = record("10000002", "amos").dump();
  // Every entry is kept with its index: a readable one carries a build, an unreadable one only its
  // text.
  const auto entries = readSavedBuilds({a, "{bad", c});
  ASSERT_EQ(entries.size(), 3u);
  ASSERT_TRUE(entries[0].build);
  EXPECT_EQ(entries[0].build->character, "10000037");
  EXPECT_EQ(entries[0].build->buildinfo, a);
  EXPECT_FALSE(entries[1].build);
  EXPECT_EQ(entries[1].text, "{bad");
  EXPECT_EQ(entries[2].build->weapon, "15502");
  EXPECT_EQ(entries[2].index, 2);
  // A saved record that lacks a key is unreadable.
  json noSet = record();
  noSet.erase("artifactAselect");
  EXPECT_THROW(SBuild::initItem(noSet.dump()), BuildListError);
}

TEST(SavedBuilds, DeleteOnlyWhenTheEntryIsStillThere) {
  const std::vector<std::string> items{"A", "B", "C"};
  // The entry is removed only when the text at that index is still the one given; otherwise the
  // result is empty.
  EXPECT_EQ(withoutSavedBuild(items, 1, "B"), (std::vector<std::string>{"A", "C"}));
  EXPECT_FALSE(withoutSavedBuild(items, 1, "C"));  // moved under the card
  EXPECT_FALSE(withoutSavedBuild(items, 3, "C"));  // past the end
  EXPECT_FALSE(withoutSavedBuild(items, -1, "A"));
}

TEST(BuildCards, BadgesTitlesAndTheCardRule) {
  DBuild b = DBuild::initItem(item(57));
  b.isofficial = true;
  // A verified card of an official build shows both badges and the title and note; the shared card
  // below shows neither.
  const auto verified = serverCard(BuildCardKind::verified, b);
  ASSERT_TRUE(verified);
  EXPECT_TRUE(verified->verifiedBadge);
  EXPECT_TRUE(verified->officialBadge);
  EXPECT_TRUE(verified->titleAndNote);
  EXPECT_EQ(verified->title, "title");
  EXPECT_EQ(verified->consText, "C2");
  EXPECT_EQ(verified->numberText, "#57");
  EXPECT_EQ(verified->refinementText, "R1");
  EXPECT_EQ(verified->color, 0x2196F3u);  // the character's colour
  EXPECT_EQ(verified->actions, (std::vector<CardAction>{CardAction::openLink, CardAction::copyPanel}));

  const auto shared = serverCard(BuildCardKind::shared, b);
  ASSERT_TRUE(shared);
  EXPECT_FALSE(shared->verifiedBadge);
  EXPECT_FALSE(shared->officialBadge);
  EXPECT_FALSE(shared->titleAndNote);
  EXPECT_EQ(shared->title, "");

  // A character missing from the catalogue or a set without an icon gives no server card of either
  // kind.
  DBuild unknown = b;
  unknown.character = "10000999";
  DBuild noIcon = b;
  noIcon.artifactBselect = "nosuch";
  for (BuildCardKind k : {BuildCardKind::verified, BuildCardKind::shared}) {
    EXPECT_FALSE(serverCard(k, unknown));
    EXPECT_FALSE(serverCard(k, noIcon));
  }
}

TEST(BuildCards, SavedStripNewestFirstFilteredWithBareCards) {
  const std::vector<std::string> items{record("10000037").dump(), "{bad", record("10000002", "15502", "nosuch").dump(),
                                       record("10000999").dump(), record("10000037").dump()};
  const auto entries = readSavedBuilds(items);
  // Slots list indexes newest first; the unreadable entry at 1 shows only under ALL, and 10000999
  // at 3 is never listed.
  EXPECT_EQ(savedSlots(entries, "ALL"), (std::vector<int>{4, 2, 1, 0}));
  EXPECT_EQ(savedSlots(entries, "10000037"), (std::vector<int>{4, 0}));
  EXPECT_EQ(savedSlots(entries, "10000002"), (std::vector<int>{2}));

  // An unreadable entry still gets a bare card whose only action is delete.
  const auto bare = savedCard(entries[1], "ALL");
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->readable);
  EXPECT_EQ(bare->numberText, "#1");
  EXPECT_EQ(bare->actions, std::vector<CardAction>{CardAction::deletePanel});
  EXPECT_EQ(bare->buildinfo, "{bad");

  const auto noIcon = savedCard(entries[2], "ALL");  // saved cards draw a placeholder icon
  ASSERT_TRUE(noIcon);
  EXPECT_EQ(noIcon->setIconA, "");
  EXPECT_NE(noIcon->setIconB, "");
  EXPECT_EQ(noIcon->numberText, "#2");
  EXPECT_EQ(noIcon->storedIndex, 2);
  EXPECT_EQ(noIcon->actions, (std::vector<CardAction>{CardAction::copyPanel, CardAction::deletePanel}));
  // An entry for a character the catalogue lacks gets no card.
  EXPECT_FALSE(savedCard(entries[3], "ALL"));
}

// The refinement reads as large text on its tag whatever picture lies under the tag, in
// every card colour, and keeps the card colour's hue: only its brightness drops.
TEST(BuildCards, RefinementReadsOnItsTagInEveryCardColour) {
  // The tag laid over opaque black gives the backdrop the test treats as the worst case.
  const std::uint32_t worst = colour::laidOver(kRefinementTag, 0xFF000000u);
  for (const auto& [id, row] : characterInfoTable()) {
    const auto entries = readSavedBuilds({record(std::string(id)).dump()});
    const auto card = savedCard(entries[0], "ALL");
    ASSERT_TRUE(card) << id;
    // r is the refinement colour made fully opaque; c is the card colour.
    const std::uint32_t r = 0xFF000000u | card->refinementColor, c = card->color;
    EXPECT_GE(colour::contrastRatio(r, worst), colour::kLargeTextContrast) << id;
    // Deepened towards black: each channel keeps its share of the brightest.
    const int hiR = std::max({c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF});
    const int hiOut = std::max({r >> 16 & 0xFF, r >> 8 & 0xFF, r & 0xFF});
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<double>(r >> shift & 0xFF) / hiOut, static_cast<double>(c >> shift & 0xFF) / hiR, 0.03)
          << id;
  }
}

}  // namespace
}  // namespace talmora
