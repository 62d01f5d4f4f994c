#pragma once

// The wiki's three grids without a window: tiles taken from the catalogue,
// the filter chips, the spoiler filter, the sorts and the sizes that follow
// the window's width.

#include <compare>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/enums.h"
#include "catalogue/managers.h"

namespace talmora::wiki {

enum class GridKind { characters, weapons, artifacts };

// A colour of the app's palette by swatch name and shade ("amber", "500";
// "deepPurpleAccent", "A200"). The app resolves it through its theme.
struct NamedColor {
  std::string_view swatch;
  std::string_view shade;
  bool operator==(const NamedColor&) const = default;
};

// One star count's colours: the strip and the selected chip, and the pale
// shade of an unselected chip.
struct RarityColor {
  int stars;
  NamedColor color;
  NamedColor pale;
};

// In chip order: 5, 4, 3, 2, 1.
std::span<const RarityColor> rarityColorByStars();
// nullptr for a star count outside the table.
const RarityColor* rarityColor(std::int64_t stars);

// An entry passes while the unreleased-content mode is on or it is not a spoiler.
inline bool passesSpoilerFilter(bool spoilerMode, bool spoiler) { return spoilerMode || !spoiler; }

// What a tile shows of one catalogue entry.
struct Tile {
  std::string id;
  std::string imageurl;
  std::string eNname, cNname, jAname;
  std::int64_t rarity = 0;               // characters and weapons
  std::vector<std::int64_t> levels;      // artifact sets: the rarities they exist in
  std::optional<ElementType> element;    // characters only
  std::optional<WeaponType> weaponType;  // characters and weapons
  bool spoiler = false;

  // "en", "zh", "ja"; "" for any other code.
  const std::string& name(std::string_view languageCode) const;
};

// The catalogue's entries in catalogue order (the custom character not among them).
std::vector<Tile> characterTiles(const OrderedMap<std::string, CharacterPtr>& characters);
std::vector<Tile> weaponTiles(const OrderedMap<std::string, WeaponPtr>& weapons);
std::vector<Tile> artifactTiles(const OrderedMap<std::string, ArtifactPtr>& artifacts);
std::vector<Tile> catalogueTiles(GridKind kind);

enum class ChipKind { rarity, element, weaponType };

// One filter chip: its kind and the star count or the enumeration position.
struct Chip {
  ChipKind kind;
  int value;
  auto operator<=>(const Chip&) const = default;
};

// The chips of a grid, in row order.
std::vector<Chip> gridChips(GridKind kind);

// The chosen chips. An empty kind lets everything through; the chosen values
// of one kind are alternatives, the kinds combine.
struct GridFilter {
  std::set<Chip> chosen;

  bool isChosen(const Chip& chip) const { return chosen.count(chip) != 0; }
  // Adds or removes the chip.
  void toggle(const Chip& chip);
  bool passes(const Tile& tile) const;
};

// Positions in `tiles` of the shown tiles, in display order: characters in
// catalogue order, weapons by rarity then id (text), highest first, artifact
// sets by the last of their rarities then id, highest first.
std::vector<std::size_t> shownTiles(GridKind kind, const std::vector<Tile>& tiles, const GridFilter& filter,
                                    bool spoilerMode);

// Sizes that follow the window's width w.
int gridColumns(double w);          // 4 below 600, 6 below 1000, else 10
int tileNameFontSize(double w);     // 16 above 1000, else 12
double cornerIconSize(double w);    // w / 20, at most 50
bool chipRowAlignedLeft(double w);  // above 1300

// The detail pages' layout: wide from 905 on, as the page's grid tiers.
inline constexpr int kDetailBreakpoint = 905;
bool detailPageWide(double w);
double detailColumnWidth(double w);                            // w / 3 when wide, else w
std::optional<double> detailColumnHeight(double w, double h);  // h - 100 when wide

}  // namespace talmora::wiki
