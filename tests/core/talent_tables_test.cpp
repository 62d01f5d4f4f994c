/*
 * Checks the static talent tables against reference figures. Each table maps exact row keys to 15
 * values for levels 1 to 15. find() answers only for in-range levels, at() clamps the level and
 * gives 0.0 for a missing key, and findRow() returns the whole row or null. The tests cover single
 * cells and whole rows, attacks stored as the sum of two hits, entry counts, ids and registry
 * order, the lookup edge cases, exact key spelling, and the units of rows that are not
 * multipliers.
 */
#include "calc/talent_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

using namespace talmora;

namespace {

// Holds a reference to one of the global tables, so each entry points straight at the table under
// test. The level is 1-based.
struct Figure {
  const TalentTable& table;
  const char* key;
  std::int64_t level;
  double value;
};

// Figures given for single levels.
const Figure kFigures[] = {
    {yoimiyaTalentTable, "1hitDMG", 1, 35.64},
    {yoimiyaTalentTable, "1hitDMG", 10, 63.59},
    {yoimiyaTalentTable, "1hitDMG", 15, 81.81},
    {yoimiyaTalentTable, "2hitDMG", 8, 108},
    {ganyuTalentTable, "1hitDMG", 1, 31.73},
    {ganyuTalentTable, "1hitDMG", 10, 62.73},
    {ganyuTalentTable, "1hitDMG", 15, 92.21},
    {ayakaTalentTable, "1hitDMG", 1, 45.73},
    {ayakaTalentTable, "1hitDMG", 10, 90.39},
    {ayakaTalentTable, "1hitDMG", 15, 122.29},
    {raidenTalentTable, "1hitDMG", 1, 39.65},
    {raidenTalentTable, "1hitDMG", 10, 78.37},
    {raidenTalentTable, "1hitDMG", 15, 115.2},
    {hutaoTalentTable, "1hitDMG", 1, 46.89},
    {hutaoTalentTable, "1hitDMG", 10, 83.65},
    {hutaoTalentTable, "1hitDMG", 15, 107.63},
    {eulaTalentTable, "1hitDMG", 1, 89.73},
    {eulaTalentTable, "1hitDMG", 10, 177.38},
    {eulaTalentTable, "1hitDMG", 15, 260.75},
    {ittoTalentTable, "1hitDMG", 1, 79.23},
    {ittoTalentTable, "1hitDMG", 10, 156.62},
    {ittoTalentTable, "1hitDMG", 15, 230.23},
    {xiaoTalentTable, "1hitDMG", 1, 27.54},
    {xiaoTalentTable, "1hitDMG", 10, 49.14},
    {xiaoTalentTable, "1hitDMG", 15, 63.23},
    {zhongliTalentTable, "1hitDMG", 1, 30.77},
    {zhongliTalentTable, "1hitDMG", 10, 60.82},
    {zhongliTalentTable, "1hitDMG", 15, 89.41},
    {yaeTalentTable, "1hitDMG", 1, 39.66},
    {yaeTalentTable, "1hitDMG", 10, 71.39},
    {yaeTalentTable, "1hitDMG", 15, 94.19},
    {ayatoTalentTable, "1hitDMG", 1, 44.96},
    {ayatoTalentTable, "1hitDMG", 10, 88.88},
    {ayatoTalentTable, "1hitDMG", 15, 120.25},
    {xianglingTalentTable, "1hitDMG", 1, 42.05},
    {xianglingTalentTable, "1hitDMG", 10, 83.13},
    {xianglingTalentTable, "1hitDMG", 15, 122.2},
    {xingqiuTalentTable, "1hitDMG", 1, 46.61},
    {xingqiuTalentTable, "1hitDMG", 10, 92.14},
    {xingqiuTalentTable, "1hitDMG", 15, 135.45},
    {yelanTalentTable, "1hitDMG", 1, 40.68},
    {yelanTalentTable, "1hitDMG", 10, 80.41},
    {yelanTalentTable, "1hitDMG", 15, 108.79},
    {tartagliaTalentTable, "1hitDMG", 1, 41.28},
    {tartagliaTalentTable, "1hitDMG", 10, 81.6},
    {tartagliaTalentTable, "1hitDMG", 15, 110.4},
    {kokomiTalentTable, "1hitDMG", 1, 68.38},
    {kokomiTalentTable, "1hitDMG", 10, 123.08},
    {kokomiTalentTable, "1hitDMG", 15, 162.39},
    {tighnariTalentTable, "1hitDMG", 1, 44.63},
    {tighnariTalentTable, "1hitDMG", 10, 88.23},
    {tighnariTalentTable, "1hitDMG", 15, 119.37},
    {nilouTalentTable, "1hitDMG", 1, 50.31},
    {nilouTalentTable, "1hitDMG", 10, 99.44},
    {nilouTalentTable, "1hitDMG", 15, 134.54},
    {nahidaTalentTable, "1hitDMG", 1, 40.3},
    {nahidaTalentTable, "1hitDMG", 10, 72.55},
    {nahidaTalentTable, "1hitDMG", 15, 95.72},
    {nahidaTalentTable, "2hitDMG", 15, 87.81},
    {keqingTalentTable, "1hitDMG", 1, 41.02},
    {keqingTalentTable, "1hitDMG", 10, 81.09},
    {keqingTalentTable, "1hitDMG", 15, 109.71},
    {fischlTalentTable, "1hitDMG", 1, 44.12},
    {fischlTalentTable, "1hitDMG", 10, 87.21},
    {fischlTalentTable, "1hitDMG", 15, 117.99},
    {fischlTalentTable, "2hitDMG", 6, 68},
    {wandererTalentTable, "1hitDMG", 1, 68.71},
    {wandererTalentTable, "1hitDMG", 10, 135.83},
    {wandererTalentTable, "1hitDMG", 15, 183.77},
    {alhaithamTalentTable, "1hitDMG", 1, 49.53},
    {alhaithamTalentTable, "1hitDMG", 10, 97.9},
    {alhaithamTalentTable, "1hitDMG", 15, 132.45},
    {dehyaTalentTable, "1hitDMG", 1, 62.12},
    {dehyaTalentTable, "1hitDMG", 10, 122.79},
    {dehyaTalentTable, "1hitDMG", 15, 166.13},
    {noelleTalentTable, "1hitDMG", 1, 79.12},
    {noelleTalentTable, "1hitDMG", 3, 92},
    {noelleTalentTable, "1hitDMG", 6, 115},
    {noelleTalentTable, "1hitDMG", 10, 156.4},
    {noelleTalentTable, "1hitDMG", 15, 211.6},
    {jeanTalentTable, "1hitDMG", 1, 48.33},
    {jeanTalentTable, "1hitDMG", 10, 95.54},
    {jeanTalentTable, "1hitDMG", 15, 140.44},
    {jeanTalentTable, "2hitDMG", 3, 53},
    {baizhuTalentTable, "1hitDMG", 1, 37.37},
    {baizhuTalentTable, "1hitDMG", 10, 67.27},
    {baizhuTalentTable, "1hitDMG", 11, 71},
    {baizhuTalentTable, "1hitDMG", 15, 88.75},
    {lyneyTalentTable, "1hitDMG", 1, 38.79},
    {lyneyTalentTable, "1hitDMG", 10, 76.67},
    {lyneyTalentTable, "1hitDMG", 15, 103.73},
    {neuvilletteTalentTable, "1hitDMG", 1, 54.58},
    {neuvilletteTalentTable, "1hitDMG", 10, 98.24},
    {neuvilletteTalentTable, "1hitDMG", 15, 129.62},
    {wriothesleyTalentTable, "1hitDMG", 1, 53.36},
    {wriothesleyTalentTable, "1hitDMG", 10, 105.48},
    {wriothesleyTalentTable, "1hitDMG", 15, 142.71},
    {furinaTalentTable, "1hitDMG", 1, 48.39},
    {furinaTalentTable, "1hitDMG", 10, 95.65},
    {furinaTalentTable, "1hitDMG", 15, 129.4},
    // One own entry of each later table at levels 1, 10 and 15.
    {cynoTalentTable, "Wolfs Swiftness 5hitDMG", 1, 130.84},
    {cynoTalentTable, "Wolfs Swiftness 5hitDMG", 10, 258.65},
    {cynoTalentTable, "Wolfs Swiftness 5hitDMG", 15, 349.93},
    {nahidaTalentTable, "Illusory Heart 1 Pyro DMG Bonus", 1, 14.88},
    {nahidaTalentTable, "Illusory Heart 1 Pyro DMG Bonus", 10, 26.78},
    {nahidaTalentTable, "Illusory Heart 1 Pyro DMG Bonus", 15, 35.34},
    {keqingTalentTable, "Starward Sword Consecutive Slash DMG", 1, 24},
    {keqingTalentTable, "Starward Sword Consecutive Slash DMG", 10, 43.2},
    {keqingTalentTable, "Starward Sword Consecutive Slash DMG", 15, 57},
    {fischlTalentTable, "Oz\xe2\x80\x99s ATK DMG", 1, 88.8},
    {fischlTalentTable, "Oz\xe2\x80\x99s ATK DMG", 10, 159.84},
    {fischlTalentTable, "Oz\xe2\x80\x99s ATK DMG", 15, 210.9},
    {wandererTalentTable, "Kuugo: Fushoudan DMG", 1, 132.98},
    {wandererTalentTable, "Kuugo: Fushoudan DMG", 10, 153.72},
    {wandererTalentTable, "Kuugo: Fushoudan DMG", 15, 166.56},
    {alhaithamTalentTable, "Universality:An Elaboration on Form Rush EM DMG", 1, 154.88},
    {alhaithamTalentTable, "Universality:An Elaboration on Form Rush EM DMG", 10, 278.78},
    {alhaithamTalentTable, "Universality:An Elaboration on Form Rush EM DMG", 15, 367.84},
    {dehyaTalentTable, "Molten Inferno:Field HP Bonus", 1, 1.03},
    {dehyaTalentTable, "Molten Inferno:Field HP Bonus", 10, 1.86},
    {dehyaTalentTable, "Molten Inferno:Field HP Bonus", 15, 2.45},
    {noelleTalentTable, "Breastplate Absorption Fix", 1, 769.79},
    {noelleTalentTable, "Breastplate Absorption Fix", 10, 1693.66},
    {noelleTalentTable, "Breastplate Absorption Fix", 15, 2431.47},
    {jeanTalentTable, "Field Activation Healing Fix", 1, 1540.32},
    {jeanTalentTable, "Field Activation Healing Fix", 10, 3388.97},
    {jeanTalentTable, "Field Activation Healing Fix", 15, 4865.32},
    {baizhuTalentTable, "Seamless Shield Absorption", 1, 0.8},
    {baizhuTalentTable, "Seamless Shield Absorption", 10, 1.44},
    {baizhuTalentTable, "Seamless Shield Absorption", 15, 1.9},
    {lyneyTalentTable, "Spiritbreath Thorn DMG", 1, 27.552},
    {lyneyTalentTable, "Spiritbreath Thorn DMG", 10, 49.594},
    {lyneyTalentTable, "Spiritbreath Thorn DMG", 15, 65.436},
    {neuvilletteTalentTable, "ChargedAttack:Equitable Judgment DMG", 1, 7.32},
    {neuvilletteTalentTable, "ChargedAttack:Equitable Judgment DMG", 10, 14.47},
    {neuvilletteTalentTable, "ChargedAttack:Equitable Judgment DMG", 15, 19.57},
    {wriothesleyTalentTable, "Enhanced Repelling Fist DMG", 1, 143.17},
    {wriothesleyTalentTable, "Enhanced Repelling Fist DMG", 10, 170.31},
    {wriothesleyTalentTable, "Enhanced Repelling Fist DMG", 15, 187.11},
    {furinaTalentTable, "Fanfare to DMG", 1, 0.07},
    {furinaTalentTable, "Fanfare to DMG", 10, 0.25},
    {furinaTalentTable, "Fanfare to DMG", 15, 0.35},
    // Cyno at level 8, in and out of the burst state.
    {cynoTalentTable, "Wolfs Swiftness 1hitDMG", 8, 133.81},
    {cynoTalentTable, "Wolfs Swiftness 2hitDMG", 8, 140.96},
    {cynoTalentTable, "Wolfs Swiftness 3hitDMG", 8, 178.85},
    {cynoTalentTable, "Wolfs Swiftness 4hitDMG", 8, 88.36},
    {cynoTalentTable, "Wolfs Swiftness 5hitDMG", 8, 223.65},
    {cynoTalentTable, "Wolfs Swiftness ChargedAttackDMG", 8, 172.72},
    {cynoTalentTable, "1hitDMG", 8, 84.2},
    {cynoTalentTable, "2hitDMG", 8, 81.91},
};

// values[i] is the figure for level i+1. For example, index 7 of the cyno "1hitDMG" row is 84.2,
// the same level-8 figure that kFigures checks.
struct FullRow {
  const TalentTable& table;
  const char* key;
  std::array<double, 15> values;
};

// Rows with flat stretches, such as 20 from level 10 on or 0.3 from level 9 on, are checked whole,
// so a row shifted by one level fails here even where single cells would pass. Keys like "paramita
// atk increase" are matched with their exact casing.
const FullRow kRows[] = {
    {cynoTalentTable,
     "1hitDMG",
     {49.26, 53.27, 57.28, 63, 67.01, 71.6, 77.9, 84.2, 90.5, 97.37, 104.24, 111.12, 117.99, 124.86, 131.73}},
    {ittoTalentTable,
     "Royal Descent:Behold, Itto the Evil DEF2ATK",
     {57.6, 61.92, 66.24, 72, 76.32, 80.64, 86.4, 92.16, 97.92, 103.68, 109.44, 115.2, 122.4, 129.6, 136.8}},
    {xiaoTalentTable,
     "Bane of All Evil DMG Bonus",
     {58.45, 61.95, 65.45, 70, 73.5, 77, 81.55, 86.1, 90.65, 95.2, 99.75, 104.3, 108.85, 113.4, 117.95}},
    {ayatoTalentTable,
     "Namisen DMG Bonus",
     {0.56, 0.61, 0.65, 0.72, 0.76, 0.82, 0.89, 0.96, 1.03, 1.11, 1.19, 1.27, 1.34, 1.42, 1.5}},
    {ayatoTalentTable, "Suiyuu NormalATK DMG Bonus", {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 20, 20, 20, 20, 20}},
    {noelleTalentTable, "Sweeping Time ATK Bonus", {40, 43, 46, 50, 53, 56, 60, 64, 68, 72, 76, 80, 85, 90, 95}},
    {raidenTalentTable,
     "transcendencebuff",
     {0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.29, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3, 0.3}},
    {furinaTalentTable,
     "Fanfare to DMG",
     {0.07, 0.09, 0.11, 0.13, 0.15, 0.17, 0.19, 0.21, 0.23, 0.25, 0.27, 0.29, 0.31, 0.33, 0.35}},
    {furinaTalentTable,
     "Fanfare to Incoming Healing",
     {0.01, 0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11, 0.12, 0.13, 0.14, 0.15}},
    {hutaoTalentTable,
     "paramita atk increase",
     {3.84, 4.07, 4.3, 4.6, 4.83, 5.06, 5.36, 5.66, 5.96, 6.26, 6.56, 6.85, 7.15, 7.45, 7.75}},
};

}  // namespace

TEST(TalentTables, StatedFigures) {
  for (const Figure& f : kFigures) {
    SCOPED_TRACE(std::string(f.table.name()) + " \"" + f.key + "\" level " + std::to_string(f.level));
    auto v = f.table.find(f.key, f.level);
    // ASSERT returns from the whole test body, so the first missing figure ends the loop and hides
    // any later failures.
    ASSERT_TRUE(v.has_value());
    // Stored exactly as written (108 reads as the double 108.0).
    EXPECT_EQ(*v, f.value);
    // For in-range levels, at() must return the same value as find().
    EXPECT_EQ(f.table.at(f.key, f.level), f.value);
  }
}

TEST(TalentTables, StatedWholeRows) {
  for (const FullRow& r : kRows) {
    SCOPED_TRACE(std::string(r.table.name()) + " \"" + r.key + "\"");
    // findRow returns null for a missing key, and the ASSERT below guards the dereference.
    const TalentRow* row = r.table.findRow(r.key);
    ASSERT_NE(row, nullptr);
    // The std::array comparison is exact and covers all 15 cells.
    EXPECT_EQ(row->values, r.values);
  }
}

// Attacks that land as two hits hold the sum of the hits (each as the game rounds it).
TEST(TalentTables, TwoHitAttacksHoldTheSumOfTheirHits) {
  struct Case {
    const TalentTable& table;
    const char* key;
    std::int64_t level;
    // Each part is a hit as rounded in the reference data. The table stores only their sum, for
    // example 76.8 + 86 = 162.8 for "ChargedAttackDMG" at level 1.
    double first, second;
  };
  const Case cases[] = {
      {keqingTalentTable, "ChargedAttackDMG", 1, 76.8, 86},
      {keqingTalentTable, "ChargedAttackDMG", 15, 205.39, 230},
      {keqingTalentTable, "4hitDMG", 1, 31.48, 34.4},
      {hutaoTalentTable, "5hitDMG", 1, 33.27, 35.2},
      {xingqiuTalentTable, "ChargedAttackDMG", 1, 47.3, 56.16},
      {xingqiuTalentTable, "ChargedAttackDMG", 15, 137.45, 163.18},
      {nilouTalentTable, "ChargedAttackDMG", 1, 50.22, 54.44},
      {raidenTalentTable, "Secret Art: Musoushinsetsu 4hitDMG", 1, 30.89, 30.98},
      {raidenTalentTable, "Secret Art: Musoushinsetsu ChargedAttackDMG", 1, 61.6, 74.36},
      {raidenTalentTable, "Secret Art: Musoushinsetsu ChargedAttackDMG", 15, 141.4, 170.69},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table.name()) + " \"" + c.key + "\" level " + std::to_string(c.level));
    // The tolerance is there because adding two decimal doubles need not give bit-for-bit the
    // literal stored in the table.
    EXPECT_NEAR(c.table.at(c.key, c.level), c.first + c.second, 1e-9);
  }
}

TEST(TalentTables, EntryCountsAndIds) {
  struct Case {
    const TalentTable& table;
    const char* id;
    std::size_t entries;
  };
  // The order must follow allTalentTables(), since each case is compared with the registry entry
  // at the same index.
  const Case cases[] = {
      {yoimiyaTalentTable, "10000049", 14},
      {ganyuTalentTable, "10000037", 16},
      {ayakaTalentTable, "10000002", 12},
      {raidenTalentTable, "10000052", 25},
      {hutaoTalentTable, "10000046", 14},
      {eulaTalentTable, "10000051", 17},
      {ittoTalentTable, "10000057", 12},
      {xiaoTalentTable, "10000026", 12},
      {zhongliTalentTable, "10000030", 16},
      {yaeTalentTable, "10000058", 13},
      {ayatoTalentTable, "10000066", 16},
      {xianglingTalentTable, "10000023", 14},
      {xingqiuTalentTable, "10000025", 12},
      {yelanTalentTable, "10000060", 13},
      {tartagliaTalentTable, "10000033", 25},
      {kokomiTalentTable, "10000054", 16},
      {tighnariTalentTable, "10000069", 14},
      {nilouTalentTable, "10000070", 16},
      {cynoTalentTable, "10000071", 16},
      {nahidaTalentTable, "10000073", 14},
      {keqingTalentTable, "10000042", 15},
      {fischlTalentTable, "10000031", 13},
      {wandererTalentTable, "10000075", 11},
      {alhaithamTalentTable, "10000078", 15},
      // No 5-hit row: the reference data has no fifth normal-attack hit for this character.
      {dehyaTalentTable, "10000079", 17},
      {noelleTalentTable, "10000034", 17},
      {jeanTalentTable, "10000003", 16},
      {baizhuTalentTable, "10000082", 16},
      {lyneyTalentTable, "10000084", 17},
      {neuvilletteTalentTable, "10000087", 12},
      {wriothesleyTalentTable, "10000086", 12},
      {furinaTalentTable, "10000089", 18},
  };
  // ASSERT here, so the indexing into allTalentTables() below stays in bounds.
  ASSERT_EQ(allTalentTables().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.table.name()));
    EXPECT_EQ(c.table.size(), c.entries);
    EXPECT_EQ(c.table.characterId(), c.id);
    // Lookup by id must return this very object, not an equal copy.
    EXPECT_EQ(talentTableFor(c.id), &c.table);
    EXPECT_EQ(allTalentTables()[i], &c.table);
    std::set<std::string_view> keys;
    for (const TalentRow& row : c.table.rows()) {
      // insert reports false for a key already seen, which flags a duplicate row key inside one
      // table.
      EXPECT_TRUE(keys.insert(row.key).second) << row.key;
      // Every cell must be positive. This also means a missing level value would not pass silently
      // as 0.
      for (double v : row.values) EXPECT_GT(v, 0.0) << row.key;
    }
  }
  // Unknown and empty ids find no table.
  EXPECT_EQ(talentTableFor("diy"), nullptr);
  EXPECT_EQ(talentTableFor(""), nullptr);
  EXPECT_EQ(talentTableFor("10000005"), nullptr);
}

TEST(TalentTables, LookupIsTotal) {
  const TalentTable& t = yoimiyaTalentTable;
  for (std::int64_t lv : {std::int64_t{0}, std::int64_t{-3}, std::int64_t{16}, std::int64_t{99}})
    EXPECT_FALSE(t.find("1hitDMG", lv).has_value()) << lv;
  // Out-of-range levels read the nearest end of the row.
  EXPECT_EQ(t.at("1hitDMG", 0), 35.64);
  // Far below range still reads the level-1 cell.
  EXPECT_EQ(t.at("1hitDMG", -100), 35.64);
  EXPECT_EQ(t.at("1hitDMG", 16), 81.81);
  // The largest int64 still reads level 15, so the clamp holds at the type's limit.
  EXPECT_EQ(t.at("1hitDMG", INT64_MAX), 81.81);
  // A missing entry gives nothing / 0.0 at any level.
  EXPECT_EQ(t.findRow("6hitDMG"), nullptr);
  EXPECT_FALSE(t.find("6hitDMG", 8).has_value());
  EXPECT_EQ(t.at("6hitDMG", 8), 0.0);
  // The empty key is just another missing key.
  EXPECT_EQ(t.at("", 8), 0.0);
}

TEST(TalentTables, KeysAreExact) {
  // The Oz entries use the typographic apostrophe; other spellings miss.
  EXPECT_TRUE(fischlTalentTable.contains("Oz\xe2\x80\x99s Summoning DMG"));
  EXPECT_FALSE(fischlTalentTable.contains("Oz's ATK DMG"));
  // Case matters: the stored key is "1hitDMG".
  EXPECT_FALSE(yoimiyaTalentTable.contains("1hitdmg"));
  // A trailing space is enough to miss the key.
  EXPECT_FALSE(yoimiyaTalentTable.contains("1hitDMG "));
  // Dehya's entries keep the plain apostrophe.
  EXPECT_TRUE(dehyaTalentTable.contains("The Lioness' Bite: Flame-Mane's Fist ATK DMG"));
  // The stage rows used by the 10000058 chain exist for 1 to 4 only, and LV5 is absent. That is
  // why stages above 4 clamp to LV4 in the chain test.
  for (int stage = 1; stage <= 4; ++stage)
    EXPECT_TRUE(yaeTalentTable.contains("Sesshou Sakura LV" + std::to_string(stage) + " DMG"));
  EXPECT_FALSE(yaeTalentTable.contains("Sesshou Sakura LV5 DMG"));
  // The only fifth-hit row here is the "Wolfs Swiftness" one, which the chain reads whatever the
  // switch state.
  EXPECT_FALSE(cynoTalentTable.contains("5hitDMG"));
}

// Rows the game shows as one percent per level keep the reference figures in percent.
TEST(TalentTables, UnitsOfNonMultiplierRows) {
  // Stored as 16.0, not 0.16. Other rows, such as "Fanfare to DMG" at 0.07 or "transcendencebuff"
  // at 0.22, hold fractions, so each consumer must know the unit of the row it reads.
  EXPECT_EQ(eulaTalentTable.at("Icetide RES Decrease", 1), 16.0);
  EXPECT_EQ(eulaTalentTable.at("Icetide RES Decrease", 10), 25.0);
  EXPECT_EQ(raidenTalentTable.at("Musou Isshin Energy Restoration", 1), 1.6);
  EXPECT_EQ(raidenTalentTable.at("Musou Isshin Energy Restoration", 10), 2.5);
  // This row holds a flat amount rather than a percent multiplier.
  EXPECT_EQ(zhongliTalentTable.at("Shield Base Absorption", 1), 1232.41);
  EXPECT_EQ(ganyuTalentTable.at("Trail of the Qilin HP", 1), 120.0);
  EXPECT_EQ(yoimiyaTalentTable.at("Teika Fire Dance Bonus", 1), 137.91);
}
