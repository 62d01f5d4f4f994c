#pragma once

// Per-character values gained through ascension, keyed by character id and by the
// ten character levels 1, 10, 20, ..., 90.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace talmora {

struct AscensionRow {
  std::string_view characterId;
  std::array<double, 10> values;  // at levels 1, 10, 20, ..., 90
};

struct AscensionTable {
  std::span<const AscensionRow> rows;
  double fallback;  // value for a character without a row
};

// The ten level keys of every row.
inline constexpr std::array<std::int64_t, 10> ascensionLevels{1, 10, 20, 30, 40, 50, 60, 70, 80, 90};

extern const AscensionTable characterHpPercentTable;
extern const AscensionTable characterDefPercentTable;
extern const AscensionTable characterEmTable;  // whole numbers
extern const AscensionTable baseCritRateTable;
extern const AscensionTable baseCritDmgTable;
extern const AscensionTable characterHealingBonusTable;
extern const AscensionTable characterHydroDmgBonusTable;
extern const AscensionTable characterGeoDmgBonusTable;
extern const AscensionTable characterDendroDmgBonusTable;

// The row of characterId, or nullptr.
const AscensionRow* findAscensionRow(const AscensionTable& table, std::string_view characterId);

// The value of characterId at level. Without a row: the table's fallback. A level that is
// not one of the ten keys takes the nearest lower key; a level below 1 takes the fallback.
double ascensionValue(const AscensionTable& table, std::string_view characterId, std::int64_t level);

}  // namespace talmora
