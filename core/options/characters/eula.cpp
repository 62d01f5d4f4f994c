/*
 * Builds Eula's talent items in three parts, which the tile places around the gap it keeps for
 * everyone, and her constellation row; the file-local colours are shared by all parts.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

namespace {

constexpr Colour amber{Swatch::amber, 500}, amber200{Swatch::amber, 200};
constexpr Colour blue{Swatch::blue, 500}, blue200{Swatch::blue, 200};

}  // namespace

std::vector<Node> eulaFirst() {
  const Label head = key("Grimheart1: Physical RES & Cyro RES - ");
  // tip(head) gives the tooltip the label text without the number.
  return {row({sw(head + num(V(eulaIcetideResDecrease)) + "%", W(eulaGrimheart1On), amber, amber200).tip(head)})};
}

std::vector<Node> eulaSecond() {
  const Label head = key("Grimheart2: Increase resistance & DEF + ");
  // Grimheart2 shows 30% per stack, and the slider runs from 1 to 2, so it reads either 30% or
  // 60%.
  return {row({
      sw(head + num(30 * V(eulaGrimheartStack)) + "%", W(eulaGrimheart2On), amber, amber200).tip(head),
      slider(key("Grimheart Stack") + ": " + num(V(eulaGrimheartStack)), W(eulaGrimheartStack), 1, 2, 1)
          .sliderColours(blue, blue200),
  })};
}

std::vector<Node> eulaThird() {
  // The Glacial Illumination slider runs from 0 to 30.
  return {slider(key("Glacial Illumination Stack") + ": " + num(V(eulaGlacialIlluminationStack)),
                 W(eulaGlacialIlluminationStack), 0, 30, 30)
              .sliderColours(blue, blue200)};
}

std::vector<Node> eulaConstellation() {
  return {row({
      switchChip(key("Constellation1: Physical DMG +30%"), W(eulaC1On)),
      switchChip(key("Constellation4: Lightfall SwordsDMG +25% (enemy less than 50% HP)"), W(eulaC4On)),
  })};
}

}  // namespace talmora::options::characters
