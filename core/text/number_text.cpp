#include "text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace talmora {
namespace {

std::string nonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// The shortest decimal digits that read back to `mag` (finite, not negative), with
// neither point nor sign, and the power of ten of the first: 0.0125 -> {"125", -2}.
struct ShortestDigits {
  std::string digits;
  int exp10 = 0;
};

ShortestDigits shortestDigits(double mag) {
  std::array<char, 64> buf{};  // zero-filled: atoi finds the exponent's end
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), mag, std::chars_format::scientific);
  ShortestDigits out;
  const char* c = buf.data();  // "d[.ddd]e[+-]xx"
  for (; c != res.ptr && *c != 'e'; ++c)
    if (*c != '.') out.digits.push_back(*c);
  out.exp10 = std::atoi(c + 1);
  return out;
}

}  // namespace

std::string formatDouble(double value) {
  if (!std::isfinite(value)) return nonFinite(value);
  const double mag = std::fabs(value);
  const auto [digits, exp10] = shortestDigits(mag);
  const int k = static_cast<int>(digits.size());
  const int n = exp10 + 1;  // position of the point after the first n digits

  std::string out = std::signbit(value) ? "-" : "";
  if (mag == 0) return out + "0.0";
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
    out += ".0";
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(n));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += (n - 1 < 0) ? '-' : '+';
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

namespace {

// Adds one at the last place of a digit string: "199" -> "200", "99" -> "100".
void carryOne(std::string& digits) {
  int i = static_cast<int>(digits.size()) - 1;
  while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
  if (i < 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[static_cast<std::size_t>(i)];
  }
}

// The text of a digit string whose last `decimals` digits are the fraction. A negative
// value that rounds to zero prints without a sign.
std::string joinDigits(std::string kept, int decimals, bool negative) {
  if (kept.size() <= static_cast<std::size_t>(decimals))
    kept.insert(0, static_cast<std::size_t>(decimals) + 1 - kept.size(), '0');
  const std::size_t intLen = kept.size() - static_cast<std::size_t>(decimals);
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  std::string out = negative && !zero ? "-" : "";
  out += kept.substr(0, intLen);
  if (decimals > 0) {
    out += '.';
    out += kept.substr(intLen);
  }
  return out;
}

}  // namespace

std::string formatShown(double value) {
  if (!std::isfinite(value) || value == 0) return formatDouble(value);
  std::array<char, 64> buf{};
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific, kShownDigits - 1);
  double rounded = value;
  std::from_chars(buf.data(), res.ptr, rounded);
  return formatDouble(rounded);
}

std::string formatFixed(double value, int decimals) {
  if (decimals < 0 || decimals > 20) throw std::out_of_range("decimals must be 0 to 20");
  if (!std::isfinite(value)) return nonFinite(value);
  const double mag = std::fabs(value);
  if (mag >= 1e21) return formatDouble(value);

  // The exact decimal expansion has one fraction digit per binary fraction digit. Only a
  // value whose expansion ends one digit past the kept ones, in a 5, is a tie; every
  // other value is rounded alike by the library (ties to even) and away from zero.
  int fractionDigits = 0;
  if (mag != 0) {
    int exp = 0;
    const auto bits = static_cast<std::uint64_t>(std::ldexp(std::frexp(mag, &exp), 53));  // mag = bits * 2^(exp-53)
    fractionDigits = std::max(0, 53 - exp - std::countr_zero(bits));
  }
  const bool tie = fractionDigits == decimals + 1;
  std::array<char, 64> buf{};  // below 1e21: at most 21 + 1 + 21 characters
  const auto res =
      std::to_chars(buf.data(), buf.data() + buf.size(), mag, std::chars_format::fixed, tie ? decimals + 1 : decimals);
  std::string kept;
  for (const char* c = buf.data(); c != res.ptr; ++c)
    if (*c != '.') kept.push_back(*c);
  if (tie) {
    kept.pop_back();  // the 5, exactly
    carryOne(kept);
  }
  return joinDigits(std::move(kept), decimals, value < 0);
}

std::string formatShortestFixed(double value, int shift, int decimals) {
  if (!std::isfinite(value)) return nonFinite(value);
  // Zero has no first significant digit to place: only the zeros of the kept places.
  if (value == 0) return joinDigits({}, decimals, false);
  auto [digits, exp10] = shortestDigits(std::fabs(value));
  // The first digit stands `point` places before the point of the shifted figure.
  int point = exp10 + 1 + shift;
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  const int keep = point + decimals;  // digits kept, counted from the first
  std::string kept;
  char next = '0';
  if (keep >= static_cast<int>(digits.size())) {
    kept = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
  } else if (keep >= 0) {
    kept = digits.substr(0, static_cast<std::size_t>(keep));
    next = digits[static_cast<std::size_t>(keep)];
  }
  if (next >= '5') carryOne(kept);
  return joinDigits(std::move(kept), decimals, value < 0);
}

std::string formatInt(std::int64_t value) { return std::to_string(value); }

}  // namespace talmora
