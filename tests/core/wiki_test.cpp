/*
 * Checks the wiki's grid and detail-page helpers against the shipped catalogue, a small fixture
 * catalogue and hand-built values. The grid tests load a catalogue through the Catalogue guard,
 * turn tiles into shown ids with shownIds, build filters by toggling chips, and compare ordered id
 * lists, so both filtering and sorting are pinned. The layout tests trace boundary widths through
 * the column, font, icon and detail-column functions. The detail tests compare statRows,
 * multiplierRows and passive output with expected rows. One test parses each shipped level file a
 * second time and rounds every figure from its written decimal text, so the values the app shows
 * must agree with that decimal rounding.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogue/asset_reader.h"
#include "catalogue/managers.h"
#include "support/catalogue_load.h"
#include "wiki/wiki_detail.h"
#include "wiki/wiki_grid.h"

namespace talmora::wiki {
namespace {

// The shipped catalogue, or the fixture catalogue with spoilers, 1 and 2 star
// weapons, ids 9 and 10 and talents of every level shape.
class Catalogue {
public:
  // Loading happens in the constructor, so a test's catalogue exists only for the lifetime of its
  // guard object.
  explicit Catalogue(const std::string& root) { test::loadCatalogueFrom(root); }
  // Clears all three managers and detaches the asset reader, so a later test that loads the other
  // root (shipped or fixture) does not see entries left from this one.
  ~Catalogue() {
    CharacterManager::reset();
    WeaponManager::reset();
    ArtifactManager::reset();
    setAssetReader(nullptr);
  }
};

// Returns the ids of the tiles that shownTiles keeps, in the order it yields their indices; the
// tests compare these lists whole, so order matters as much as membership.
std::vector<std::string> shownIds(GridKind kind, const GridFilter& filter, bool spoilerMode) {
  const std::vector<Tile> tiles = catalogueTiles(kind);
  std::vector<std::string> ids;
  for (std::size_t i : shownTiles(kind, tiles, filter, spoilerMode)) ids.push_back(tiles[i].id);
  return ids;
}

// Toggles each chip in turn onto an empty filter, so a chip listed twice is switched off again,
// which the ShippedCharacters case relies on.
GridFilter filterOf(std::initializer_list<Chip> chips) {
  GridFilter f;
  for (const Chip& c : chips) f.toggle(c);
  return f;
}

// A rarity chip carries the star count itself, while element and weapon-type chips carry the
// enum's position().
constexpr Chip rarity(int stars) { return {ChipKind::rarity, stars}; }
constexpr Chip element(ElementType e) { return {ChipKind::element, position(e)}; }
constexpr Chip weaponType(WeaponType w) { return {ChipKind::weaponType, position(w)}; }

// Rows of rarityColorByStars run from 5 stars down to 1, the same order as the rarity chips; each
// row holds a strong and a pale named colour.
TEST(WikiGrid, RarityColoursInChipOrder) {
  struct Row {
    int stars;
    NamedColor color, pale;
  };
  const std::vector<Row> expected{{5, {"amber", "500"}, {"amber", "100"}},
                                  {4, {"deepPurpleAccent", "A200"}, {"deepPurpleAccent", "A100"}},
                                  {3, {"blueAccent", "A200"}, {"blueAccent", "A100"}},
                                  {2, {"green", "500"}, {"green", "100"}},
                                  {1, {"grey", "500"}, {"grey", "100"}}};
  const auto table = rarityColorByStars();
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(table[i].stars, expected[i].stars);
    EXPECT_EQ(table[i].color, expected[i].color);
    EXPECT_EQ(table[i].pale, expected[i].pale);
  }
  // Star counts outside 1 to 5 give no table entry rather than a fallback colour.
  EXPECT_EQ(rarityColor(0), nullptr);
  EXPECT_EQ(rarityColor(6), nullptr);
  EXPECT_EQ(rarityColor(3)->color.swatch, "blueAccent");
}

// Character grids offer only the 5 and 4 star chips, then seven elements, then the five weapon
// types; weapon grids offer all five rarities and the same weapon types; artifact sets offer no
// chips.
TEST(WikiGrid, ChipsPerGrid) {
  using E = ElementType;
  using W = WeaponType;
  const std::vector<Chip> weaponChips{weaponType(W::sword), weaponType(W::catalyst), weaponType(W::claymore),
                                      weaponType(W::bow), weaponType(W::pole)};
  std::vector<Chip> characters{rarity(5),        rarity(4),        element(E::wind),  element(E::rock),
                               element(E::ice),  element(E::fire), element(E::water), element(E::electric),
                               element(E::grass)};
  characters.insert(characters.end(), weaponChips.begin(), weaponChips.end());
  std::vector<Chip> weapons{rarity(5), rarity(4), rarity(3), rarity(2), rarity(1)};
  weapons.insert(weapons.end(), weaponChips.begin(), weaponChips.end());
  EXPECT_EQ(gridChips(GridKind::characters), characters);
  EXPECT_EQ(gridChips(GridKind::weapons), weapons);
  EXPECT_TRUE(gridChips(GridKind::artifacts).empty());
}

TEST(WikiGrid, SizesByWidth) {
  struct Case {
    double w;
    int columns, font;
    double icon;
    bool left;
  };
  for (const Case& c : std::vector<Case>{{599, 4, 12, 29.95, false},
                                         {600, 6, 12, 30, false},
                                         {800, 6, 12, 40, false},
                                         {999.9, 6, 12, 49.995, false},
                                         {1000, 10, 12, 50, false},
                                         {1001, 10, 16, 50, false},
                                         {1300, 10, 16, 50, false},
                                         {1301, 10, 16, 50, true}}) {
    SCOPED_TRACE(c.w);
    EXPECT_EQ(gridColumns(c.w), c.columns);
    EXPECT_EQ(tileNameFontSize(c.w), c.font);
    EXPECT_DOUBLE_EQ(cornerIconSize(c.w), c.icon);
    EXPECT_EQ(chipRowAlignedLeft(c.w), c.left);
  }
}

// The page turns wide from 905 up: there a column is a third of the width (1200 gives 400), and an
// 800-high window gives a column height of 700; narrow pages use the whole width and set no
// height.
TEST(WikiGrid, DetailLayoutByWidth) {
  struct Case {
    double w, h;
    bool wide;
    double column;
    std::optional<double> height;
  };
  for (const Case& c : std::vector<Case>{{1200, 800, true, 400, 700},
                                         {905, 800, true, 905.0 / 3, 700},
                                         {904, 800, false, 904, std::nullopt},
                                         {599, 800, false, 599, std::nullopt}}) {
    SCOPED_TRACE(c.w);
    EXPECT_EQ(detailPageWide(c.w), c.wide);
    EXPECT_DOUBLE_EQ(detailColumnWidth(c.w), c.column);
    EXPECT_EQ(detailColumnHeight(c.w, c.h), c.height);
  }
}

// Pins the shipped character list at 123 entries with a known first id. Chips of one kind act as
// alternatives, while kinds combine: fire plus bow keeps three ids, and adding ice widens that to
// six.
TEST(WikiGrid, ShippedCharacters) {
  Catalogue cat(TALMORA_SOURCE_DIR);
  using E = ElementType;
  using W = WeaponType;
  const auto all = shownIds(GridKind::characters, {}, false);
  ASSERT_EQ(all.size(), 123u);
  EXPECT_EQ(all.front(), "10000037");
  struct Case {
    GridFilter filter;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases{
      {filterOf({element(E::fire), weaponType(W::bow)}), {"10000021", "10000049", "10000084"}},
      {filterOf({element(E::fire), weaponType(W::bow), element(E::ice)}),
       {"10000037", "10000021", "10000039", "10000049", "10000062", "10000084"}},
      // Both chips of the only rarities the catalogue has: the same as none.
      {filterOf({rarity(5), rarity(4)}), all},
      // Toggling a chip twice lifts its filter.
      {filterOf({element(E::fire), element(E::fire)}), all},
  };
  for (const Case& c : cases) EXPECT_EQ(shownIds(GridKind::characters, c.filter, false), c.ids);
}

// The size checks here are lower bounds, so the test pins only the first weapons, the last weapon,
// a 4-star bow count, and set positions up to index 42 plus the last set.
TEST(WikiGrid, ShippedWeaponsAndSets) {
  Catalogue cat(TALMORA_SOURCE_DIR);
  const auto weapons = shownIds(GridKind::weapons, {}, false);
  ASSERT_GE(weapons.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(weapons.begin(), weapons.begin() + 3),
            (std::vector<std::string>{"15512", "15511", "15509"}));
  EXPECT_EQ(weapons.back(), "11302");
  EXPECT_EQ(shownIds(GridKind::weapons, filterOf({rarity(4), weaponType(WeaponType::bow)}), false).size(), 11u);

  const auto sets = shownIds(GridKind::artifacts, {}, false);
  ASSERT_GE(sets.size(), 43u);
  EXPECT_EQ(sets[0], "15044");
  EXPECT_EQ(sets[1], "15043");
  EXPECT_EQ(sets[42], "15013");
  EXPECT_EQ(sets.back(), "10010");
}

// Each grid in the fixture has one entry (character 10000098, weapon 13, set 15002) that shows
// only with spoilerMode on. The weapon lists also show that order is not by id alone: 9 comes
// after 11 but before 10.
TEST(WikiGrid, FixtureSpoilersAndSorts) {
  Catalogue cat(TALMORA_TEST_DATA "/wiki");
  struct Case {
    GridKind kind;
    GridFilter filter;
    bool spoilerMode;
    std::vector<std::string> ids;
  };
  const std::vector<Case> cases{
      {GridKind::characters, {}, false, {"10000037", "10000097", "10000096"}},
      {GridKind::characters, {}, true, {"10000037", "10000098", "10000097", "10000096"}},
      {GridKind::weapons, {}, false, {"15502", "14", "12", "11", "9", "10"}},
      {GridKind::weapons, {}, true, {"15502", "14", "13", "12", "11", "9", "10"}},
      {GridKind::weapons, filterOf({rarity(1), rarity(2)}), false, {"12", "11", "9", "10"}},
      {GridKind::artifacts, {}, false, {"15001", "10001"}},
      {GridKind::artifacts, {}, true, {"15002", "15001", "10001"}},
  };
  for (const Case& c : cases) EXPECT_EQ(shownIds(c.kind, c.filter, c.spoilerMode), c.ids);
}

// Resets the managers without loading anything and asks with spoilers on, so no hidden entry could
// appear; every grid must come back empty rather than fail.
TEST(WikiGrid, EmptyCatalogueGivesEmptyGrids) {
  CharacterManager::reset();
  WeaponManager::reset();
  ArtifactManager::reset();
  for (GridKind k : {GridKind::characters, GridKind::weapons, GridKind::artifacts})
    EXPECT_TRUE(shownIds(k, {}, true).empty());
}

TEST(WikiGrid, ElementlessEntriesDropOutOnAnyElementChip) {
  // Physical counts as no element: such a tile passes an empty filter, but once any element chip
  // is on, both it and a default tile fail.
  Tile physical;
  physical.element = ElementType::physical;
  Tile none;
  GridFilter f;
  EXPECT_TRUE(f.passes(physical));
  f.toggle(element(ElementType::wind));
  EXPECT_FALSE(f.passes(physical));
  EXPECT_FALSE(f.passes(none));
  // Tile::name returns the English name for "en" and an empty string for "fr" when only the
  // English name is set.
  Tile n;
  n.eNname = "N";
  EXPECT_EQ(n.name("en"), "N");
  EXPECT_EQ(n.name("fr"), "");
}

// ---- detail pages ----

TEST(WikiDetail, CharacterStatRows) {
  // HP, ATK and DEF always show and round to whole numbers (915.6 gives 916, 0.5 gives 1, 0 gives
  // 0). The other fields show only when nonzero, in table order rather than set order. Percent
  // fields use one decimal (0.192 gives 19.2%), and the Cryo row carries the labelPercent flag.
  CharacterLeveldata e;
  e.baseHp = 915.6;
  e.baseAttack = 0.5;
  e.baseDefense = 0;
  e.critical = 0.05;
  e.criticalHurt = 0.5;
  e.elementMastery = 115.2;
  e.iceAddHurt = 0.192;
  const std::vector<StatRow> expected{{"HP", false, "916"},
                                      {"ATK", false, "1"},
                                      {"DEF", false, "0"},
                                      {"Elemental Mastery", false, "115"},
                                      {"Critical Rate", false, "5.0%"},
                                      {"Critical Damage", false, "50.0%"},
                                      {"Cryo Damage", true, "19.2%"}};
  // The character table has 19 rows; the shipped-figures test keeps a key list of the same length
  // and order.
  EXPECT_EQ(characterStatRows().size(), 19u);
  EXPECT_EQ(statRows(characterStatRows(), e), expected);
}

// Weapons always show only base ATK; the ATK percent row shares the ATK label with labelPercent
// set, so the label alone does not identify a row.
TEST(WikiDetail, WeaponStatRows) {
  WeaponLeveldata e;
  e.baseAttack = 608.0;
  e.attackPercent = 0.276;
  e.hpPercent = 0.25;
  const std::vector<StatRow> expected{{"ATK", false, "608"}, {"ATK", true, "27.6%"}, {"HP", true, "25.0%"}};
  EXPECT_EQ(weaponStatRows().size(), 17u);
  EXPECT_EQ(statRows(weaponStatRows(), e), expected);
}

TEST(WikiDetail, EveryFieldHasOneRow) {
  // Each field set alone to 1 shows exactly the always rows plus its own.
  for (const auto& def : characterStatRows()) {
    CharacterLeveldata e;
    // Sets the field through the row's pointer-to-member, so the loop covers whatever fields the
    // table lists. A character shows its three always rows (one of them this field's own, if
    // always) plus one more, and a weapon shows one plus one.
    e.*(def.field) = 1;
    const auto rows = statRows(characterStatRows(), e);
    EXPECT_EQ(rows.size(), def.always ? 3u : 4u) << def.label;
  }
  for (const auto& def : weaponStatRows()) {
    WeaponLeveldata e;
    e.*(def.field) = 1;
    EXPECT_EQ(statRows(weaponStatRows(), e).size(), def.always ? 1u : 2u) << def.label;
  }
}

}  // namespace

// gtest prints values with a matching PrintTo overload, so a failed row comparison reads as label,
// a % mark when labelPercent is set, and the value.
void PrintTo(const StatRow& row, std::ostream* out) {
  *out << row.label << (row.labelPercent ? "%" : "") << " " << row.value;
}

namespace {

// The level entries of a detail file: each figure as the file writes it.
std::vector<std::map<std::string, std::string>> figureTexts(const std::string& path) {
  // SAX reader that keeps each number as written: number_float receives the source text, so
  // figures come from their decimal text, not the parsed double. Depth is 1 inside the root
  // object, 2 inside the leveldata array and 3 inside one level entry; numbers are recorded only
  // at depth 3 with the flag set, keyed by the last key seen.
  struct Reader : nlohmann::json_sax<nlohmann::json> {
    std::vector<std::map<std::string, std::string>> entries;
    int depth = 0;
    bool inLevels = false;
    std::string lastKey;
    bool put(const std::string& text) {
      if (inLevels && depth == 3) entries.back()[lastKey] = text;
      return true;
    }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t v) override { return put(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(std::to_string(v)); }
    bool number_float(number_float_t, const string_t& s) override { return put(s); }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
      // A new map starts for each object directly inside the leveldata array, so entries line up
      // with the file's level order.
      if (inLevels && depth == 2) entries.emplace_back();
      ++depth;
      return true;
    }
    bool end_object() override {
      --depth;
      return true;
    }
    bool start_array(std::size_t) override {
      inLevels = depth == 1 && lastKey == "leveldata";
      ++depth;
      return true;
    }
    bool end_array() override {
      // Closing the leveldata array brings depth back to 1 and clears the flag, so numbers later
      // in the file are not recorded.
      if (--depth == 1) inLevels = false;
      return true;
    }
    bool key(string_t& k) override {
      lastKey = k;
      return true;
    }
    // Returning false stops the parse, so sax_parse reports failure and the expectation names the
    // file.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
  } reader;
  // A missing file leaves the text empty, which fails to parse and yields no entries, so the
  // caller's size check fails for that id.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(nlohmann::json::sax_parse(text.str(), &reader)) << path;
  return reader.entries;
}

// A figure's text times 10^shift, rounded to `decimals` places, an exact half up, in
// decimal arithmetic on the text: ("0.2215", 2, 1) -> "22.2".
std::string decimalRounded(const std::string& figure, int shift, int decimals) {
  // Splits the figure into an integer mantissa and a power of ten. For "0.2215" with shift 2 and 1
  // decimal, the dot sets exponent -4 and n = 2215, so scale = -4 + 2 + 1 = -1, and (2215 + 5) /
  // 10 gives 222, which becomes "22.2".
  std::string mantissa = figure;
  int exponent = 0;
  if (const auto e = mantissa.find_first_of("eE"); e != std::string::npos) {
    exponent = std::stoi(mantissa.substr(e + 1));
    mantissa.resize(e);
  }
  if (const auto dot = mantissa.find('.'); dot != std::string::npos) {
    exponent -= static_cast<int>(mantissa.size() - dot - 1);
    mantissa.erase(dot, 1);
  }
  // Only non-negative figures are handled by the integer arithmetic below; a minus sign fails the
  // test.
  EXPECT_EQ(mantissa.find('-'), std::string::npos) << figure;
  std::uint64_t n = std::stoull(mantissa);  // figure = n * 10^exponent
  int scale = exponent + shift + decimals;  // rounded = n * 10^scale
  // A positive scale appends zeros. Each step below -1 drops a digit by truncating, and the final
  // step at -1 adds 5 before dividing, so an exact half rounds up. Truncating first cannot change
  // the result, since lower digits matter only when the kept digit is 5, which rounds up anyway.
  // For "0.00049", n = 4 after one drop, and (4 + 5) / 10 gives 0.
  for (; scale > 0; --scale) n *= 10;
  for (; scale < -1; ++scale) n /= 10;
  if (scale == -1) n = (n + 5) / 10;
  std::string digits = std::to_string(n);
  // Pads with leading zeros to keep one integer digit before the decimals: n = 5 with 1 decimal
  // becomes "05", then "0.5".
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  return digits;
}

// The rows a level entry of a detail file shows, from the file's texts.
template <class Entry>
std::vector<StatRow> rowsFromTexts(std::span<const StatRowDef<Entry>> table, const std::vector<const char*>& keys,
                                   const std::map<std::string, std::string>& texts) {
  // Mirrors statRows from the file's text. A key the entry lacks reads as "0", rows that are not
  // always shown are dropped when zero, percent rows shift by 2 with one decimal and a % sign, and
  // the rest round to whole numbers. keys[i] must name the field of table[i].
  std::vector<StatRow> rows;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string text = texts.count(keys[i]) ? texts.at(keys[i]) : "0";
    if (!table[i].always && std::stod(text) == 0.0) continue;
    const bool percent = table[i].format == StatFormat::percent;
    rows.push_back({table[i].label, table[i].labelPercent,
                    percent ? decimalRounded(text, 2, 1) + "%" : decimalRounded(text, 0, 0)});
  }
  return rows;
}

// Every shipped character and weapon level entry must show exactly the rows that decimal half-up
// rounding of its file's written figures gives. The spot checks below then pin values such as
// 0.2215, which must read 22.2%.
TEST(WikiDetail, ShippedFiguresRoundedHalfUp) {
  Catalogue cat(TALMORA_SOURCE_DIR);
  const std::string assets = std::string(TALMORA_SOURCE_DIR) + "/assets/";
  // Keys follow characterStatRows one to one, and the size assertion below catches a table that
  // changed length.
  const std::vector<const char*> characterKeys{
      "base_hp",           "base_attack",   "base_defense",  "charge_efficiency", "element_mastery",
      "heal_add",          "critical",      "critical_hurt", "defense_percent",   "attack_percent",
      "physical_add_hurt", "rock_add_hurt", "fire_add_hurt", "wind_add_hurt",     "grass_add_hurt",
      "water_add_hurt",    "ice_add_hurt",  "elec_add_hurt", "hp_percent"};
  ASSERT_EQ(characterKeys.size(), characterStatRows().size());
  // Weapon rows use base ATK first, then every character key except the three base figures, giving
  // 1 + 16 = 17 keys.
  std::vector<const char*> weaponRowKeys{"base_attack"};
  for (const char* k : characterKeys) {
    const std::string key = k;
    if (key != "base_hp" && key != "base_attack" && key != "base_defense") weaponRowKeys.push_back(k);
  }
  ASSERT_EQ(weaponRowKeys.size(), weaponStatRows().size());

  // What the rows of one level entry read, keyed "id LV:level".
  std::map<std::string, std::vector<StatRow>> shown;
  // Each entry's rows against its own file's figures, for characters and weapons alike.
  const auto compare = [&](const std::string& id, const auto& levels, const std::string& folder, const auto& defs,
                           const auto& keys) {
    // The asset file is found by folder and id, and its level entries must pair one to one with
    // the loaded leveldata.
    const auto texts = figureTexts(assets + folder + "/" + id + ".json");
    ASSERT_EQ(levels.size(), texts.size()) << id;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const auto rows = statRows(defs, levels[i]);
      EXPECT_EQ(rows, rowsFromTexts(defs, keys, texts[i])) << id << " LV:" << levels[i].level;
      // Rows are stored under keys such as "10000003 LV:90", built with levelLabel, for the
      // lookups below.
      shown[id + " " + levelLabel(levels[i].level)] = rows;
    }
  };
  for (const auto& [id, entry] : CharacterManager::getCharacters())
    compare(id, CharacterManager::loadFromRemote(entry)->entity.leveldata, "character", characterStatRows(),
            characterKeys);
  for (const auto& [id, entry] : WeaponManager::getWeapons())
    compare(id, WeaponManager::loadFromRemote(entry)->entity.leveldata, "weapon", weaponStatRows(), weaponRowKeys);
  // Figures whose double times 100 falls just below the half.
  const auto valueOf = [&](const std::string& where, const std::string& label, bool labelPercent) {
    // A missing entry or row yields "absent", so a failed lookup shows as a clear mismatch;
    // indexing shown inserts an empty list for an unknown key.
    for (const StatRow& r : shown[where])
      if (r.label == label && r.labelPercent == labelPercent) return r.value;
    return std::string("absent");
  };
  EXPECT_EQ(valueOf("10000003 LV:90", "Healing Bonus", false), "22.2%");  // 0.2215
  EXPECT_EQ(valueOf("10000035 LV:90", "Healing Bonus", false), "22.2%");
  for (const char* id : {"11409", "12409", "15409"})
    EXPECT_EQ(valueOf(std::string(id) + " LV:40", "Critical Rate", false), "15.5%") << id;  // 0.1545
  for (const char* id : {"14425", "15410"}) EXPECT_EQ(valueOf(std::string(id) + " LV:40", "ATK", true), "15.5%") << id;
  // The decimal rounding itself, zero, signs and the smallest figures included.
  const struct {
    double value;
    StatFormat format;
    const char* text;
  } cases[] = {
      {0.2215, StatFormat::percent, "22.2%"},
      {0.00049, StatFormat::percent, "0.0%"},
      {0.0005, StatFormat::percent, "0.1%"},
      {0.9995, StatFormat::percent, "100.0%"},
      {1e-7, StatFormat::percent, "0.0%"},
      {0.0, StatFormat::percent, "0.0%"},
      {-0.0, StatFormat::percent, "0.0%"},
      {-0.00049, StatFormat::percent, "0.0%"},
      {-0.2215, StatFormat::percent, "-22.2%"},
      {2.5, StatFormat::whole, "3"},
      {0.4, StatFormat::whole, "0"},
      {99.5, StatFormat::whole, "100"},
      {0.0, StatFormat::whole, "0"},
      {-0.4, StatFormat::whole, "0"},
      {-2.5, StatFormat::whole, "-3"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatStat(c.value, c.format), c.text) << c.value;
}

TEST(WikiDetail, ShippedCharacterLevels) {
  Catalogue cat(TALMORA_SOURCE_DIR);
  const CharacterPtr c = CharacterManager::loadFromRemote(CharacterManager::getCharacter("10000002"));
  const auto& levels = c->entity.leveldata;
  ASSERT_FALSE(levels.empty());
  // Mapping the last slider position through levelIndex must reach the LV:90 entry, and position 0
  // must reach LV:1.
  const auto& last = levels[levelIndex(levels.size() - 1, levels.size())];
  EXPECT_EQ(levelLabel(last.level), "LV:90");
  const std::vector<StatRow> top{{"HP", false, "12858"},
                                 {"ATK", false, "342"},
                                 {"DEF", false, "784"},
                                 {"Energy Recharge", false, "100.0%"},
                                 {"Critical Rate", false, "5.0%"},
                                 {"Critical Damage", false, "88.4%"}};
  EXPECT_EQ(statRows(characterStatRows(), last), top);
  const auto& first = levels[levelIndex(0, levels.size())];
  EXPECT_EQ(levelLabel(first.level), "LV:1");
  const auto low = statRows(characterStatRows(), first);
  ASSERT_GE(low.size(), 6u);
  EXPECT_EQ(low[0].value, "1001");
  EXPECT_EQ(low[1].value, "27");
  EXPECT_EQ(low[2].value, "61");
  EXPECT_EQ(low[5].value, "50.0%");

  const auto& talents = c->entity.talentdata;
  ASSERT_FALSE(talents.empty());
  // startTalentLevel returns 10 here, so the first talent's maxlevel is at least 10; the
  // multipliers at levels 10 and 13 then differ (90.4% against 109.5%).
  EXPECT_EQ(startTalentLevel(talents[0].maxlevel), 10);
  auto rows = multiplierRows(talents[0], 10, EntryLanguage::english);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].label, "1-Hit DMG");
  EXPECT_EQ(rows[0].value, "90.4%");
  EXPECT_EQ(multiplierRows(talents[0], 13, EntryLanguage::english)[0].value, "109.5%");
}

// levelIndex truncates the slider value (12.9 gives 12) and clamps it to 0 through count - 1 (20
// gives 13, -1 gives 0); a count of 0 gives 0.
TEST(WikiDetail, LevelIndexKeepsInside) {
  struct Case {
    double slider;
    std::size_t count, index;
  };
  for (const Case& c :
       std::vector<Case>{{0, 14, 0}, {13, 14, 13}, {12.9, 14, 12}, {20, 14, 13}, {-1, 14, 0}, {0, 1, 0}, {3, 0, 0}})
    EXPECT_EQ(levelIndex(c.slider, c.count), c.index) << c.slider << " " << c.count;
}

TEST(WikiDetail, EntryLanguageByStarTranslation) {
  // The language follows the text of the star label: one text maps to chinese, "Star" to english,
  // and the other cases tested, the empty string among them, to japanese.
  EXPECT_EQ(entryLanguage("星级"), EntryLanguage::chinese);
  EXPECT_EQ(entryLanguage("Star"), EntryLanguage::english);
  EXPECT_EQ(entryLanguage("スター"), EntryLanguage::japanese);
  EXPECT_EQ(entryLanguage(""), EntryLanguage::japanese);
  // passiveLanguageKey gives the key that weapon passive descriptions are looked up by for each
  // entry language.
  EXPECT_EQ(passiveLanguageKey(EntryLanguage::chinese), "chs");
  EXPECT_EQ(passiveLanguageKey(EntryLanguage::english), "en");
  EXPECT_EQ(passiveLanguageKey(EntryLanguage::japanese), "jp");
}

TEST(WikiDetail, TalentStartLevels) {
  struct Case {
    std::int64_t maxlevel;
    int start;
  };
  // startTalentLevel clamps maxlevel to the range 0 through 10: negative values give 0 and 15
  // gives 10.
  for (const Case& c : std::vector<Case>{{0, 0}, {-3, 0}, {1, 1}, {2, 2}, {5, 5}, {9, 9}, {10, 10}, {15, 10}})
    EXPECT_EQ(startTalentLevel(c.maxlevel), c.start) << c.maxlevel;
  std::vector<CharacterTalentdata> talents(3);
  talents[0].id = "a";
  talents[0].maxlevel = 15;
  talents[1].id = "b";
  talents[1].maxlevel = 1;
  talents[2].id = "a";  // a later talent with the same id wins
  talents[2].maxlevel = 0;
  // Results are keyed by talent id, so the later "a" with maxlevel 0 replaces the earlier 15.
  EXPECT_EQ(startSkillLevels(talents), (std::map<std::string, int>{{"a", 0}, {"b", 1}}));
}

// Builds a talent with a single level (maxlevel 1) whose one levelmultiplier holds the three
// language template lists and the params. Each template has the form "label|value", with
// {paramN:format} placeholders.
CharacterTalentdata talentWith(std::vector<std::string> en, std::vector<std::string> cn, std::vector<std::string> jp,
                               std::vector<double> params) {
  CharacterTalentdata t;
  t.maxlevel = 1;
  CharacterTalentdataLevelmultiplier m;
  m.descriptionEN = std::move(en);
  m.descriptionCN = std::move(cn);
  m.descriptionJP = std::move(jp);
  m.params = std::move(params);
  t.levelmultiplier = std::vector<CharacterTalentdataLevelmultiplier>{m};
  return t;
}

TEST(WikiDetail, MultiplierRows) {
  using L = EntryLanguage;
  struct Case {
    const char* name;
    CharacterTalentdata talent;
    int level;
    L language;
    std::vector<MultiplierRow> rows;
  };
  // Each case traces one rule. Empty templates give no row but keep their index. The placeholder
  // {param1:F1P} shows params[0] as a percent with one decimal (0.5 gives 50.0%), while F0 shows a
  // whole number. A placeholder with no param stays as written, text after a second '|' is
  // dropped, and a level of 0 or past the entries gives no rows.
  const std::vector<Case> cases{
      {"empty middle template keeps positions",
       talentWith({"A|{param1:F1P}", "", "B|{param2:F0}"}, {"甲|{param1:F1P}", "", "乙|{param2:F0}"}, {}, {0.5, 3}),
       1,
       L::english,
       {{0, true, "A", "50.0%"}, {2, true, "B", "3"}}},
      {"entry language picks the template at p",
       talentWith({"A|{param1:F1P}", "", "B|{param2:F0}"}, {"甲|{param1:F1P}", "", "乙|{param2:F0}"}, {}, {0.5, 3}),
       1,
       L::chinese,
       {{0, true, "甲", "50.0%"}, {2, true, "乙", "3"}}},
      {"a shorter list of the language gives no row",
       talentWith({"A|1", "B|2"}, {}, {"ア|1"}, {}),
       1,
       L::japanese,
       {{0, true, "ア", "1"}}},
      {"equal texts share the first position",
       talentWith({"X|1", "Y|2", "X|1"}, {}, {}, {}),
       1,
       L::english,
       {{0, true, "X", "1"}, {1, false, "Y", "2"}, {0, true, "X", "1"}}},
      {"two separators show label and first value",
       talentWith({"a|b|c"}, {}, {}, {}),
       1,
       L::english,
       {{0, true, "a", "b"}}},
      {"no separator gives an empty value", talentWith({"NoBar"}, {}, {}, {}), 1, L::english, {{0, true, "NoBar", ""}}},
      {"no entry for the level gives no rows", talentWith({"A|1"}, {}, {}, {}), 2, L::english, {}},
      {"level 0 gives no rows", talentWith({"A|1"}, {}, {}, {}), 0, L::english, {}},
      {"a missing parameter stays as written",
       talentWith({"A|{param3:F0}"}, {}, {}, {1}),
       1,
       L::english,
       {{0, true, "A", "{param3:F0}"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(multiplierRows(c.talent, c.level, c.language), c.rows) << c.name;
  CharacterTalentdata unset;
  // A default talent with no level multipliers gives no rows rather than failing.
  EXPECT_TRUE(multiplierRows(unset, 1, L::english).empty());
}

TEST(WikiDetail, CardLabels) {
  // The title gets the index plus one appended: index 2 gives "Constellation3".
  EXPECT_EQ(cardLabel("Constellation", 2), "Constellation3");
  EXPECT_EQ(cardLabel("Talents", 0), "Talents1");
}

TEST(WikiDetail, WeaponPassives) {
  Catalogue cat(TALMORA_SOURCE_DIR);
  // Fixed values for one shipped weapon: its last and first level rows, the passive at refinements
  // 1 and 5 in each language, and the five refinement figure sets labelled R1 to R5.
  const WeaponPtr amos = WeaponManager::loadFromRemote(WeaponManager::getWeapon("15502"));
  const std::vector<StatRow> top{{"ATK", false, "608"}, {"ATK", true, "49.6%"}};
  EXPECT_EQ(statRows(weaponStatRows(), amos->entity.leveldata.back()), top);
  const std::vector<StatRow> low{{"ATK", false, "46"}, {"ATK", true, "10.8%"}};
  EXPECT_EQ(statRows(weaponStatRows(), amos->entity.leveldata.front()), low);
  struct Case {
    EntryLanguage language;
    int refinement;
    std::string name, text;
  };
  for (const Case& c : std::vector<Case>{{EntryLanguage::english, 1, "Strong-Willed", "12%, 8%"},
                                         {EntryLanguage::english, 5, "Strong-Willed", "24%, 16%"},
                                         {EntryLanguage::japanese, 1, "一心不乱", "12%, 8%"},
                                         {EntryLanguage::chinese, 1, "矢志不忘", "12%, 8%"}}) {
    const auto p = weaponPassive(amos->entity, c.language, c.refinement);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, c.name);
    EXPECT_EQ(p->text, c.text);
  }
  const std::vector<PassiveFigures> figures = passiveFigures(amos->entity, EntryLanguage::english);
  ASSERT_EQ(figures.size(), 5u);
  EXPECT_EQ(figures.front(), (PassiveFigures{"R1", "12%, 8%"}));
  EXPECT_EQ(figures.back(), (PassiveFigures{"R5", "24%, 16%"}));
  // The refinement box shows for the rarity of weapon 11302 but not for 2 stars.
  EXPECT_TRUE(weaponHasRefinementBox(WeaponManager::getWeapon("11302")->entity.rarity));
  EXPECT_FALSE(weaponHasRefinementBox(2));
}

TEST(WikiDetail, MissingPassivesAndBonuses) {
  Catalogue cat(TALMORA_TEST_DATA "/wiki");
  const auto entity = [](const char* id) { return WeaponManager::getWeapon(id)->entity; };
  EXPECT_FALSE(weaponPassive(entity("13"), EntryLanguage::japanese, 1));  // no "jp" description
  EXPECT_TRUE(passiveFigures(entity("13"), EntryLanguage::japanese).empty());
  EXPECT_TRUE(weaponPassive(entity("13"), EntryLanguage::english, 1));
  EXPECT_FALSE(weaponPassive(entity("14"), EntryLanguage::english, 1));  // empty refinement
  EXPECT_FALSE(weaponPassive(entity("9"), EntryLanguage::english, 1));   // no refinement at all
  EXPECT_FALSE(weaponPassive(entity("13"), EntryLanguage::english, 6));  // no text for R6

  // Set 15001 has two Chinese bonuses, the first for 2 pieces, while set 10001 has none.
  // Default-built entities give empty bonus and image lists.
  const auto bonuses = setBonuses(ArtifactManager::getArtifact("15001")->entity, EntryLanguage::chinese);
  ASSERT_EQ(bonuses.size(), 2u);
  EXPECT_EQ(bonuses[0].pieces, "2");
  EXPECT_EQ(bonuses[1].text, "四件。");
  EXPECT_TRUE(setBonuses(ArtifactManager::getArtifact("10001")->entity, EntryLanguage::english).empty());
  EXPECT_EQ(setPieceImages(ArtifactManager::getArtifact("15001")->entity).size(), 4u);
  EXPECT_TRUE(setPieceImages(ArtifactEntity{}).empty());
  EXPECT_TRUE(setBonuses(ArtifactEntity{}, EntryLanguage::english).empty());
}

}  // namespace
}  // namespace talmora::wiki
