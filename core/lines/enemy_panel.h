#pragma once

// The enemy cards of the attribute column: the enemy type list, the eight resistances,
// the level and the defence reduction, as the state holds them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/enums.h"
#include "lines/panel_model.h"

namespace talmora::lines {

struct EnemyTypeItem {
  int key = 0;
  std::string_view name;  // English; a translation key
};

struct ResistanceCell {
  std::string_view label;  // "Physical", "Pyro", ... (translation keys)
  Colour colour;
  ElementType element = ElementType::physical;
  Int value = 0;
};

struct EnemyPanelModel {
  int selected = -1;  // index into enemyTypeItems(); -1 when the type is not a key
  std::array<ResistanceCell, 8> resistances{};
  Int level = 0;          // shown as stored
  int levelSlider = 1;    // the level held to the slider's 1..100
  Int defenceTotal = 0;   // totalEnemyDefenceDebuff
  Int defence = 0;        // the user's own part, as stored
  int defenceSlider = 0;  // held to 0..100
};

// The sliders' ranges: those of the fields they write.
inline constexpr int kEnemyLevelMin = static_cast<int>(stateField::enemyLevel.range.low);
inline constexpr int kEnemyLevelMax = static_cast<int>(stateField::enemyLevel.range.high);
inline constexpr int kEnemyDefenceMin = static_cast<int>(stateField::enemyDefence.range.low);
inline constexpr int kEnemyDefenceMax = static_cast<int>(stateField::enemyDefence.range.high);

// One item per row of the enemy table, in the table's order.
const std::vector<EnemyTypeItem>& enemyTypeItems();

EnemyPanelModel buildEnemyPanelModel(const GlobalState& gs, const Values& v);

// A slider's value as the handlers store it: truncated toward zero.
Int sliderValueToInt(double value);

}  // namespace talmora::lines
