#pragma once

// The enemy table and the enemy resistance step of the stat engine.

#include <cstdint>
#include <span>
#include <string_view>

#include "catalogue/enums.h"

namespace talmora {

// One enemy type: its key, its English name and its RES in percent per element
// (999 marks immunity).
struct EnemyRow {
  int key;
  std::string_view name;
  int physical;
  int pyro;
  int hydro;
  int dendro;
  int electro;
  int anemo;
  int cryo;
  int geo;

  // The RES of an element; 0 for ElementType::diy.
  int resistance(ElementType element) const;
};

// The 186 enemy types in ascending key order (keys 1 to 186).
std::span<const EnemyRow> enemyTable();

// The row of an enemy type, or nullptr when the type is not a key of the table.
const EnemyRow* findEnemy(std::int64_t enemyType);

// The row the resistance step uses for an enemy type: its own row, else the nearest
// lower row; nullptr below the first key (every RES then reads 0).
const EnemyRow* enemyRowOrLower(std::int64_t enemyType);

// The resistance step: the row of GlobalState's enemy type minus every RES reduction
// whose switch is on, stored per element with GlobalState::setEnemyResistance in the
// order physical, pyro, hydro, dendro, electro, anemo, cryo, geo. Does not notify.
void calResistance();

// Section 1 of the stat engine.
inline void applyEnemyResistance() { calResistance(); }

}  // namespace talmora
