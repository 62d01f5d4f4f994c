#pragma once

// Colours as the program names them: a swatch of the toolkit's standard palette and a
// shade, or a plain RGB colour; and the contrast of texts on their grounds. Depends on
// nothing: the damage-line and option tables, the build card and the app all read it.

#include <array>
#include <cstdint>
#include <string_view>

namespace talmora::colour {

// Colour swatches of the toolkit's standard palette.
enum class Swatch : unsigned char {
  none,  // no colour: default text colour, no bar fill
  black,
  red,
  blue,
  lightBlue,
  purple,
  yellow,
  green,
  lightGreen,
  grey,
  greenAccent,
  pink,
  blueGrey,
  teal,
  amber,
  deepPurple,
  orange,
  cyan,
  indigo,
  brown,
  tealAccent,
  lightBlueAccent,
  blueAccent,
  rgb,  // the colour `rgb` of the Colour, opaque
};

struct Colour {
  Swatch swatch = Swatch::none;
  int shade = 0;          // 50..900, 100..700 for accents; 0 for black and none
  std::uint32_t rgb = 0;  // 0xRRGGBB of Swatch::rgb
  bool operator==(const Colour&) const = default;
};

std::string_view swatchName(Swatch s);

// The swatch of an element's texts, the damage lines, by its key ("cryo" light blue,
// "pyro" red, "electro" purple, "geo" yellow, "anemo" green, "hydro" blue, "dendro" light
// green, "physical" grey); Swatch::none for any other key. A text takes the shade that
// reads on its ground (readableShade), so geo keeps its yellow. Grounds filled in the
// element's colour under white text take ElementTypeInfo::groundSwatch instead, where geo
// is brown: no yellow holds white text.
Swatch elementTextSwatch(std::string_view element);

// The three colours of a triplet: shades 500, 700, 900 of a swatch.
std::array<Colour, 3> tripletColours(Swatch s);

// The ten shades 50, 100, 200, ..., 900 of a swatch as 0xAARRGGBB; nullptr for a swatch
// without them (none, black, the accents, rgb).
const std::array<std::uint32_t, 10>* swatchShades(Swatch s);
// The swatch with shades of a name ("green", "lightBlue", ...); Swatch::none for any other.
Swatch shadedSwatch(std::string_view name);
// A colour as 0xAARRGGBB, opaque; 0 (transparent) for none and for the accents.
std::uint32_t argbOf(const Colour& c);

// Contrast of texts, colours as 0xAARRGGBB. A text reads at kTextContrast against its
// ground, a large one (24 px, or 18.66 px bold) at kLargeTextContrast.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;

// `colour` laid over an opaque `ground`.
std::uint32_t laidOver(std::uint32_t colour, std::uint32_t ground);
// The contrast ratio (1 to 21) of `text` drawn on an opaque `ground`; a translucent text
// counts as laid over the ground.
double contrastRatio(std::uint32_t text, std::uint32_t ground);
// `text` where it reaches `least` on `ground`; else the closest colour that does: a
// translucent text made more opaque, then darker on a light ground or lighter on a dark
// one, keeping its hue.
std::uint32_t readableOn(std::uint32_t text, std::uint32_t ground, double least = kTextContrast);
// The least opacity, from `fill`'s own up, at which `fill` over `under` makes a ground on
// which `text` reaches `least`; fully opaque when none does.
std::uint32_t groundFor(std::uint32_t text, std::uint32_t fill, std::uint32_t under, double least);

// The ground of texts on the cards: white at 80 % over the deepest page colour under them
// (shade 100 of purple).
inline constexpr std::uint32_t kCardGround = 0xFFF9F2FA;

// The colour a text of `c` takes on `ground`: `c` where it reads; else the nearest darker
// shade of its swatch that does; else, past shade 900, `c` deepened until it does.
Colour readableShade(const Colour& c, std::uint32_t ground = kCardGround, double least = kTextContrast);

}  // namespace talmora::colour
