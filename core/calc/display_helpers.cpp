/*
 * Keeps the process-wide image host settings, picks a data source's base address from them, and
 * fills talent description templates. parseDesc walks the template one character at a time. At
 * each '{' it asks matchPlaceholder whether a complete {paramN:...} token starts there, and
 * matchPlaceholder uses readNumber for the index and the decimals. Text that does not form a
 * complete token is copied unchanged.
 */
#include "calc/display_helpers.h"

#include <utility>

#include "calc/global_state.h"
#include "text/number_text.h"

namespace talmora {

namespace {

// A function-local static, so the defaults exist on first use; setImageHosts overwrites this same
// object that imageHosts returns.
ImageHosts& hostsStorage() {
  static ImageHosts hosts;
  return hosts;
}

constexpr int kMaxDecimals = 20;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at pos; saturates instead of overflowing.
std::size_t readNumber(std::string_view s, std::size_t pos, long long& out) {
  out = 0;
  std::size_t i = pos;
  for (; i < s.size() && isDigit(s[i]); ++i) {
    // At 1e9 or more, later digits are still consumed but no longer added. For example,
    // "12345678901" reads as 1234567890 with length 11.
    if (out < 1'000'000'000LL) out = out * 10 + (s[i] - '0');
  }
  return i - pos;
}

struct Placeholder {
  std::size_t length = 0;  // 0: no placeholder here
  long long index = 0;
  long long decimals = 0;
  bool percent = false;
  bool integer = false;
};

// Matches {param<digits>:[F<digits>][P][I]} at pos.
Placeholder matchPlaceholder(std::string_view s, std::size_t pos) {
  constexpr std::string_view head = "{param";
  Placeholder p;
  if (s.substr(pos, head.size()) != head) return p;
  std::size_t i = pos + head.size();
  const std::size_t n = readNumber(s, i, p.index);
  if (n == 0) return p;
  i += n;
  if (i >= s.size() || s[i] != ':') return p;
  ++i;
  if (i < s.size() && s[i] == 'F') {
    const std::size_t d = readNumber(s, i + 1, p.decimals);
    // An 'F' with no digits is not consumed, so the checks that follow see 'F' rather than 'P',
    // 'I' or '}', and the token does not match.
    if (d > 0) i += 1 + d;
  }
  if (i < s.size() && s[i] == 'P') {
    p.percent = true;
    ++i;
  }
  if (i < s.size() && s[i] == 'I') {
    p.integer = true;
    ++i;
  }
  if (i >= s.size() || s[i] != '}') return p;
  p.length = i + 1 - pos;
  return p;
}

}  // namespace

const ImageHosts& imageHosts() { return hostsStorage(); }

void setImageHosts(ImageHosts hosts) { hostsStorage() = std::move(hosts); }

std::string getUrlEndpoint(bool cnMode) { return cnMode ? imageHosts().china : imageHosts().international; }

std::string getUrlEndpoint() { return getUrlEndpoint(GlobalState::instance().cnMode()); }

std::string parseDesc(std::string_view templ, std::span<const double> params) {
  std::string out;
  out.reserve(templ.size() + 8);
  std::size_t i = 0;
  while (i < templ.size()) {
    const Placeholder p = templ[i] == '{' ? matchPlaceholder(templ, i) : Placeholder{};
    if (p.length == 0) {
      out.push_back(templ[i]);
      ++i;
      continue;
    }
    // Indices are 1-based, so {param0:} or an index past the end is copied as written.
    if (p.index < 1 || p.index > static_cast<long long>(params.size())) {
      out.append(templ.substr(i, p.length));
    } else {
      const double value = params[static_cast<std::size_t>(p.index - 1)];
      const int decimals = static_cast<int>(p.decimals > kMaxDecimals ? kMaxDecimals : p.decimals);
      // 'I' overrides 'P'. For 0.256, {param1:F1PI} writes 0.3 and {param1:F1P} writes 25.6%.
      if (p.integer || !p.percent) {
        out += formatFixed(value, decimals);
      } else {
        out += formatFixed(value * 100, decimals);
        out.push_back('%');
      }
    }
    i += p.length;
  }
  return out;
}

}  // namespace talmora
