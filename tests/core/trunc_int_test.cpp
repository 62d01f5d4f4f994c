#include "text/trunc_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace talmora {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(TruncInt, CutsTowardZeroAndHoldsEveryInputInRange) {
  struct Case {
    double x;
    std::int64_t saturated;  // Infinite::saturate, the default
    std::int64_t zeroed;     // Infinite::zero
  };
  const Case cases[] = {
      {0.0, 0, 0},
      {-0.0, 0, 0},
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {0.5, 0, 0},
      {-0.999, 0, 0},
      {123456789.75, 123456789, 123456789},
      {9007199254740993.0, 9007199254740992, 9007199254740992},
      // The ends: 2^63 and past it hold at the top, -2^63 and past it at the bottom.
      {9223372036854775807.0, kMax, kMax},
      {1e300, kMax, kMax},
      {-9223372036854775808.0, kMin, kMin},
      {-1e300, kMin, kMin},
      // The largest double below 2^63 is exact.
      {9223372036854774784.0, 9223372036854774784, 9223372036854774784},
      {kNaN, 0, 0},
      {-kNaN, 0, 0},
      {kInf, kMax, 0},
      {-kInf, kMin, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(truncInt(c.x), c.saturated) << c.x;
    EXPECT_EQ(truncInt(c.x, Infinite::saturate), c.saturated) << c.x;
    EXPECT_EQ(truncInt(c.x, Infinite::zero), c.zeroed) << c.x;
  }
}

}  // namespace
}  // namespace talmora
