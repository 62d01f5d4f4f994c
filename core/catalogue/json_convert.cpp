/*
 * Implements the conversions behind JsonConvert. Each target is reached through text: jsonTextForm
 * renders any JSON value as text, and that text is then parsed by hand as an integer, a double or
 * an ISO 8601 date and time. The parsers return no value or throw on text of the wrong form, and
 * JsonConvert::convert turns those outcomes into messages for debugPrint. That printer is one
 * function-local static shared by every converter: setDebugPrinter replaces it, and debugPrint
 * falls back to stderr while it is empty.
 */
#include "catalogue/json_convert.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <regex>

#include "text/number_text.h"

namespace talmora {
namespace {

// Built on first use and shared by every call, so setDebugPrinter and debugPrint always see the
// same printer.
JsonConvert::DebugPrinter& printer() {
  static JsonConvert::DebugPrinter p;
  return p;
}

// An all-space or empty text returns "" because the two cursors meet.
std::string trim(const std::string& text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

// An empty digit run counts as invalid: "0x" alone and a bare sign both fail here. A second sign,
// as in "--5", or inner spaces also fail, before from_chars sees the text.
bool allDigits(const std::string& s, std::size_t from, int base) {
  if (from >= s.size()) return false;
  for (std::size_t i = from; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (base == 16 ? !std::isxdigit(c) : !std::isdigit(c)) return false;
  }
  return true;
}

std::optional<std::int64_t> parseInt(const std::string& raw) {
  const std::string s = trim(raw);
  std::size_t i = 0;
  bool negative = false;
  // "+" sets negative to false, "-" sets it to true, and either one is consumed.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  // The size test needs a character after the "0", so "0" alone stays decimal zero.
  if (s.size() > i + 1 && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (!allDigits(s, i, base)) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto res = std::from_chars(s.data() + i, s.data() + s.size(), magnitude, base);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  // A negative number may reach 2^63, so "-9223372036854775808" fits. A positive one stops at
  // INT64_MAX, so "9223372036854775808" gives no value.
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(INT64_MAX) + 1 : INT64_MAX;
  if (magnitude > limit) return std::nullopt;
  // The unsigned subtraction wraps modulo 2^64, and the conversion back gives -magnitude. For
  // example, 2^63 becomes INT64_MIN.
  if (negative) return static_cast<std::int64_t>(0 - magnitude);
  return static_cast<std::int64_t>(magnitude);
}

// Digits with an optional point (at least one digit) and an optional exponent.
bool isDecimalNumber(const std::string& s) {
  // Accepts ".5", "5." and "1e-3". Rejects ".", "1e" and "e5".
  const auto digit = [&s](std::size_t i) { return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); };
  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  while (digit(i)) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == s.size();
}

// Optional sign, digits with optional point and exponent, NaN or Infinity.
std::optional<double> parseDouble(const std::string& raw) {
  const std::string s = trim(raw);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // Only the exact words "NaN" and "Infinity" are special. A sign before "NaN" is ignored.
  const std::string body = s.substr(i);
  if (body == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (body == "Infinity") {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  // Screening first keeps from_chars from accepting forms such as "inf" or "nan" in any case.
  if (!isDecimalNumber(body)) return std::nullopt;
  double v = 0;
  const auto res = std::from_chars(body.data(), body.data() + body.size(), v);
  if (res.ptr != body.data() + body.size()) return std::nullopt;
  // from_chars leaves v untouched when out of range, so the exponent's sign picks the result:
  // "1e-400" reads as 0 and "1e400" as infinity.
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow reads as infinity, underflow as zero.
    const auto e = body.find_first_of("eE");
    const bool tiny = e != std::string::npos && e + 1 < body.size() && body[e + 1] == '-';
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (res.ec != std::errc()) {
    return std::nullopt;
  }
  return negative ? -v : v;
}

// Strings inside the list are not quoted: ["a", 1] becomes "[a, 1]".
std::string listText(const Json& v) {
  std::string out = "[";
  bool first = true;
  for (const auto& e : v) {
    if (!first) out += ", ";
    first = false;
    out += jsonTextForm(e);
  }
  return out + "]";
}

// Keys are unquoted and come in the object's insertion order, which ordered_json keeps.
std::string objectText(const Json& v) {
  std::string out = "{";
  bool first = true;
  for (const auto& [k, e] : v.items()) {
    if (!first) out += ", ";
    first = false;
    out += k + ": " + jsonTextForm(e);
  }
  return out + "}";
}

}  // namespace

// Null, discarded and binary values all fall through to "null".
std::string jsonTextForm(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return value.get<std::string>();
    case Json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float: return formatDouble(value.get<double>());
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::array: return listText(value);
    case Json::value_t::object: return objectText(value);
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary: break;
  }
  return "null";
}

// An empty function is stored as is; debugPrint then writes to stderr again.
void JsonConvert::setDebugPrinter(DebugPrinter p) { printer() = std::move(p); }

void JsonConvert::debugPrint(const std::string& message) {
  if (printer()) {
    printer()(message);
  } else {
    std::cerr << message << '\n';
  }
}

// Integer text wins first; otherwise a double is cut toward zero, so "12.9" gives 12 and "-3.7"
// gives -3. 9223372036854775807.0 rounds to 2^63 as a double, so any t at or above it clamps to
// INT64_MAX, and "1e30" gives INT64_MAX. Non-numeric text gives no value, and "NaN" throws
// domain_error.
std::optional<std::int64_t> JsonConvert::textToInt(const std::string& text) {
  if (auto v = parseInt(text)) return v;
  const auto d = parseDouble(text);
  if (!d) return std::nullopt;
  if (!std::isfinite(*d)) throw std::domain_error("Unsupported operation: " + formatDouble(*d) + ".toInt()");
  const double t = std::trunc(*d);
  if (t >= 9223372036854775807.0) return INT64_MAX;
  if (t <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(t);
}

double JsonConvert::textToDouble(const std::string& text) {
  if (auto v = parseDouble(text)) return *v;
  throw std::invalid_argument("FormatException: Invalid double " + text);
}

JsonDateTime JsonConvert::textToDateTime(const std::string& text) {
  // Groups: 1 year (4–6 digits, optional sign), 2 month, 3 day, 4–6 hour, minute, second, 7
  // fraction, 8 whole zone, 9 offset sign, 10–11 offset hours and minutes. Dashes and colons are
  // optional.
  static const std::regex kIso(
      R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)");
  std::smatch m;
  if (!std::regex_match(text, m, kIso)) throw std::invalid_argument("FormatException: Invalid date format " + text);
  // Groups that did not match read as 0, so a date without a time gets midnight. std::stoi accepts
  // a leading sign on the year.
  const auto num = [&m](int i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
  JsonDateTime dt;
  dt.year = num(1);
  dt.month = num(2);
  dt.day = num(3);
  dt.hour = num(4);
  dt.minute = num(5);
  dt.second = num(6);
  if (m[7].matched) {
    // The fraction is cut to six digits, then padded on the right: ".5" gives 500000 and
    // ".1234567" gives 123456.
    std::string frac = m[7].str().substr(0, 6);
    frac.append(6 - frac.size(), '0');
    dt.microsecond = std::stoi(frac);
  }
  // "Z" sets the offset to 0. "-05:30" gives -(5*60+30) = -330. Without a zone the offset stays
  // empty.
  if (m[8].matched) {
    if (m[9].matched) {
      const int minutes = num(10) * 60 + num(11);
      dt.utcOffsetMinutes = m[9].str() == "-" ? -minutes : minutes;
    } else {
      dt.utcOffsetMinutes = 0;
    }
  }
  return dt;
}

JsonConvert& jsonConvert() {
  static JsonConvert instance;
  return instance;
}

}  // namespace talmora
