/*
 * Builds one character's options: a Pyro stack slider from 0 to 10 in ten whole steps, fixed to
 * width 150, and one switch chip for a flat Pyro bonus.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> yoimiya() {
  return {row({slider(key("Tricks of the Trouble-Maker:2% pyro per stack"), W(yoimiyaTricksStack), 0, 10, 10)
                   .sliderColours({Swatch::red, 500}, {Swatch::red, 200})
                   .width(150)})};
}

std::vector<Node> yoimiyaConstellation() {
  return {row({switchChip(key("A Procession of Bonfires: Pyro DMG +25%"), W(yoimiyaBonfiresOn))})};
}

}  // namespace talmora::options::characters
