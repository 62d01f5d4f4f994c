/*
 * Builds lines for a user-defined character whose multipliers come from manual inputs; there is no
 * card section. Every block uses customTile, so each attack kind shows the same hit under every
 * element, plus the reaction variants.
 */
#include "lines/tables.h"

namespace talmora::lines {

using enum Element;
using enum AttackKind;

namespace {

// One tile of the custom character: the hit K with multiplier M under every element,
// with the Melt and Vaporize variants of the cryo, pyro and hydro lines.
Tile customTile(const char* k, const Ex& m, AttackKind type) {
  // One ATK term shared by all twelve lines of the tile.
  const std::vector<Term> terms = {atk(m)};
  const auto hit = [&](const char* element, Element e) { return B(key(element) + tr(k) + R(), terms, {}, e, type); };
  // Physical heads the tile. Cryo gets Melt 1.5, pyro gets Vaporize 1.5 and Melt 2, and hydro gets
  // Vaporize 2; each reaction line is coloured red.
  return tile(hit("Physical", physical),
              {
                  hit("Cryo", cryo),
                  B(key("Cryo") + meltLabel(1.5), terms, {}, cryo, type, meltFactor(1.5), red),
                  hit("Pyro", pyro),
                  B(key("Pyro") + vaporizeLabel(1.5), terms, {}, pyro, type, vaporizeFactor(1.5), red),
                  B(key("Pyro") + meltLabel(2), terms, {}, pyro, type, meltFactor(2), red),
                  hit("Anemo", anemo),
                  hit("Electro", electro),
                  hit("Geo", geo),
                  hit("Hydro", hydro),
                  B(key("Hydro") + vaporizeLabel(2), terms, {}, hydro, type, vaporizeFactor(2), red),
                  hit("Dendro", dendro),
              });
}

}  // namespace

CharacterLines diyLines() {
  Block normalBlock = {
      customTile("Normal Attack Damage", V(manualnormalatk), AttackKind::normal),
      gap(10),
      customTile("Charged Attack Damage", V(manualchargedatk), charged),
      gap(10),
      customTile("Plunge Damage", V(manualplungeatk), plunge),
  };
  Block skillBlock = {customTile("Elemental Skill Damage", V(manualelementalskill), skill)};
  Block burstBlock = {customTile("Elemental Burst Damage", V(manualelementalburst), burst)};
  // The id is the literal string "diy", not a catalogue constant.
  return {"diy", {normalBlock}, {skillBlock}, {burstBlock}};
}

}  // namespace talmora::lines
