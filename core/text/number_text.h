#pragma once

#include <cstdint>
#include <string>

namespace talmora {

// Shortest text that reads back to the same double. Whole values keep a point
// ("100.0", "50000.0"); an exponent appears only below 1e-6 or from 1e21 on
// ("1e-7", "1.5e+21"). NaN, "Infinity" and "-Infinity" as such.
std::string formatDouble(double value);

// A figure as the screen shows it: rounded to kShownDigits significant digits, then in
// the shortest form above, so that a sum a hair off its decimal shows as that decimal
// (45.251999999999995 -> "45.252", 0.1 + 0.2 -> "0.3"). Stored and exported numbers
// keep formatDouble.
inline constexpr int kShownDigits = 12;
std::string formatShown(double value);

// Two rules for a fixed number of decimals, both with ties away from zero. They differ
// on a figure whose shortest text ends in a 5 that the double itself falls short of:
// 2.675 to two decimals is "2.67" by the first, "2.68" by the second.

// The double's exact value rounded: `decimals` digits after the point (0 to 20), to the
// nearest such number; an exact tie of the binary value rounds away from zero:
// (0.25, 1) -> "0.3", (12.3, 2) -> "12.30". From 1e21 on, formatDouble.
std::string formatFixed(double value, int decimals);

// The shortest text rounded: `value` times 10^shift with `decimals` digits after the
// point, rounded on the value's shortest decimal text (the figure as a file writes it),
// a half there away from zero: (0.2215, 2, 1) -> "22.2", where 0.2215 * 100 as a double
// is just below 22.15.
std::string formatShortestFixed(double value, int shift, int decimals);

// Decimal digits with a leading minus when negative.
std::string formatInt(std::int64_t value);

}  // namespace talmora
