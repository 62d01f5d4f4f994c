#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/display_helpers.h"
#include "calc/global_state.h"

namespace talmora {
namespace {

struct DescCase {
  std::string templ;
  std::vector<double> params;
  std::string expected;
};

// P multiplies by 100 and adds "%". An empty format rounds to an integer, as 2.5 gives "3". "F2PI"
// writes 0.5 as "0.50", and "IP", a bare "F", "Param" or a missing colon leave the text unchanged.
TEST(ParseDesc, FillsPlaceholders) {
  const std::vector<DescCase> cases = {
      {"{param1:F1P}", {0.5}, "50.0%"},
      {"{param1:F1}", {0.5}, "0.5"},
      {"{param1:F2PI}", {0.5}, "0.50"},
      {"{param2:I}", {1.0, 3.0}, "3"},
      {"{param1:P}", {0.3964}, "40%"},
      {"{param1:F2P}", {0.3964}, "39.64%"},
      {"{param1:}", {2.5}, "3"},
      {"1-Hit DMG|{param1:F1P}", {0.3964}, "1-Hit DMG|39.6%"},
      {"{param2:F1P} ATK + {param3:F1P} DEF", {0, 0.1, 0.25}, "10.0% ATK + 25.0% DEF"},
      {"{param1:F1}s", {12.0}, "12.0s"},
      {"{param1:F1P}×2", {1.0}, "100.0%×2"},
      // The same placeholder twice is filled at both places.
      {"{param1:F1P}+{param1:F1P}", {0.25}, "25.0%+25.0%"},
      {"{param1:I}/{param2:I}/{param1:I}", {1, 2}, "1/2/1"},
      // Not placeholders: stay as they are.
      {"Duration|10s", {}, "Duration|10s"},
      {"{param1:IP}", {0.5}, "{param1:IP}"},
      {"{param1:F}", {0.5}, "{param1:F}"},
      {"{Param1:F1}", {0.5}, "{Param1:F1}"},
      {"{param:F1}", {0.5}, "{param:F1}"},
      {"{param1 F1}", {0.5}, "{param1 F1}"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseDesc(c.templ, c.params), c.expected) << c.templ;
  }
}

TEST(ParseDesc, RoundsExactTiesAwayFromZero) {
  const std::vector<DescCase> cases = {
      {"{param1:F2}", {0.125}, "0.13"},    // exact tie
      {"{param1:F2}", {-0.125}, "-0.13"},  // exact tie, negative
      {"{param1:F1}", {0.25}, "0.3"},
      {"{param1:F0}", {2.5}, "3"},
      {"{param1:I}", {0.5}, "1"},
      {"{param1:F1}", {0.15}, "0.1"},   // stored just below 0.15
      {"{param1:F1}", {0.35}, "0.3"},   // stored just below 0.35
      {"{param1:F1}", {9.96}, "10.0"},  // carry into a new digit
      {"{param1:F1P}", {0.99999}, "100.0%"},
      {"{param1:F2}", {-0.001}, "0.00"},  // a negative value that rounds to zero has no sign
      {"{param1:F1}", {1e20}, "100000000000000000000.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseDesc(c.templ, c.params), c.expected) << c.templ << " " << c.params[0];
  }
}

// A parameter index of 0, one past the list, or too large to parse leaves the placeholder. A
// decimal count above 20, even one too large to parse, is written with 20 decimals.
TEST(ParseDesc, OutOfRangeInputsAreDefined) {
  const std::vector<double> one{0.5};
  // No such parameter: the placeholder stays.
  EXPECT_EQ(parseDesc("{param2:F1}|{param1:F1}", one), "{param2:F1}|0.5");
  EXPECT_EQ(parseDesc("{param0:F1}", one), "{param0:F1}");
  EXPECT_EQ(parseDesc("{param99999999999999999999:F1}", one), "{param99999999999999999999:F1}");
  EXPECT_EQ(parseDesc("{param1:F1}", {}), "{param1:F1}");
  // More than 20 decimals are written as 20.
  EXPECT_EQ(parseDesc("{param1:F25}", one), "0.50000000000000000000");
  EXPECT_EQ(parseDesc("{param1:F99999999999999999999}", one), "0.50000000000000000000");
  // Unfinished placeholder at the end.
  EXPECT_EQ(parseDesc("x {param1:F1", one), "x {param1:F1");
}

class UrlEndpoint : public ::testing::Test {
protected:
  void SetUp() override { GlobalState::instance().reset(); }
  void TearDown() override {
    setImageHosts({});
    GlobalState::instance().reset();
  }
};

TEST_F(UrlEndpoint, FollowsTheDataSource) {
  // Index 0 is the international host and index 1 the cn host. With no argument, the choice
  // follows GlobalState's cn mode.
  setImageHosts({"https://intl.test/", "https://cn.test/"});
  EXPECT_EQ(getUrlEndpoint(false), "https://intl.test/");
  EXPECT_EQ(getUrlEndpoint(true), "https://cn.test/");
  EXPECT_EQ(getUrlEndpoint(), "https://intl.test/");
  GlobalState::instance().setCnMode(true);
  EXPECT_EQ(getUrlEndpoint(), "https://cn.test/");
  EXPECT_EQ(getUrlEndpoint() + "images/diy.png", "https://cn.test/images/diy.png");
}

TEST_F(UrlEndpoint, DefaultsAreHttpsBasesEndingInSlash) {
  for (const bool cn : {false, true}) {
    const std::string base = getUrlEndpoint(cn);
    EXPECT_EQ(base.rfind("https://", 0), 0u) << base;
    EXPECT_EQ(base.back(), '/') << base;
  }
  EXPECT_NE(getUrlEndpoint(false), getUrlEndpoint(true));
}

}  // namespace
}  // namespace talmora
