/*
 * Maps swatches to their names and element keys to swatches, and builds the three-shade triplet of
 * a swatch; each function is a pure lookup with no shared state.
 */
#include "expr/colour.h"

namespace talmora::lines {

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
  // Reached only by a value outside the enumerators, such as one cast from a stored byte; it
  // prints as none.
  return "none";
}

// The comparison is exact and case-sensitive: "Cryo" or " cryo" falls through to Swatch::none.
Swatch elementSwatch(std::string_view element) {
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
  // Swatch::none yields three default Colours (none, shade 0) rather than none at shades 500, 700
  // and 900, so a missing element colours nothing.
  if (s == Swatch::none) return {};
  return {Colour{s, 500}, Colour{s, 700}, Colour{s, 900}};
}

}  // namespace talmora::lines
