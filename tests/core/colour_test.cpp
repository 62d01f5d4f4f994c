#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "colour/colour.h"

namespace talmora::colour {
namespace {

// The hue in degrees (0..360) of an opaque colour; -1 for a grey.
double hue(std::uint32_t c) {
  const double r = (c >> 16 & 0xFF) / 255.0, g = (c >> 8 & 0xFF) / 255.0, b = (c & 0xFF) / 255.0;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
  if (d < 1e-9) return -1;
  double h = hi == r ? std::fmod((g - b) / d, 6.0) : hi == g ? (b - r) / d + 2 : (r - g) / d + 4;
  h *= 60;
  return h < 0 ? h + 360 : h;
}

double hueDistance(double a, double b) {
  const double d = std::abs(a - b);
  return std::min(d, 360 - d);
}

// Every element's non-crit, expectation and crit colour, as a text on the cards, reads on
// every ground a card takes (white over each theme's page colour, and white itself) and
// keeps the hue of its shade; where a darker shade of the swatch reads, it is the nearest.
TEST(TextColours, ElementShadesReadOnEveryCardGround) {
  std::vector<std::uint32_t> grounds{0xFFFFFFFFu, kCardGround};
  for (Swatch page : {Swatch::green, Swatch::brown, Swatch::lightBlue, Swatch::red, Swatch::blue, Swatch::purple,
                      Swatch::lightGreen, Swatch::grey})
    grounds.push_back(laidOver(0xCCFFFFFFu, argbOf({page, 100})));
  const char* roles[] = {"non-crit", "expectation", "crit"};
  for (const char* element : {"cryo", "pyro", "electro", "geo", "anemo", "hydro", "dendro", "physical"}) {
    const auto colours = tripletColours(elementTextSwatch(element));
    for (std::size_t role = 0; role < colours.size(); ++role) {
      const Colour part = colours[role];
      const Colour shown = readableShade(part);
      const std::uint32_t own = argbOf(part), out = argbOf(shown);
      const std::string what = std::string(element) + " " + roles[role];
      for (std::uint32_t ground : grounds)
        EXPECT_GE(contrastRatio(out, ground), kTextContrast) << what << " on " << std::hex << ground;
      if (hue(own) < 0) {
        EXPECT_LT(hue(out), 0) << what << ": a grey stays grey";
      } else {
        EXPECT_LE(hueDistance(hue(own), hue(out)), 20) << what;
      }
      if (shown.swatch == part.swatch && shown.shade > part.shade + 100) {
        EXPECT_LT(contrastRatio(argbOf({part.swatch, shown.shade - 100}), kCardGround), kTextContrast) << what;
      }
      if (contrastRatio(own, kCardGround) >= kTextContrast) {
        EXPECT_EQ(shown, part) << what << " already reads";
      }
    }
  }
}

// A pale ground under a white text deepens only as far as the text needs; a ground that
// lets it read is left as it is.
TEST(TextColours, GroundDeepensUnderAWhiteText) {
  const std::uint32_t white = 0xFFFFFFFFu, box = 0x4C000000u;
  const struct {
    std::uint32_t under;
    double least;
    bool kept;
  } cases[] = {
      {argbOf({Swatch::blue, 900}), kLargeTextContrast, true},
      {argbOf({Swatch::blue, 100}), kLargeTextContrast, false},
      {argbOf({Swatch::grey, 100}), kLargeTextContrast, false},
      {argbOf({Swatch::grey, 100}), kTextContrast, false},
  };
  for (const auto& c : cases) {
    const std::uint32_t fill = groundFor(white, box, c.under, c.least);
    EXPECT_EQ(fill & 0xFFFFFFu, 0u);  // still black, only more opaque
    EXPECT_GE(contrastRatio(white, laidOver(fill, c.under)), c.least) << std::hex << c.under;
    EXPECT_EQ(fill == box, c.kept) << std::hex << c.under;
    if (fill != box) {
      EXPECT_LT(contrastRatio(white, laidOver(fill - 0x0D000000u, c.under)), c.least) << "the least that reads";
    }
  }
}

}  // namespace
}  // namespace talmora::colour
