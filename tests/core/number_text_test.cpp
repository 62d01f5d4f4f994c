#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace talmora {
namespace {

TEST(NumberText, ShortestDouble) {
  struct Case {
    double value;
    std::string expected;
  };
  const Case cases[] = {
      {100, "100.0"},
      {50.4, "50.4"},
      {50000, "50000.0"},
      {0, "0.0"},
      {-0.0, "-0.0"},
      {-3.5, "-3.5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {28.799999999999997, "28.799999999999997"},
      {0.000001, "0.000001"},
      {0.0000015, "0.0000015"},
      {1e-7, "1e-7"},
      {1.5e-7, "1.5e-7"},
      {123456789012345680000.0, "123456789012345680000.0"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatDouble(c.value), c.expected) << c.expected;
}

TEST(NumberText, ShortestDoubleReadsBack) {
  for (double v : {0.1, 1.0 / 3.0, 334.85, 9797.123456789, 1e-300, 5e-324, 1.7976931348623157e308}) {
    EXPECT_EQ(std::strtod(formatDouble(v).c_str(), nullptr), v) << formatDouble(v);
  }
}

TEST(NumberText, FixedDecimalsTiesAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    std::string expected;
  };
  const Case cases[] = {
      {0.25, 1, "0.3"},     {2.25, 1, "2.3"},    {-2.25, 1, "-2.3"}, {0.5, 0, "1"},         {1.5, 0, "2"},
      {2.5, 0, "3"},        {-0.5, 0, "-1"},     {-0.04, 1, "0.0"},  // a negative value that rounds to zero has no sign
      {-0.004, 2, "0.00"},  {-0.4, 0, "0"},      {-0.05, 1, "-0.1"}, {12.3449, 2, "12.34"}, {12.3, 2, "12.30"},
      {9.995, 2, "9.99"},  // the double lies just below the tie
      {9.9951, 2, "10.00"}, {99.96, 1, "100.0"}, {0.125, 2, "0.13"}, {0, 1, "0.0"},         {1234.5678, 0, "1235"},
      {1e21, 2, "1e+21"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
  }
}

TEST(NumberText, Integers) {
  EXPECT_EQ(formatInt(0), "0");
  EXPECT_EQ(formatInt(9797), "9797");
  EXPECT_EQ(formatInt(-42), "-42");
}

}  // namespace
}  // namespace talmora
