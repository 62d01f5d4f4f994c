/*
 * Tests how video-list request paths are built and how list items are read into DVideo records.
 * The helpers build an item whose fields sit under "attributes" and give it a separate top-level
 * id, so a test can tell which id was read. Reading a single item throws ListItemError on any
 * wrong type or missing key. readListItems over a ListAnswer keeps the readable items in their
 * order and only counts the rest.
 */
#include "record/video_list.h"

#include <gtest/gtest.h>

#include <string>

namespace talmora {
namespace {

using json = nlohmann::ordered_json;

// A complete attribute object. Each bad case below changes or erases one key of it. The key
// "dbuildlink" fills the field buildlink.
json attributes(int id = 5) {
  return json{{"id", id},
              {"title", "Title"},
              {"user", "Someone"},
              {"videolink", "https://video.test/v/5"},
              {"videoimagelink", "https://video.test/c/5.jpg"},
              {"dbuildlink", "https://builds.test/build.html?id=9"},
              {"description", "About the build"}};
}

// The default top-level id of 900 differs from the attribute id 5, so a read that took the wrong
// id would show.
json item(json attrs = attributes(), json topId = 900) {
  return json{{"id", std::move(topId)}, {"attributes", std::move(attrs)}};
}

TEST(VideoListPath, CountAndPageRequests) {
  EXPECT_EQ(videoCountPath(), "/api/d-videos?populate=*&pagination[pageSize]=24");
  // Page paths add a descending sort on updatedAt, with the colon written as %3A, and insert the
  // page number as given. The page size stays 24 in both kinds of path.
  EXPECT_EQ(videoPagePath(1),
            "/api/d-videos?populate=*&sort[0]=updatedAt%3Adesc&pagination[page]=1&pagination[pageSize]=24");
  EXPECT_EQ(videoPagePath(12),
            "/api/d-videos?populate=*&sort[0]=updatedAt%3Adesc&pagination[page]=12&pagination[pageSize]=24");
}

TEST(DVideoInitItem, ReadsEveryFieldFromAttributes) {
  const DVideo v = DVideo::initItem(item(attributes(5), 900));
  EXPECT_EQ(v.id, 5);  // not the item's own id
  EXPECT_EQ(v.title, "Title");
  EXPECT_EQ(v.user, "Someone");
  EXPECT_EQ(v.videolink, "https://video.test/v/5");
  EXPECT_EQ(v.videoimagelink, "https://video.test/c/5.jpg");
  EXPECT_EQ(v.buildlink, "https://builds.test/build.html?id=9");
  EXPECT_EQ(v.description, "About the build");

  // Empty texts and a top-level id of any kind are fine.
  json blank = attributes(0);
  blank["description"] = "";
  EXPECT_EQ(DVideo::initItem(item(blank, "x")).description, "");
  // An item with no top-level id at all still reads, and a negative attribute id passes through
  // unchanged.
  EXPECT_EQ(DVideo::initItem(json{{"attributes", attributes(-3)}}).id, -3);
}

TEST(DVideoInitItem, UnreadableItems) {
  auto with = [](const char* key, json value) {
    json a = attributes();
    a[key] = std::move(value);
    return item(a);
  };
  auto without = [](const char* key) {
    json a = attributes();
    a.erase(key);
    return item(a);
  };
  // Each case breaks one thing. For example, 1LL << 40 fits a JSON integer but not an int, and the
  // text "5" is not converted to a number.
  const struct {
    const char* what;
    json item;
  } cases[] = {
      {"id text", with("id", "5")},
      {"id fraction", with("id", 5.5)},
      {"id beyond int", with("id", 1LL << 40)},
      {"id absent", without("id")},
      {"dbuildlink absent", without("dbuildlink")},
      {"buildlink instead of dbuildlink",
       [] {
         json a = attributes();
         a.erase("dbuildlink");
         a["buildlink"] = "https://builds.test/x";
         return item(a);
       }()},
      {"user a number", with("user", 7)},
      {"title null", with("title", nullptr)},
      {"videolink an object", with("videolink", json::object())},
      {"videoimagelink absent", without("videoimagelink")},
      {"description a list", with("description", json::array({"a"}))},
      {"attributes a list", item(json::array())},
      {"no attributes", json{{"id", 5}}},
      {"not an object", json("video")},
  };
  // The streamed name tells which case failed to throw.
  for (const auto& c : cases) EXPECT_THROW(DVideo::initItem(c.item), ListItemError) << c.what;
}

TEST(DVideoInitItem, PageKeepsOrderAndCountsUnreadable) {
  ListAnswer answer;
  answer.pageCount = 3;
  json textId = attributes(2);
  textId["id"] = "2";
  // Items 1 and 3 read. The text id and the null item do not, so two items are kept in order and
  // unreadable is 2.
  answer.items = {item(attributes(1)), item(textId), item(attributes(3)), json(nullptr)};
  const VideoListPage page = readListItems<DVideo>(answer);
  ASSERT_EQ(page.items.size(), 2u);
  EXPECT_EQ(page.items[0].id, 1);
  EXPECT_EQ(page.items[1].id, 3);
  EXPECT_EQ(page.unreadable, 2);
}

}  // namespace
}  // namespace talmora
