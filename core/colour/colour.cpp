/*
 * Maps named swatches of ten shades each to packed 0xAARRGGBB values, and adjusts colours until
 * text and background reach a requested contrast ratio. argbOf turns a Colour (swatch, shade, raw
 * rgb) into a packed value; contrastRatio compares weighted linear luminance after laying
 * translucent text over its ground. readableOn, groundFor and readableShade look for a near
 * variant that reaches the ratio: first by raising opacity, then by trying later shades of the
 * swatch, last by blending towards black or white.
 */
#include "colour/colour.h"

#include <algorithm>
#include <cmath>

namespace talmora::colour {

std::string_view swatchName(Swatch s) {
  switch (s) {
    case Swatch::none: return "none";
    case Swatch::black: return "black";
    case Swatch::red: return "red";
    case Swatch::blue: return "blue";
    case Swatch::lightBlue: return "lightBlue";
    case Swatch::purple: return "purple";
    case Swatch::yellow: return "yellow";
    case Swatch::green: return "green";
    case Swatch::lightGreen: return "lightGreen";
    case Swatch::grey: return "grey";
    case Swatch::greenAccent: return "greenAccent";
    case Swatch::pink: return "pink";
    case Swatch::blueGrey: return "blueGrey";
    case Swatch::teal: return "teal";
    case Swatch::amber: return "amber";
    case Swatch::deepPurple: return "deepPurple";
    case Swatch::orange: return "orange";
    case Swatch::cyan: return "cyan";
    case Swatch::indigo: return "indigo";
    case Swatch::brown: return "brown";
    case Swatch::tealAccent: return "tealAccent";
    case Swatch::lightBlueAccent: return "lightBlueAccent";
    case Swatch::blueAccent: return "blueAccent";
    case Swatch::rgb: return "rgb";
  }
  // Reached only for a value outside the listed enumerators.
  return "none";
}

// Case-sensitive exact match; any other text, "Cryo" included, gives Swatch::none.
Swatch elementTextSwatch(std::string_view element) {
  if (element == "cryo") return Swatch::lightBlue;
  if (element == "pyro") return Swatch::red;
  if (element == "electro") return Swatch::purple;
  if (element == "geo") return Swatch::yellow;
  if (element == "anemo") return Swatch::green;
  if (element == "hydro") return Swatch::blue;
  if (element == "dendro") return Swatch::lightGreen;
  if (element == "physical") return Swatch::grey;
  return Swatch::none;
}

std::array<Colour, 3> tripletColours(Swatch s) {
  // Swatch::none yields three value-initialised Colours instead of shades.
  if (s == Swatch::none) return {};
  return {Colour{s, 500}, Colour{s, 700}, Colour{s, 900}};
}

namespace {

using Shades = std::array<std::uint32_t, 10>;

constexpr Shades kGreen{0xFFE8F5E9, 0xFFC8E6C9, 0xFFA5D6A7, 0xFF81C784, 0xFF66BB6A,
                        0xFF4CAF50, 0xFF43A047, 0xFF388E3C, 0xFF2E7D32, 0xFF1B5E20};
constexpr Shades kBrown{0xFFEFEBE9, 0xFFD7CCC8, 0xFFBCAAA4, 0xFFA1887F, 0xFF8D6E63,
                        0xFF795548, 0xFF6D4C41, 0xFF5D4037, 0xFF4E342E, 0xFF3E2723};
constexpr Shades kLightBlue{0xFFE1F5FE, 0xFFB3E5FC, 0xFF81D4FA, 0xFF4FC3F7, 0xFF29B6F6,
                            0xFF03A9F4, 0xFF039BE5, 0xFF0288D1, 0xFF0277BD, 0xFF01579B};
constexpr Shades kRed{0xFFFFEBEE, 0xFFFFCDD2, 0xFFEF9A9A, 0xFFE57373, 0xFFEF5350,
                      0xFFF44336, 0xFFE53935, 0xFFD32F2F, 0xFFC62828, 0xFFB71C1C};
constexpr Shades kBlue{0xFFE3F2FD, 0xFFBBDEFB, 0xFF90CAF9, 0xFF64B5F6, 0xFF42A5F5,
                       0xFF2196F3, 0xFF1E88E5, 0xFF1976D2, 0xFF1565C0, 0xFF0D47A1};
constexpr Shades kPurple{0xFFF3E5F5, 0xFFE1BEE7, 0xFFCE93D8, 0xFFBA68C8, 0xFFAB47BC,
                         0xFF9C27B0, 0xFF8E24AA, 0xFF7B1FA2, 0xFF6A1B9A, 0xFF4A148C};
constexpr Shades kLightGreen{0xFFF1F8E9, 0xFFDCEDC8, 0xFFC5E1A5, 0xFFAED581, 0xFF9CCC65,
                             0xFF8BC34A, 0xFF7CB342, 0xFF689F38, 0xFF558B2F, 0xFF33691E};
constexpr Shades kGrey{0xFFFAFAFA, 0xFFF5F5F5, 0xFFEEEEEE, 0xFFE0E0E0, 0xFFBDBDBD,
                       0xFF9E9E9E, 0xFF757575, 0xFF616161, 0xFF424242, 0xFF212121};
constexpr Shades kYellow{0xFFFFFDE7, 0xFFFFF9C4, 0xFFFFF59D, 0xFFFFF176, 0xFFFFEE58,
                         0xFFFFEB3B, 0xFFFDD835, 0xFFFBC02D, 0xFFF9A825, 0xFFF57F17};
constexpr Shades kIndigo{0xFFE8EAF6, 0xFFC5CAE9, 0xFF9FA8DA, 0xFF7986CB, 0xFF5C6BC0,
                         0xFF3F51B5, 0xFF3949AB, 0xFF303F9F, 0xFF283593, 0xFF1A237E};
constexpr Shades kAmber{0xFFFFF8E1, 0xFFFFECB3, 0xFFFFE082, 0xFFFFD54F, 0xFFFFCA28,
                        0xFFFFC107, 0xFFFFB300, 0xFFFFA000, 0xFFFF8F00, 0xFFFF6F00};
constexpr Shades kPink{0xFFFCE4EC, 0xFFF8BBD0, 0xFFF48FB1, 0xFFF06292, 0xFFEC407A,
                       0xFFE91E63, 0xFFD81B60, 0xFFC2185B, 0xFFAD1457, 0xFF880E4F};
constexpr Shades kBlueGrey{0xFFECEFF1, 0xFFCFD8DC, 0xFFB0BEC5, 0xFF90A4AE, 0xFF78909C,
                           0xFF607D8B, 0xFF546E7A, 0xFF455A64, 0xFF37474F, 0xFF263238};
constexpr Shades kTeal{0xFFE0F2F1, 0xFFB2DFDB, 0xFF80CBC4, 0xFF4DB6AC, 0xFF26A69A,
                       0xFF009688, 0xFF00897B, 0xFF00796B, 0xFF00695C, 0xFF004D40};
constexpr Shades kDeepPurple{0xFFEDE7F6, 0xFFD1C4E9, 0xFFB39DDB, 0xFF9575CD, 0xFF7E57C2,
                             0xFF673AB7, 0xFF5E35B1, 0xFF512DA8, 0xFF4527A0, 0xFF311B92};
constexpr Shades kOrange{0xFFFFF3E0, 0xFFFFE0B2, 0xFFFFCC80, 0xFFFFB74D, 0xFFFFA726,
                         0xFFFF9800, 0xFFFB8C00, 0xFFF57C00, 0xFFEF6C00, 0xFFE65100};
constexpr Shades kCyan{0xFFE0F7FA, 0xFFB2EBF2, 0xFF80DEEA, 0xFF4DD0E1, 0xFF26C6DA,
                       0xFF00BCD4, 0xFF00ACC1, 0xFF0097A7, 0xFF00838F, 0xFF006064};

// The place of a shade (50, 100, ..., 900) in a swatch's ten; -1 for any other value.
int shadeIndex(int level) {
  // 50 is the first shade, so 50 gives 0, 100 gives 1 and 900 gives 9; 150 or 1000 give -1.
  if (level == 50) return 0;
  return level >= 100 && level <= 900 && level % 100 == 0 ? level / 100 : -1;
}

constexpr std::uint32_t kOpaque = 0xFF000000u;

int alphaOf(std::uint32_t c) { return static_cast<int>(c >> 24); }
// Extracts one 8-bit channel: shift 16 is red, 8 green, 0 blue; alphaOf reads the top byte.
int part(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFFu); }
std::uint32_t withAlpha(std::uint32_t c, int alpha) {
  return (static_cast<std::uint32_t>(alpha) << 24) | (c & 0xFFFFFFu);
}

double channel(int c) {
  // Converts an 8-bit channel to linear light: small values scale linearly, larger ones follow the
  // 2.4 power curve.
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(std::uint32_t c) {
  // Weights the linear channels, green most; alpha is ignored, so white gives 1.0 and black 0.0.
  return 0.2126 * channel(part(c, 16)) + 0.7152 * channel(part(c, 8)) + 0.0722 * channel(part(c, 0));
}

// `a` moved a share `k` (0..1) of the way to `b`, channel by channel; opaque.
std::uint32_t mixed(std::uint32_t a, std::uint32_t b, double k) {
  std::uint32_t out = kOpaque;
  for (int shift : {16, 8, 0}) {
    // Each channel is interpolated, then rounded: red 0 moving towards 255 with k 0.5 gives 127.5,
    // rounded to 128.
    const double v = part(a, shift) + (part(b, shift) - part(a, shift)) * k;
    out |= static_cast<std::uint32_t>(std::lround(v)) << shift;
  }
  return out;
}

// `c` at the least opacity, from its own up in steps of 13, for which `reads` holds; fully
// opaque when none does.
template <typename Reads>
std::uint32_t opaqueEnough(std::uint32_t c, Reads reads) {
  while (!reads(c) && alphaOf(c) < 255) c = withAlpha(c, std::min(255, alphaOf(c) + 13));
  // Alpha 128 climbs 141, 154 and on to 245, then is capped at 255 instead of 258; the loop stops
  // there whether or not reads holds.
  return c;
}

}  // namespace

// Swatches without a table (none, black, the accent swatches, rgb) return nullptr, which callers
// treat as having no shades.
const std::array<std::uint32_t, 10>* swatchShades(Swatch s) {
  switch (s) {
    case Swatch::green: return &kGreen;
    case Swatch::brown: return &kBrown;
    case Swatch::lightBlue: return &kLightBlue;
    case Swatch::red: return &kRed;
    case Swatch::blue: return &kBlue;
    case Swatch::purple: return &kPurple;
    case Swatch::lightGreen: return &kLightGreen;
    case Swatch::grey: return &kGrey;
    case Swatch::yellow: return &kYellow;
    case Swatch::indigo: return &kIndigo;
    case Swatch::amber: return &kAmber;
    case Swatch::pink: return &kPink;
    case Swatch::blueGrey: return &kBlueGrey;
    case Swatch::teal: return &kTeal;
    case Swatch::deepPurple: return &kDeepPurple;
    case Swatch::orange: return &kOrange;
    case Swatch::cyan: return &kCyan;
    default: return nullptr;
  }
}

Swatch shadedSwatch(std::string_view name) {
  // Walks the enum's integer values up to rgb and matches names only among swatches that have
  // tables, so "black" or "greenAccent" give Swatch::none.
  for (int i = 0; i <= static_cast<int>(Swatch::rgb); ++i) {
    const auto s = static_cast<Swatch>(i);
    if (swatchShades(s) && swatchName(s) == name) return s;
  }
  return Swatch::none;
}

std::uint32_t argbOf(const Colour& c) {
  // Black and rgb bypass the tables; an rgb value is forced opaque whatever its top byte holds.
  if (c.swatch == Swatch::black) return kOpaque;
  if (c.swatch == Swatch::rgb) return kOpaque | c.rgb;
  const Shades* s = swatchShades(c.swatch);
  // 0 marks a colour with no value; readableShade returns such a colour unchanged.
  if (!s) return 0;
  const int i = shadeIndex(c.shade);
  // Shade 450, for instance, reads index 5, the same as shade 500.
  return (*s)[static_cast<std::size_t>(i < 0 ? 5 : i)];  // the main shade for any other value
}

std::uint32_t laidOver(std::uint32_t colour, std::uint32_t ground) {
  // Translucent text is blended over the ground by its alpha, so alpha 51 moves the ground 20%
  // towards the colour; the ground's own alpha is unused and the result is opaque.
  if (alphaOf(colour) == 255) return colour;
  return mixed(ground, colour, alphaOf(colour) / 255.0);
}

double contrastRatio(std::uint32_t text, std::uint32_t ground) {
  // The 0.05 offsets keep the ratio finite, and max over min keeps it at least 1 in either order:
  // black on white gives 1.05 / 0.05 = 21.
  const double a = luminance(laidOver(text, ground)) + 0.05;
  const double b = luminance(ground) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

std::uint32_t readableOn(std::uint32_t text, std::uint32_t ground, double least) {
  const auto reads = [&](std::uint32_t c) { return contrastRatio(c, ground) >= least; };
  // Raising opacity is tried first because it keeps the hue; when it fails, c comes back fully
  // opaque.
  const std::uint32_t c = opaqueEnough(text, reads);
  if (reads(c)) return c;
  // Towards black on a light ground, towards white on a dark one; one of them always reads.
  const std::uint32_t end =
      contrastRatio(kOpaque, ground) >= contrastRatio(0xFFFFFFFFu, ground) ? kOpaque : 0xFFFFFFFFu;
  // Blends in 5% steps from the opaque colour towards the chosen end and returns the first blend
  // that reads, so the colour moves no further than the 20 steps need.
  for (int step = 1; step <= 20; ++step) {
    const std::uint32_t m = mixed(c, end, step / 20.0);
    if (reads(m)) return m;
  }
  return end;
}

std::uint32_t groundFor(std::uint32_t text, std::uint32_t fill, std::uint32_t under, double least) {
  // Raises the fill's opacity over `under` until the unchanged text reads on the combined colour.
  return opaqueEnough(fill, [&](std::uint32_t f) { return contrastRatio(text, laidOver(f, under)) >= least; });
}

Colour readableShade(const Colour& c, std::uint32_t ground, double least) {
  const std::uint32_t own = argbOf(c);
  // A colour with no value, or one that already reaches the ratio, is kept as given, shade
  // included.
  if (own == 0 || contrastRatio(own, ground) >= least) return c;
  if (const Shades* s = swatchShades(c.swatch)) {
    const int from = shadeIndex(c.shade);
    // Tries only shades after the current one: shade 500 tries 600 through 900, and 900 tries
    // none; an off-table shade starts after 500.
    for (int i = (from < 0 ? 5 : from) + 1; i < 10; ++i)
      if (contrastRatio((*s)[static_cast<std::size_t>(i)], ground) >= least) return {c.swatch, i * 100, 0};
  }
  // Falls back to an rgb Colour holding the low 24 bits of readableOn's result; argbOf later reads
  // it as opaque.
  return {Swatch::rgb, 0, readableOn(own, ground, least) & 0xFFFFFFu};
}

}  // namespace talmora::colour
