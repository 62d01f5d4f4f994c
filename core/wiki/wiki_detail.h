#pragma once

// The wiki's detail pages without a window: the stat rows of a level entry,
// the entry language, talent levels and multiplier rows, weapon passives and
// set bonuses.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/entities.h"

namespace talmora::wiki {

// The one muted line shown where the catalogue lacks a part of an entry.
inline constexpr const char* kNoData = "No data in this catalogue";

enum class StatFormat { whole, percent };

// One row of a stats box: the English label (a translation key), whether "%"
// follows the translated label, the field, whether it shows when 0, the format.
template <class Entry>
struct StatRowDef {
  const char* label;
  bool labelPercent;
  double Entry::*field;
  bool always;
  StatFormat format;
};

std::span<const StatRowDef<CharacterLeveldata>> characterStatRows();  // 19 rows
std::span<const StatRowDef<WeaponLeveldata>> weaponStatRows();        // 17 rows

// A shown row: its translation key, the "%" flag and the value's text.
struct StatRow {
  std::string label;
  bool labelPercent = false;
  std::string value;
  bool operator==(const StatRow&) const = default;
};

// "916" for whole, "19.2%" for percent (0.192).
std::string formatStat(double value, StatFormat format);

// The rows of one level entry, in table order; a row that is not always shown
// is left out when its value is 0.
template <class Entry>
std::vector<StatRow> statRows(std::span<const StatRowDef<Entry>> table, const Entry& entry) {
  std::vector<StatRow> rows;
  for (const auto& def : table) {
    const double v = entry.*(def.field);
    if (!def.always && v == 0.0) continue;
    rows.push_back({def.label, def.labelPercent, formatStat(v, def.format)});
  }
  return rows;
}

// "LV:" followed by the level text.
std::string levelLabel(const std::string& level);
// The entry index of a slider position: truncated, kept inside 0..count-1 (0 when empty).
std::size_t levelIndex(double sliderValue, std::size_t count);

// The language of the entries' own texts, chosen by the translation of "Star".
enum class EntryLanguage { chinese, english, japanese };
EntryLanguage entryLanguage(std::string_view starTranslation);
// The key of a weapon passive's description: "chs", "en", "jp".
std::string_view passiveLanguageKey(EntryLanguage language);
template <class T>
const T& pick(EntryLanguage language, const T& en, const T& cn, const T& jp) {
  switch (language) {
    case EntryLanguage::chinese: return cn;
    case EntryLanguage::english: return en;
    case EntryLanguage::japanese: break;
  }
  return jp;
}

// Talents. The level a talent card opens at: 0 without levels, 1 for a single
// level, else 10 kept at most `maxlevel`.
int startTalentLevel(std::int64_t maxlevel);
std::map<std::string, int> startSkillLevels(const std::vector<CharacterTalentdata>& talents);
inline bool talentHasLevels(std::int64_t maxlevel) { return maxlevel >= 1; }
inline bool talentHasSlider(std::int64_t maxlevel) { return maxlevel >= 2; }

// One multiplier row: its position p in the entry's English list (stripes
// follow p), the label and the value.
struct MultiplierRow {
  std::size_t position = 0;
  bool striped = false;  // p even
  std::string label;
  std::string value;
  bool operator==(const MultiplierRow&) const = default;
};

// The rows of a talent at `level` (1-based). No entry for the level gives no
// rows; an empty English text, or a position the language's list lacks, gives
// no row; a template without "|" gives an empty value; parts after a second
// "|" are not shown.
std::vector<MultiplierRow> multiplierRows(const CharacterTalentdata& talent, int level, EntryLanguage language);

// The label box of a card: the translated heading followed by the position from 1.
std::string cardLabel(const std::string& translatedHeading, std::size_t index);

// A weapon's passive at a refinement (1..5) in a language; nothing when the
// catalogue lacks the refinement, the description or the text.
struct PassiveText {
  std::string name;
  std::string text;
};
inline bool weaponHasRefinementBox(std::int64_t rarity) { return rarity > 2; }
std::optional<PassiveText> weaponPassive(const WeaponEntity& weapon, EntryLanguage language, int refinementLevel);
// The passive's figures at each refinement the catalogue has, labelled "R1" to "R5"; the
// catalogue ships the figures without the passive's description.
struct PassiveFigures {
  std::string label;
  std::string values;
  bool operator==(const PassiveFigures&) const = default;
};
std::vector<PassiveFigures> passiveFigures(const WeaponEntity& weapon, EntryLanguage language);

// A set's bonus: the piece count as text and its text in the language.
struct SetBonus {
  std::string pieces;
  std::string text;
};
// Empty when the detail gives no bonuses.
std::vector<SetBonus> setBonuses(const ArtifactEntity& set, EntryLanguage language);
// The pieces' image paths in the order of the detail file; empty without the detail.
std::vector<std::string> setPieceImages(const ArtifactEntity& set);
// The pieces' names in the language, in the same order.
std::vector<std::string> setPieceNames(const ArtifactEntity& set, EntryLanguage language);

}  // namespace talmora::wiki
