#include "calc/display_helpers.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "calc/global_state.h"


namespace talmora {

namespace {

ImageHosts& hostsStorage() {
    static ImageHosts hosts;
    return hosts;
}

// Enough fractional digits to hold every double's exact decimal expansion.
constexpr int kExactDigits = 1100;
constexpr int kMaxDecimals = 20;

// v written with exactly `decimals` decimals, rounded to nearest with exact ties
// away from zero. Works on the exact decimal expansion of v, so a value such as
// 0.125 (exact) rounds up while 0.15 (stored slightly below) rounds down.
std::string toFixed(double v, int decimals) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
    static thread_local char buf[kExactDigits + 400];
    const int len = std::snprintf(buf, sizeof buf, "%.*f", kExactDigits, std::fabs(v));
    if (len <= 0 || len >= static_cast<int>(sizeof buf)) return "NaN";
    std::string digits(buf, static_cast<std::size_t>(len));
    const std::size_t point = digits.find('.');
    const std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
    // Round half away from zero on the magnitude: the first dropped digit decides,
    // an exact half (5 followed by zeros only) goes up too.
    const bool up = digits[cut] >= '5';
    std::string kept = digits.substr(0, decimals == 0 ? point : cut);
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] == '.') continue;
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    if (std::signbit(v)) kept.insert(kept.begin(), '-');
    return kept;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at pos; saturates instead of overflowing.
std::size_t readNumber(std::string_view s, std::size_t pos, long long& out) {
    out = 0;
    std::size_t i = pos;
    for (; i < s.size() && isDigit(s[i]); ++i) {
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

std::string getUrlEndpoint(bool cnMode) {
    return cnMode ? imageHosts().china : imageHosts().international;
}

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
        if (p.index < 1 || p.index > static_cast<long long>(params.size())) {
            out.append(templ.substr(i, p.length));
        } else {
            const double value = params[static_cast<std::size_t>(p.index - 1)];
            const int decimals = static_cast<int>(p.decimals > kMaxDecimals ? kMaxDecimals : p.decimals);
            if (p.integer || !p.percent) {
                out += toFixed(value, decimals);
            } else {
                out += toFixed(value * 100, decimals);
                out.push_back('%');
            }
        }
        i += p.length;
    }
    return out;
}

}  // namespace talmora
