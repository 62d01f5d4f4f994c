/*
 * Tests the number-to-text helpers. formatDouble writes the shortest text that reads back to the
 * same double, and formatShown trims arithmetic noise to twelve significant digits. formatFixed
 * rounds the exact binary value to a fixed number of decimals, ties away from zero, while
 * formatShortestFixed rounds the shortest text instead. Whole numbers keep ".0", and values below
 * 1e-6 or from 1e21 up take exponent form. The hand-written roundedExpansion rounds the full
 * decimal expansion and checks formatFixed over ties, their neighbours and random magnitudes.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <random>
#include <utility>
#include <vector>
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
    // Round trip through strtod, including the smallest subnormal and the largest finite double.
    EXPECT_EQ(std::strtod(formatDouble(v).c_str(), nullptr), v) << formatDouble(v);
  }
}

TEST(NumberText, ShownFigureDropsArithmeticNoise) {
  struct Case {
    double value;
    std::string expected;
  };
  const Case cases[] = {
      {45.251999999999995, "45.252"},
      {0.1 + 0.2, "0.3"},
      {28.799999999999997, "28.8"},
      {-45.251999999999995, "-45.252"},
      {1.1 * 1.1, "1.21"},
      {100, "100.0"},
      {-20, "-20.0"},
      {0, "0.0"},
      {50.4, "50.4"},
      {979.123456789, "979.123456789"},  // twelve digits stand as they are
      {9797.123456789, "9797.12345679"},
      {123456.7890123, "123456.789012"},
      {123456789012345680000.0, "123456789012000000000.0"},
      {1e21 + 1e6, "1e+21"},
      {0.000001 + 1e-22, "0.000001"},
      {1.5e-7, "1.5e-7"},
      {1.0 / 3.0, "0.333333333333"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  // Worked case: 9797.123456789 has thirteen significant digits, and keeping twelve rounds the
  // last to give 9797.12345679.
  for (const Case& c : cases) EXPECT_EQ(formatShown(c.value), c.expected) << c.expected;
}

TEST(NumberText, FixedDecimalsTiesAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    std::string expected;
  };
  // 0.25 and 2.25 are exact binary ties and round away from zero; 12.3449 rounds down, because
  // only the digit after the kept decimals counts.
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

// Rounds the value's full decimal expansion by hand, half away from zero.
std::string roundedExpansion(double value, int decimals) {
  // Any double's fractional part ends within 1074 digits (the smallest subnormal is 2^-1074). The
  // integer part takes at most 309 digits, so 309 + 1 + 1074 = 1384 characters fit the buffer.
  std::array<char, 1400> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value), std::chars_format::fixed, 1074);
  const std::string exact(buf.data(), res.ptr);
  const auto point = exact.find('.');
  std::string kept = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
  // The expansion is exact, so a next digit of 5 or more means at or above half: round away from
  // zero.
  if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[i - 1];
  }
  const std::size_t intLen = kept.size() - static_cast<std::size_t>(decimals);
  // A result of all zeros drops the sign, so -0.04 at one decimal gives "0.0".
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  std::string out = value < 0 && !zero ? "-" : "";
  out += kept.substr(0, intLen);
  if (decimals > 0) {
    out += '.';
    out += kept.substr(intLen);
  }
  return out;
}

// Ties (k / 2^n at n - 1 decimals), their neighbours and values of every size round as
// the full expansion does.
TEST(NumberText, FixedDecimalsAgreeWithTheFullExpansion) {
  std::mt19937_64 rng(7);
  std::vector<std::pair<double, int>> cases;
  for (int n = 1; n <= 21; ++n) {
    for (int k = 0; k < 40; ++k) {
      // An odd integer below 2^22 times 2^-n has exactly n decimals ending in 5, so rounding to n
      // - 1 decimals is an exact tie; "| 1" makes the integer odd.
      const double tie = std::ldexp(static_cast<double>(rng() % 4000000 | 1), -n);
      // Each tie is tried with its neighbours one step below and above, and negated.
      for (double v : {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e30), -tie}) cases.emplace_back(v, n - 1);
    }
  }
  for (int k = 0; k < 4000; ++k) {
    // A 53-bit integer scaled by 2^-153 up to 2^-34, so magnitudes run from far below 1 up to
    // about 2^19, at 0 to 20 decimals and with alternating signs.
    const double v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 120) - 100 - 53);
    cases.emplace_back(k % 2 ? v : -v, static_cast<int>(rng() % 21));
  }
  // Boundaries: subnormal and tiny values, decimal-looking ties that are not exact in binary, and
  // the largest double below 1e21.
  for (double v : {5e-324, 1e-300, 0.5, 0.05, 0.005, 999999.5, 9.5, 99.95, 1e20, 9.999999999999999e20})
    for (int d = 0; d <= 20; ++d) cases.emplace_back(v, d);
  for (const auto& [value, decimals] : cases) {
    ASSERT_EQ(formatFixed(value, decimals), roundedExpansion(value, decimals)) << value << " / " << decimals;
  }
}

// The two fixed-decimal rules part where the shortest text ends in a 5 that the double
// falls short of, and agree on an exact binary tie.
TEST(NumberText, ExactValueAndShortestTextRoundApart) {
  struct Case {
    double value;
    int decimals;
    std::string exact;
    std::string shortest;
  };
  // 2.675 is stored just below 2.675, so the exact value rounds down to 2.67 while its shortest
  // text "2.675" rounds up to 2.68.
  const Case cases[] = {
      {2.675, 2, "2.67", "2.68"},
      {-1.005, 2, "-1.00", "-1.01"},
      {0.25, 1, "0.3", "0.3"},
      {12.3, 2, "12.30", "12.30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.exact) << c.value;
    EXPECT_EQ(formatShortestFixed(c.value, 0, c.decimals), c.shortest) << c.value;
  }
}

TEST(NumberText, Integers) {
  EXPECT_EQ(formatInt(0), "0");
  EXPECT_EQ(formatInt(9797), "9797");
  EXPECT_EQ(formatInt(-42), "-42");
}

}  // namespace
}  // namespace talmora
