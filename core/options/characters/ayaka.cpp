/*
 * Builds Ayaka's blocks: one row of three blue talent switches and one row of two constellation
 * switches.
 */
#include "options/characters/characters.h"

namespace talmora::options::characters {

std::vector<Node> ayaka() {
  constexpr Colour blue{Swatch::blue, 500}, blue200{Swatch::blue, 200};
  return {row({
      sw(key("Hyouka: Cryo Infusion"), W(ayakaCryoInfusionOn), blue, blue200),
      sw(key("Amatsumi Kunitsumi Sanctification:Normal & Charged Atk DMG +30%"), W(ayakaAmatsumiOn), blue, blue200),
      sw(key("Kanten Senmyou Blessing:Cryo DMG +18%"), W(ayakaKantenOn), blue, blue200),
  })};
}

std::vector<Node> ayakaConstellation() {
  // These are plain switchChip calls with no colours given, unlike the talent row, which goes
  // through sw.
  return {row({
      switchChip(key("Constellation4: Enemy DEF -30%"), W(ayakaC4On)),
      switchChip(key("Constellation6: Charged Atk DMG +298%"), W(ayakaC6On)),
  })};
}

}  // namespace talmora::options::characters
