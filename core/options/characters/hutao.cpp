/*
 * Builds Hu Tao's talent row and constellation row.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> hutao() {
  // The first switch writes hpBelowHalfOn rather than a hutao-prefixed target, and it is amber
  // while the second switch is red.
  return {row({
      sw(key("Sanguine Rouge:When HP is less than 50%, Pyro DMG +33%"), W(hpBelowHalfOn), {Swatch::amber, 500},
         {Swatch::amber, 200}),
      sw(key("Paramita Papilio:ATK increase based on Max HP"), W(hutaoParamitaOn), {Swatch::red, 500},
         {Swatch::red, 200}),
  })};
}

std::vector<Node> hutaoConstellation() {
  // The constellation switches take no colours.
  return {row({
      switchChip(key("Constellation2: Blood Blossom DMG +10% Max HP"), W(hutaoC2On)),
      switchChip(key("Constellation6: Crit Rate + 100%"), W(hutaoC6On)),
  })};
}

}  // namespace talmora::options::characters
