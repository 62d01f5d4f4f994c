#pragma once

// The colours of the table rows: a swatch of the toolkit's standard palette and a shade,
// or a plain RGB colour. Read by the damage-line tables and the option tables alike.

#include <array>
#include <cstdint>
#include <string_view>

namespace talmora::lines {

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

// The swatch of an element key ("cryo" light blue, "pyro" red, "electro" purple, "geo"
// yellow, "anemo" green, "hydro" blue, "dendro" light green, "physical" grey);
// Swatch::none for any other key.
Swatch elementSwatch(std::string_view element);

// The three colours of a triplet: shades 500, 700, 900 of a swatch.
std::array<Colour, 3> tripletColours(Swatch s);

}  // namespace talmora::lines
