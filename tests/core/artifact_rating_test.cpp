/*
 * Checks the artifact rating round trip. ratingQuery flattens a character id and the five artifact
 * slots from GlobalState into an ordered list of key/value pairs. readRatingAnswer turns a JSON
 * reply into whole-number point texts, or into a fault message with a detail naming the field.
 * storeRating and storeRatingFailure then copy that outcome into the shared Values. The fixture
 * resets both GlobalState and Values before each test, so every test starts from the defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "record/artifact_rating.h"

namespace talmora {
namespace {

// Returns the value of the first matching key; "<absent>" stands for a missing key and matches
// none of the values the tests expect.
std::string valueOf(const QueryItems& q, const std::string& key) {
  for (const auto& [k, v] : q)
    if (k == key) return v;
  return "<absent>";
}

class ArtifactRatingTest : public ::testing::Test {
protected:
  // Both singletons are reset because the tests read the artifact state and write the rating
  // fields in vals().
  void SetUp() override {
    GlobalState::instance().reset();
    resetValues();
  }
};

// The expected list is cid followed by 23 keys for each slot n: a star, a level, the main stat
// category, then an On/value pair for each of the ten codes. That gives 1 + 5 × 23 = 116 keys,
// which must also equal kRatingQueryKeys.
TEST_F(ArtifactRatingTest, DefaultBuildSendsTheKeysInOrder) {
  const GlobalState& gs = GlobalState::instance();
  const QueryItems q = ratingQuery("10000037", gs.artifacts());
  ASSERT_EQ(q.size(), kRatingQueryKeys);

  // The expected key order, written out for the first slot and by pattern for all.
  const std::vector<std::string> codes{"atkpercent", "hppercent", "defpercent", "CRpercent", "CDpercent",
                                       "EM",         "ERpercent", "hp",         "atk",       "def"};
  std::vector<std::string> keys{"cid"};
  const std::string letters = "fpsgc";
  for (int n = 1; n <= 5; ++n) {
    // Slot n takes letter n-1 of "fpsgc". The checks below tie slot 1 to flower and slot 3 to
    // sands, and the next test ties slots 2, 4 and 5 to plume, goblet and circlet.
    const std::string l = letters.substr(static_cast<std::size_t>(n - 1), 1);
    keys.push_back(l + "star");
    keys.push_back(l + "lv");
    keys.push_back("artifact" + std::to_string(n) + "mainstatcat");
    for (const std::string& c : codes) {
      keys.push_back("stat" + std::to_string(n) + c + "On");
      keys.push_back("stat" + std::to_string(n) + c);
    }
  }
  ASSERT_EQ(keys.size(), q.size());
  for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(q[i].first, keys[i]) << i;

  EXPECT_EQ(q[0].second, "10000037");
  EXPECT_EQ(q[1], (std::pair<std::string, std::string>{"fstar", "5"}));
  EXPECT_EQ(q[2], (std::pair<std::string, std::string>{"flv", "20"}));
  EXPECT_EQ(q[4].first, "stat1atkpercentOn");
  EXPECT_EQ(q[5].first, "stat1atkpercent");
  EXPECT_EQ(valueOf(q, "artifact1mainstatcat"), std::string(name(gs.getArtifactMainAttr(ArtifactType::flower))));
  EXPECT_EQ(valueOf(q, "artifact3mainstatcat"), std::string(name(gs.getArtifactMainAttr(ArtifactType::sands))));
  // With default state, every stat switch is sent as "false" and every value as "0.0".
  for (const auto& [k, v] : q) {
    if (!k.starts_with("stat")) continue;
    EXPECT_EQ(v, k.ends_with("On") ? "false" : "0.0") << k;
  }
}

// A stat that is stored but switched off sends "false" with "0.0", not its value. A stat switched
// on without a value sends "true" with "0.0". Values are written with one decimal, so 209 becomes
// "209.0".
TEST_F(ArtifactRatingTest, SubStatsSendTheirSwitchAndValue) {
  GlobalState& gs = GlobalState::instance();
  gs.setArtifactAttrValue(ArtifactType::plume, ArtifactAttr::crPercent, 3.9);  // stored, switched off
  gs.setArtifactAttrOn(ArtifactType::plume, ArtifactAttr::crPercent, false);
  gs.setArtifactAttrValue(ArtifactType::goblet, ArtifactAttr::em, 209);
  gs.setArtifactAttrOn(ArtifactType::goblet, ArtifactAttr::em, true);
  gs.setArtifactAttrOn(ArtifactType::circlet, ArtifactAttr::cdPercent, true);  // on, no value
  gs.setArtifactAttrValue(ArtifactType::flower, ArtifactAttr::atkPercent, 10.5);
  gs.setArtifactAttrOn(ArtifactType::flower, ArtifactAttr::atkPercent, true);

  const QueryItems q = ratingQuery("diy", gs.artifacts());
  ASSERT_EQ(q.size(), kRatingQueryKeys);
  EXPECT_EQ(valueOf(q, "cid"), "diy");
  EXPECT_EQ(valueOf(q, "stat2CRpercentOn"), "false");
  EXPECT_EQ(valueOf(q, "stat2CRpercent"), "0.0");
  EXPECT_EQ(valueOf(q, "stat4EMOn"), "true");
  EXPECT_EQ(valueOf(q, "stat4EM"), "209.0");
  EXPECT_EQ(valueOf(q, "stat5CDpercentOn"), "true");
  EXPECT_EQ(valueOf(q, "stat5CDpercent"), "0.0");
  EXPECT_EQ(valueOf(q, "stat1atkpercent"), "10.5");
}

// Points are rounded to whole-number text: 87.5 gives "88", 61.5 gives "62", 61.4 gives "61" and
// -0.4 gives "0". The result text is copied verbatim, and the unknown key "x" is ignored.
TEST_F(ArtifactRatingTest, AGoodAnswerGivesWholePoints) {
  const RatingAnswer a = readRatingAnswer(
      R"({"allpt":87.5,"stat1pt":61.5,"stat2pt":61.4,"stat3pt":0,"stat4pt":-0.4,"stat5pt":12,"result":"<b>S</b>","x":[1]})");
  ASSERT_TRUE(a.values) << a.fault;
  EXPECT_EQ(a.values->allPt, "88");
  EXPECT_EQ(a.values->slotPt, (std::array<std::string, 5>{"62", "61", "0", "0", "12"}));
  EXPECT_EQ(a.values->result, "<b>S</b>");

  Values& v = vals();
  storeRating(v, *a.values);
  EXPECT_EQ(v.ratingResult, "<b>S</b>");
  EXPECT_EQ(v.ratingAllPt, "88");
  EXPECT_EQ(v.ratingStat2Pt, "61");
  // A failure keeps the slot points of the last good answer.
  storeRatingFailure(v);
  // On failure the result becomes "-" and the total becomes "0".
  EXPECT_EQ(v.ratingResult, "-");
  EXPECT_EQ(v.ratingAllPt, "0");
  EXPECT_EQ(v.ratingStat1Pt, "62");
  EXPECT_EQ(v.ratingStat5Pt, "12");
}

// Every malformed body yields no values, a fault message and a detail naming the offending field,
// if any. The cases cover text that is not JSON, an empty body, a non-object, a wrong type,
// out-of-range totals, a missing or non-text result, a null point and a body one byte over
// kRatingAnswerBytes.
TEST_F(ArtifactRatingTest, ABadAnswerIsRefusedWhole) {
  // good holds the five slot points and the result but no allpt, so each case that uses it varies
  // only allpt.
  const std::string good = R"("stat1pt":1,"stat2pt":2,"stat3pt":3,"stat4pt":4,"stat5pt":5,"result":"A")";
  struct Case {
    std::string body;
    std::string fault;
    std::string detail;
  };
  const std::vector<Case> cases{
      {"<html>oops</html>", "The rating answer is not JSON", ""},
      {"", "The rating answer is not JSON", ""},
      {"[1,2]", "The rating answer is not a JSON object", ""},
      {R"({"allpt":"x",)" + good + "}", "The rating answer lacks the number: ", "allpt"},
      {R"({"allpt":1e300,)" + good + "}", "The rating answer has a number out of range: ", "allpt"},
      {R"({"allpt":-1e9,)" + good + "}", "The rating answer has a number out of range: ", "allpt"},
      {R"({"allpt":1,"stat1pt":1,"stat2pt":2,"stat3pt":3,"stat4pt":4,"stat5pt":5})",
       "The rating answer lacks the text: ", "result"},
      {R"({"allpt":1,"stat1pt":1,"stat2pt":2,"stat3pt":3,"stat4pt":4,"stat5pt":5,"result":7})",
       "The rating answer lacks the text: ", "result"},
      {R"({"allpt":1,"stat1pt":1,"stat2pt":2,"stat3pt":3,"stat4pt":null,"stat5pt":5,"result":"A"})",
       "The rating answer lacks the number: ", "stat4pt"},
      {std::string(kRatingAnswerBytes + 1, ' '), "The rating answer is too large", ""},
  };
  for (const Case& c : cases) {
    const RatingAnswer a = readRatingAnswer(c.body);
    EXPECT_FALSE(a.values) << c.body.substr(0, 80);
    EXPECT_EQ(a.fault, c.fault) << c.body.substr(0, 80);
    EXPECT_EQ(a.faultDetail, c.detail) << c.body.substr(0, 80);
  }
  // 999999999.4 is still accepted, while 1e300 and -1e9 are refused, which places the range limits
  // between those values.
  EXPECT_TRUE(readRatingAnswer(R"({"allpt":999999999.4,)" + good + "}").values);
}

}  // namespace
}  // namespace talmora
