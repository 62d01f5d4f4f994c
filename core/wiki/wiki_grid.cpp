/*
 * Builds the wiki's grids of characters, weapons and artifact sets. catalogueTiles copies each
 * catalogue entry into a Tile, and gridChips lists the filter chips a grid offers. A GridFilter
 * holds the chips the user has toggled, and shownTiles returns the indices of the tiles that pass
 * both the spoiler setting and that filter. The remaining functions size the grid and the detail
 * page from the width.
 */
#include "wiki/wiki_grid.h"

#include <algorithm>
#include <array>

namespace talmora::wiki {

std::span<const RarityColor> rarityColorByStars() {
  // Ordered from 5 stars down, and the rarity chips follow this order. Each colour is a palette
  // name and a shade.
  static constexpr std::array<RarityColor, 5> table{{
      {5, {"amber", "500"}, {"amber", "100"}},
      {4, {"deepPurpleAccent", "A200"}, {"deepPurpleAccent", "A100"}},
      {3, {"blueAccent", "A200"}, {"blueAccent", "A100"}},
      {2, {"green", "500"}, {"green", "100"}},
      {1, {"grey", "500"}, {"grey", "100"}},
  }};
  return table;
}

// A star count outside 1 to 5 gives nullptr.
const RarityColor* rarityColor(std::int64_t stars) {
  for (const RarityColor& r : rarityColorByStars())
    if (r.stars == stars) return &r;
  return nullptr;
}

const std::string& Tile::name(std::string_view languageCode) const {
  // Any other language code returns this static empty string, so the returned reference stays
  // valid.
  static const std::string none;
  if (languageCode == "en") return eNname;
  if (languageCode == "zh") return cNname;
  if (languageCode == "ja") return jAname;
  return none;
}

namespace {

Tile baseTile(const BaseEntity& e, bool spoiler) {
  Tile t;
  t.id = e.id;
  t.imageurl = e.imageurl;
  t.eNname = e.eNname;
  t.cNname = e.cNname;
  t.jAname = e.jAname;
  t.spoiler = spoiler;
  return t;
}

}  // namespace

std::vector<Tile> characterTiles(const OrderedMap<std::string, CharacterPtr>& characters) {
  std::vector<Tile> out;
  out.reserve(characters.size());
  for (const auto& [id, c] : characters) {
    // Null entries are skipped, so a grid can hold fewer tiles than the catalogue has entries.
    if (!c) continue;
    Tile t = baseTile(c->entity, c->spoiler);
    t.rarity = c->entity.rarity;
    t.element = c->elementType;
    t.weaponType = c->weaponType;
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<Tile> weaponTiles(const OrderedMap<std::string, WeaponPtr>& weapons) {
  std::vector<Tile> out;
  out.reserve(weapons.size());
  for (const auto& [id, w] : weapons) {
    if (!w) continue;
    Tile t = baseTile(w->entity, w->spoiler);
    t.rarity = w->entity.rarity;
    t.weaponType = w->weaponType;
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<Tile> artifactTiles(const OrderedMap<std::string, ArtifactPtr>& artifacts) {
  std::vector<Tile> out;
  out.reserve(artifacts.size());
  for (const auto& [id, a] : artifacts) {
    if (!a) continue;
    Tile t = baseTile(a->entity, a->spoiler);
    t.levels = a->entity.level;
    // A set's rarity is its last level: levels {3, 4, 5} give 5, and no levels give 0.
    t.rarity = t.levels.empty() ? 0 : t.levels.back();
    out.push_back(std::move(t));
  }
  return out;
}

std::vector<Tile> catalogueTiles(GridKind kind) {
  switch (kind) {
    case GridKind::characters: return characterTiles(CharacterManager::getCharacters());
    case GridKind::weapons: return weaponTiles(WeaponManager::getWeapons());
    case GridKind::artifacts: return artifactTiles(ArtifactManager::getArtifacts());
  }
  return {};
}

std::vector<Chip> gridChips(GridKind kind) {
  std::vector<Chip> chips;
  // Sets get no chips; weapons get all five rarity chips, characters only the 4- and 5-star ones.
  // Element chips go to characters alone. Element and weapon-type chips are offered only for
  // values with an icon, and a chip's value is the enum position.
  if (kind == GridKind::artifacts) return chips;
  for (const RarityColor& r : rarityColorByStars())
    if (kind == GridKind::weapons || r.stars >= 4) chips.push_back({ChipKind::rarity, r.stars});
  if (kind == GridKind::characters) {
    for (ElementType e : allValues<ElementType>())
      if (!info(e).icon.empty()) chips.push_back({ChipKind::element, position(e)});
  }
  for (WeaponType w : allValues<WeaponType>())
    if (!info(w).icon.empty()) chips.push_back({ChipKind::weaponType, position(w)});
  return chips;
}

void GridFilter::toggle(const Chip& chip) {
  // erase returns 0 when the chip was not chosen, and in that case it is inserted.
  if (!chosen.erase(chip)) chosen.insert(chip);
}

bool GridFilter::passes(const Tile& tile) const {
  // One test per kind, in the grid's order: rarity, element, weapon type.
  for (ChipKind kind : {ChipKind::rarity, ChipKind::element, ChipKind::weaponType}) {
    // Chips of one kind are alternatives, every kind must match, and a kind with no chosen chip
    // lets every tile through. With rarities 4 and 5 and one element chosen, a 4-star tile of that
    // element passes, while a tile without an element fails.
    bool any = false;
    bool match = false;
    for (const Chip& c : chosen) {
      if (c.kind != kind) continue;
      any = true;
      switch (kind) {
        case ChipKind::rarity: match = match || tile.rarity == c.value; break;
        case ChipKind::element: match = match || (tile.element && position(*tile.element) == c.value); break;
        case ChipKind::weaponType: match = match || (tile.weaponType && position(*tile.weaponType) == c.value); break;
      }
    }
    if (any && !match) return false;
  }
  return true;
}

std::vector<std::size_t> shownTiles(GridKind kind, const std::vector<Tile>& tiles, const GridFilter& filter,
                                    bool spoilerMode) {
  std::vector<std::size_t> shown;
  shown.reserve(tiles.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (passesSpoilerFilter(spoilerMode, tiles[i].spoiler) && filter.passes(tiles[i])) shown.push_back(i);
  }
  // Characters keep catalogue order; weapons and sets are sorted below.
  if (kind == GridKind::characters) return shown;
  // Weapons by rarity, sets by the last of their rarities (a tile's `rarity`);
  // then the greater id as text first.
  std::stable_sort(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) {
    const Tile& ta = tiles[a];
    const Tile& tb = tiles[b];
    if (ta.rarity != tb.rarity) return ta.rarity > tb.rarity;
    // Ids compare as text: "9" comes before "10" because '9' is greater than '1'.
    return ta.id > tb.id;
  });
  return shown;
}

// Below width 600 there are four columns, below 1000 six, otherwise ten; the larger font starts
// only above 1000.
int gridColumns(double w) { return w < 600 ? 4 : (w < 1000 ? 6 : 10); }
int tileNameFontSize(double w) { return w > 1000 ? 16 : 12; }
// A twentieth of the width, reaching the 50 cap at width 1000.
double cornerIconSize(double w) { return std::min(w / 20, 50.0); }
bool chipRowAlignedLeft(double w) { return w > 1300; }

bool detailPageWide(double w) { return w >= kDetailBreakpoint; }
// Wide pages split into three equal columns; narrow ones use the full width.
double detailColumnWidth(double w) { return detailPageWide(w) ? w / 3 : w; }
std::optional<double> detailColumnHeight(double w, double h) {
  // Only the wide layout fixes a column height, 100 less than the page's height.
  if (!detailPageWide(w)) return std::nullopt;
  return h - 100;
}

}  // namespace talmora::wiki
