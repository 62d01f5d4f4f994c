/*
 * Defines the per-character ascension tables as constexpr row arrays and answers lookups with a
 * linear scan for the character's row, then a step search over the ten level keys. Curves shared
 * by several characters are named arrays, while the mastery rows write theirs inline. Each
 * exported table pairs a span over its rows with the fallback returned when there is no row or the
 * level is below the first key.
 */
#include "calc/ascension_tables.h"

#include "catalogue/character_ids.h"

namespace talmora {

namespace {

// Each array lines up with ascensionLevels: zero up to level 40, a first step at 50, and one value
// shared by levels 60 and 70.
constexpr std::array<double, 10> kHp{0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8};
constexpr std::array<double, 10> kDef{0, 0, 0, 0, 0, 7.5, 15, 15, 22.5, 30};
// The crit curves start at their tables' fallbacks, 5 and 50, so a character with a row reads the
// same as one without until level 50.
constexpr std::array<double, 10> kCritRate{5, 5, 5, 5, 5, 9.8, 14.6, 14.6, 19.4, 24.2};
constexpr std::array<double, 10> kCritDmg{50, 50, 50, 50, 50, 59.6, 69.2, 69.2, 78.8, 88.4};
constexpr std::array<double, 10> kHealing{0, 0, 0, 0, 0, 5.5, 11.1, 11.1, 16.6, 22.1};
constexpr std::array<double, 10> kDmgBonus{0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8};

constexpr AscensionRow kHpRows[] = {
    {kNilou, kHp},
    {kDehya, kHp},
    {kBaizhu, kHp},
};
constexpr AscensionRow kDefRows[] = {
    {kNoelle, kDef},
};
constexpr AscensionRow kEmRows[] = {
    {kXiangling, {0, 0, 0, 0, 0, 24, 48, 48, 72, 96}},
    {kNahida, {0, 0, 0, 0, 0, 29, 58, 58, 86, 115}},
};
constexpr AscensionRow kCritRateRows[] = {
    {kYoimiya, kCritRate}, {kItto, kCritRate},     {kXiao, kCritRate},  {kYae, kCritRate},
    {kYelan, kCritRate},   {kWanderer, kCritRate}, {kLyney, kCritRate}, {kFurina, kCritRate},
};
constexpr AscensionRow kCritDmgRows[] = {
    {kGanyu, kCritDmg}, {kAyaka, kCritDmg},  {kHutao, kCritDmg},       {kEula, kCritDmg},        {kAyato, kCritDmg},
    {kCyno, kCritDmg},  {kKeqing, kCritDmg}, {kNeuvillette, kCritDmg}, {kWriothesley, kCritDmg},
};
constexpr AscensionRow kHealingRows[] = {
    {kJean, kHealing},
};
constexpr AscensionRow kHydroRows[] = {
    {kTartaglia, kDmgBonus},
    {kKokomi, kDmgBonus},
};
constexpr AscensionRow kGeoRows[] = {
    {kZhongli, kDmgBonus},
};
constexpr AscensionRow kDendroRows[] = {
    {kTighnari, kDmgBonus},
    {kAlhaitham, kDmgBonus},
};

}  // namespace

const AscensionTable characterHpPercentTable{kHpRows, 0.0};
const AscensionTable characterDefPercentTable{kDefRows, 0.0};
const AscensionTable characterEmTable{kEmRows, 0.0};
const AscensionTable baseCritRateTable{kCritRateRows, 5.0};
const AscensionTable baseCritDmgTable{kCritDmgRows, 50.0};
const AscensionTable characterHealingBonusTable{kHealingRows, 0.0};
const AscensionTable characterHydroDmgBonusTable{kHydroRows, 0.0};
const AscensionTable characterGeoDmgBonusTable{kGeoRows, 0.0};
const AscensionTable characterDendroDmgBonusTable{kDendroRows, 0.0};

const AscensionRow* findAscensionRow(const AscensionTable& table, std::string_view characterId) {
  for (const AscensionRow& row : table.rows) {
    if (row.characterId == characterId) return &row;
  }
  return nullptr;
}

double ascensionValue(const AscensionTable& table, std::string_view characterId, std::int64_t level) {
  const AscensionRow* row = findAscensionRow(table, characterId);
  if (row == nullptr) return table.fallback;
  // Last key not above the level.
  std::size_t index = ascensionLevels.size();
  while (index > 0 && ascensionLevels[index - 1] > level) --index;
  // index ends as the count of keys not above level. For level 65 the keys 70, 80 and 90 are above
  // it, so index is 7 and values[6], the level 60 entry, is returned. Level 0 gives index 0 and
  // the fallback; level 100 gives values[9].
  if (index == 0) return table.fallback;
  return row->values[index - 1];
}

}  // namespace talmora
