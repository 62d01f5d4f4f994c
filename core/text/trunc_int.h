#pragma once

// The whole part of a double as a 64-bit integer, defined for every input.

#include <cmath>
#include <cstdint>
#include <limits>

namespace talmora {

// What a truncation gives for an infinity: the end of the range it points to, or 0.
enum class Infinite : unsigned char { saturate, zero };

// The whole part of x, cut toward zero and held inside the 64-bit range (a value past
// either end gives that end); NaN gives 0, an infinity what `infinite` says.
inline std::int64_t truncInt(double x, Infinite infinite = Infinite::saturate) {
  if (std::isnan(x) || (std::isinf(x) && infinite == Infinite::zero)) return 0;
  constexpr double kEnd = 9223372036854775807.0;  // 2^63, the first double past the top
  if (x >= kEnd) return std::numeric_limits<std::int64_t>::max();
  if (x <= -kEnd) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

}  // namespace talmora
