#include "calc/ascension_tables.h"

namespace talmora {

namespace {

constexpr std::array<double, 10> kHp{0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8};
constexpr std::array<double, 10> kDef{0, 0, 0, 0, 0, 7.5, 15, 15, 22.5, 30};
constexpr std::array<double, 10> kCritRate{5, 5, 5, 5, 5, 9.8, 14.6, 14.6, 19.4, 24.2};
constexpr std::array<double, 10> kCritDmg{50, 50, 50, 50, 50, 59.6, 69.2, 69.2, 78.8, 88.4};
constexpr std::array<double, 10> kHealing{0, 0, 0, 0, 0, 5.5, 11.1, 11.1, 16.6, 22.1};
constexpr std::array<double, 10> kDmgBonus{0, 0, 0, 0, 0, 7.2, 14.4, 14.4, 21.6, 28.8};

constexpr AscensionRow kHpRows[] = {
    {"10000070", kHp},
    {"10000079", kHp},
    {"10000082", kHp},
};
constexpr AscensionRow kDefRows[] = {
    {"10000034", kDef},
};
constexpr AscensionRow kEmRows[] = {
    {"10000023", {0, 0, 0, 0, 0, 24, 48, 48, 72, 96}},
    {"10000073", {0, 0, 0, 0, 0, 29, 58, 58, 86, 115}},
};
constexpr AscensionRow kCritRateRows[] = {
    {"10000049", kCritRate}, {"10000057", kCritRate}, {"10000026", kCritRate},
    {"10000058", kCritRate}, {"10000060", kCritRate}, {"10000075", kCritRate},
    {"10000084", kCritRate}, {"10000089", kCritRate},
};
constexpr AscensionRow kCritDmgRows[] = {
    {"10000037", kCritDmg}, {"10000002", kCritDmg}, {"10000046", kCritDmg},
    {"10000051", kCritDmg}, {"10000066", kCritDmg}, {"10000071", kCritDmg},
    {"10000042", kCritDmg}, {"10000087", kCritDmg}, {"10000086", kCritDmg},
};
constexpr AscensionRow kHealingRows[] = {
    {"10000003", kHealing},
};
constexpr AscensionRow kHydroRows[] = {
    {"10000033", kDmgBonus},
    {"10000054", kDmgBonus},
};
constexpr AscensionRow kGeoRows[] = {
    {"10000030", kDmgBonus},
};
constexpr AscensionRow kDendroRows[] = {
    {"10000069", kDmgBonus},
    {"10000078", kDmgBonus},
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
    if (index == 0) return table.fallback;
    return row->values[index - 1];
}

}  // namespace talmora
