#pragma once

// The "Weapon" tile: the heading "Weapon bonus", then one block per weapon entry in
// the table's order. An entry shows while one of its weapons is chosen, or, for the
// few that have one, while its gate is on (a switch that the weapon step keeps in
// step with the chosen weapon). A block is a column of wrapping chip rows, each row
// followed by a gap of 10.

#include <string>
#include <vector>

#include "options/character_tile.h"
#include "options/options_model.h"

namespace talmora::options {

struct WeaponEntry {
  std::vector<std::string> ids;         // the weapons the entry describes
  Cond gate;                            // shown while it holds; empty: while one of ids is chosen
  std::vector<std::vector<Node>> rows;  // chips, row by row
};

// The entries in the order the tile tests them.
const std::vector<WeaponEntry>& weaponEntries();

// The tile's table (section key "weapon").
Section weaponSection();

// The model of the tile alone (one section).
OptionsModel buildWeaponOptions(const lines::PanelContext& ctx);
OptionsModel buildWeaponOptions();

}  // namespace talmora::options
