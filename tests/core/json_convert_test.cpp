/*
 * Tests how jsonConvert().convert<T> turns a Json value into an optional of T, for numbers,
 * strings, booleans, null, records, maps and date-times. Each case compares the optional result
 * with the expected one. The fixture collects every debug message, so a test can tell an empty
 * result that was reported from one that came back silently. A last test checks that parsing and
 * then dumping keeps object keys in the order they were written.
 */
#include "catalogue/json_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/entities.h"

namespace talmora {
namespace {

// Captures the debug console.
class JsonConvertTest : public ::testing::Test {
protected:
  // Sends each debug message into messages, so a test can count how many conversions reported a
  // failure. The lambda captures this, so the static printer has to be cleared before the fixture
  // is destroyed.
  void SetUp() override {
    JsonConvert::setDebugPrinter([this](const std::string& m) { messages.push_back(m); });
  }
  // Puts back an empty printer so the static hook no longer refers to this fixture once the test
  // ends.
  void TearDown() override { JsonConvert::setDebugPrinter({}); }
  std::vector<std::string> messages;
};

TEST_F(JsonConvertTest, ToInt) {
  struct Case {
    Json value;
    std::optional<std::int64_t> expected;
  };
  // Strings are trimmed and may carry a sign or a 0x prefix. Decimal text is cut toward zero, so
  // "-3.7" gives -3 and "1e3" gives 1000. Booleans, arrays, empty strings and non-numeric strings
  // give nullopt with no message.
  const Case cases[] = {
      {"12", 12},           {"12.9", 12},       {"-3.7", -3},
      {12.9, 12},           {-12.9, -12},       {"0x1F", 31},
      {"-0x1f", -31},       {" 42 ", 42},       {"+7", 7},
      {"1e3", 1000},        {42, 42},           {"abc", std::nullopt},
      {true, std::nullopt}, {"", std::nullopt}, {Json::array({1, 2}), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jsonConvert().convert<std::int64_t>(c.value), c.expected) << c.value.dump();
  }
  EXPECT_TRUE(messages.empty());
  // A non-finite double cannot be cut to an int: that one is reported.
  EXPECT_EQ(jsonConvert().convert<std::int64_t>("NaN"), std::nullopt);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(JsonConvertTest, ToDouble) {
  struct Case {
    Json value;
    std::optional<double> expected;
  };
  // Infinity is accepted when spelled out in full, while "inf" below is rejected.
  const Case cases[] = {
      {3, 3.0},    {"3.5", 3.5},   {" -2.5e1 ", -25.0}, {".5", 0.5},
      {"5.", 5.0}, {"1E2", 100.0}, {2.25, 2.25},        {"Infinity", INFINITY},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jsonConvert().convert<double>(c.value), c.expected) << c.value.dump();
  }
  EXPECT_TRUE(messages.empty());
  // Each rejected input must produce exactly one message that names the target type. This includes
  // a hex string, which the int conversion accepts.
  for (const Json& bad : {Json("abc"), Json("0x10"), Json("1,5"), Json("."), Json("1e"), Json("inf"), Json(true)}) {
    messages.clear();
    EXPECT_EQ(jsonConvert().convert<double>(bad), std::nullopt) << bad.dump();
    ASSERT_EQ(messages.size(), 1u) << bad.dump();
    // rfind from position 0 checks only the prefix, so the text after it can change without
    // breaking the test.
    EXPECT_EQ(messages[0].rfind("asT<double> ", 0), 0u) << messages[0];
  }
  // NaN parses to a value here, unlike the int conversion, where it is the one failure that gets
  // reported.
  const auto nan = jsonConvert().convert<double>("NaN");
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

TEST_F(JsonConvertTest, ToString) {
  struct Case {
    Json value;
    std::string expected;
  };
  // Integers print without a decimal point while doubles keep one, and 1e21 switches to exponent
  // form. Strings come back untrimmed, and containers print with a space after each separator and
  // with object keys unquoted.
  const Case cases[] = {
      {20, "20"},
      {-20, "-20"},
      {20.0, "20.0"},
      {0.5, "0.5"},
      {1e21, "1e+21"},
      {true, "true"},
      {"  spaced  ", "  spaced  "},
      {Json::array({1, 2}), "[1, 2]"},
      {Json::parse(R"({"a":1})"), "{a: 1}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jsonConvert().convert<std::string>(c.value), c.expected) << c.value.dump();
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(JsonConvertTest, ToBool) {
  struct Case {
    Json value;
    bool expected;
  };
  // Among these cases only "1", 1 and the lowercase "true" give true. "True" and "yes" give false
  // rather than nullopt.
  const Case cases[] = {
      {"1", true}, {1, true}, {"0", false}, {"true", true}, {"True", false}, {"yes", false}, {false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jsonConvert().convert<bool>(c.value), c.expected) << c.value.dump();
  }
}

// Null gives an empty result for every target, records included, and is never reported.
TEST_F(JsonConvertTest, NullGivesNothingSilently) {
  const Json null;
  EXPECT_EQ(jsonConvert().convert<std::int64_t>(null), std::nullopt);
  EXPECT_EQ(jsonConvert().convert<double>(null), std::nullopt);
  EXPECT_EQ(jsonConvert().convert<std::string>(null), std::nullopt);
  EXPECT_EQ(jsonConvert().convert<bool>(null), std::nullopt);
  EXPECT_FALSE(jsonConvert().convert<ArtifactSetSkill>(null).has_value());
  EXPECT_TRUE(messages.empty());
}

TEST_F(JsonConvertTest, Records) {
  // A string where a record is expected fails, and the message starts with the record's type name.
  EXPECT_FALSE(jsonConvert().convert<ArtifactSetSkill>("text").has_value());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("asT<ArtifactSetSkill> ", 0), 0u) << messages[0];

  const auto skill = jsonConvert().convert<ArtifactSetSkill>(Json::parse(R"({"DescriptionEN":"x"})"));
  ASSERT_TRUE(skill.has_value());
  EXPECT_EQ(skill->descriptionEN, "x");
  // The record table holds 15 entries with ArtifactEntity first, so adding or reordering records
  // changes these checks.
  EXPECT_EQ(JsonConvert::convertFuncMap().size(), 15u);
  EXPECT_EQ(JsonConvert::convertFuncMap().front().first, "ArtifactEntity");
}

TEST_F(JsonConvertTest, UnknownTargetIsUnimplemented) {
  // A target with no conversion yields nothing and reports itself under its display name, here
  // List<int>.
  EXPECT_FALSE(jsonConvert().convert<std::vector<std::int64_t>>(Json::array({1})).has_value());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "asT<List<int>> List<int> unimplemented");
}

TEST_F(JsonConvertTest, MapAndDateTime) {
  const Json obj = Json::parse(R"({"b":1,"a":2})");
  // A Json target passes an object through unchanged but rejects a plain string with one message.
  EXPECT_EQ(jsonConvert().convert<Json>(obj), obj);
  EXPECT_EQ(jsonConvert().convert<Json>("x"), std::nullopt);
  EXPECT_EQ(messages.size(), 1u);

  // The fraction .25 becomes 250000 microseconds, and the trailing Z sets the offset to 0 minutes.
  const auto dt = jsonConvert().convert<JsonDateTime>("2024-03-07T09:05:03.25Z");
  ASSERT_TRUE(dt);
  EXPECT_EQ(dt->year, 2024);
  EXPECT_EQ(dt->month, 3);
  EXPECT_EQ(dt->second, 3);
  EXPECT_EQ(dt->microsecond, 250000);
  EXPECT_EQ(dt->utcOffsetMinutes, 0);
  // A space in place of the T and a time with no seconds are both accepted.
  const auto local = jsonConvert().convert<JsonDateTime>("2024-03-07 09:05");
  ASSERT_TRUE(local);
  EXPECT_EQ(local->minute, 5);
  EXPECT_FALSE(local->utcOffsetMinutes);
  messages.clear();
  EXPECT_FALSE(jsonConvert().convert<JsonDateTime>("7 March").has_value());
  EXPECT_EQ(messages.size(), 1u);
}

TEST(Json, OrderedKeysSurviveReadAndWrite) {
  // Keys are out of alphabetical order at both levels, so a dump equal to the input shows that
  // insertion order is kept.
  const std::string text = R"({"zeta":1,"alpha":{"y":2,"b":3},"mid":[1,2]})";
  const Json j = Json::parse(text);
  EXPECT_EQ(j.dump(), text);
  EXPECT_EQ(j.begin().key(), "zeta");
}

}  // namespace
}  // namespace talmora
