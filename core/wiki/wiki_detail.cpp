/*
 * Turns catalogue entries into what the wiki's detail pages show, with no window code. A slider
 * position picks a level entry, and that entry becomes stat rows through the constant tables here
 * and formatStat. The entry language is chosen once from the translation of "Star" and is passed
 * to every text lookup: talent multiplier rows, weapon passives, set bonuses and piece names.
 */
#include "wiki/wiki_detail.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "calc/display_helpers.h"
#include "text/number_text.h"

namespace talmora::wiki {

namespace {

using C = CharacterLeveldata;
using W = WeaponLeveldata;
constexpr auto kWhole = StatFormat::whole;
constexpr auto kPct = StatFormat::percent;

// Only base HP, ATK and DEF are always shown; every other row appears only when its value is
// non-zero. A repeated label such as "DEF" is the flat row, or the percent row when labelPercent
// is true.
constexpr std::array<StatRowDef<C>, 19> kCharacterRows{{
    {"HP", false, &C::baseHp, true, kWhole},
    {"ATK", false, &C::baseAttack, true, kWhole},
    {"DEF", false, &C::baseDefense, true, kWhole},
    {"Energy Recharge", false, &C::chargeEfficiency, false, kPct},
    {"Elemental Mastery", false, &C::elementMastery, false, kWhole},
    {"Healing Bonus", false, &C::healAdd, false, kPct},
    {"Critical Rate", false, &C::critical, false, kPct},
    {"Critical Damage", false, &C::criticalHurt, false, kPct},
    {"DEF", true, &C::defensePercent, false, kPct},
    {"ATK", true, &C::attackPercent, false, kPct},
    {"Physical Damage", true, &C::physicalAddHurt, false, kPct},
    {"Geo Damage", true, &C::rockAddHurt, false, kPct},
    {"Pyro Damage", true, &C::fireAddHurt, false, kPct},
    {"Anemo Damage", true, &C::windAddHurt, false, kPct},
    {"Dendro Damage", true, &C::grassAddHurt, false, kPct},
    {"Hydro Damage", true, &C::waterAddHurt, false, kPct},
    {"Cryo Damage", true, &C::iceAddHurt, false, kPct},
    {"Electro Damage", true, &C::elecAddHurt, false, kPct},
    {"HP", true, &C::hpPercent, false, kPct},
}};

// The character table without base HP and base DEF, so base ATK is the one row always shown.
constexpr std::array<StatRowDef<W>, 17> kWeaponRows{{
    {"ATK", false, &W::baseAttack, true, kWhole},
    {"Energy Recharge", false, &W::chargeEfficiency, false, kPct},
    {"Elemental Mastery", false, &W::elementMastery, false, kWhole},
    {"Healing Bonus", false, &W::healAdd, false, kPct},
    {"Critical Rate", false, &W::critical, false, kPct},
    {"Critical Damage", false, &W::criticalHurt, false, kPct},
    {"DEF", true, &W::defensePercent, false, kPct},
    {"ATK", true, &W::attackPercent, false, kPct},
    {"Physical Damage", true, &W::physicalAddHurt, false, kPct},
    {"Geo Damage", true, &W::rockAddHurt, false, kPct},
    {"Pyro Damage", true, &W::fireAddHurt, false, kPct},
    {"Anemo Damage", true, &W::windAddHurt, false, kPct},
    {"Dendro Damage", true, &W::grassAddHurt, false, kPct},
    {"Hydro Damage", true, &W::waterAddHurt, false, kPct},
    {"Cryo Damage", true, &W::iceAddHurt, false, kPct},
    {"Electro Damage", true, &W::elecAddHurt, false, kPct},
    {"HP", true, &W::hpPercent, false, kPct},
}};

}  // namespace

std::span<const StatRowDef<CharacterLeveldata>> characterStatRows() { return kCharacterRows; }
std::span<const StatRowDef<WeaponLeveldata>> weaponStatRows() { return kWeaponRows; }

// Whole values round on their shortest text with no decimals, so 916.5 gives "917". Percents move
// the point two places and keep one decimal: 0.0666 has digits "666", the first lands one place
// before the point, "66" is kept and the next 6 carries, giving "6.7%".
std::string formatStat(double value, StatFormat format) {
  if (format == StatFormat::whole) return formatShortestFixed(value, 0, 0);
  return formatShortestFixed(value, 2, 1) + "%";
}

std::string levelLabel(const std::string& level) { return "LV:" + level; }

// The test !(sliderValue > 0) also sends NaN to 0. Comparing before the cast keeps a huge value
// from overflowing: 3.9 with three entries truncates to 3, which is above the last index 2, so the
// result is 2.
std::size_t levelIndex(double sliderValue, std::size_t count) {
  if (count == 0 || !(sliderValue > 0)) return 0;
  const double t = std::trunc(sliderValue);
  if (t >= static_cast<double>(count - 1)) return count - 1;
  return static_cast<std::size_t>(t);
}

// Only the two exact translations are matched; any other text selects Japanese.
EntryLanguage entryLanguage(std::string_view starTranslation) {
  if (starTranslation == "星级") return EntryLanguage::chinese;
  if (starTranslation == "Star") return EntryLanguage::english;
  return EntryLanguage::japanese;
}

std::string_view passiveLanguageKey(EntryLanguage language) {
  switch (language) {
    case EntryLanguage::chinese: return "chs";
    case EntryLanguage::english: return "en";
    case EntryLanguage::japanese: break;
  }
  return "jp";
}

// Examples: 15 levels open at 10, 6 levels at 6, 1 level at 1, and 0 or a negative count at 0.
int startTalentLevel(std::int64_t maxlevel) {
  if (maxlevel <= 0) return 0;
  if (maxlevel == 1) return 1;
  return static_cast<int>(std::min<std::int64_t>(10, maxlevel));
}

// Keyed by talent id; when two talents share an id, the later one's level is kept.
std::map<std::string, int> startSkillLevels(const std::vector<CharacterTalentdata>& talents) {
  std::map<std::string, int> levels;
  for (const CharacterTalentdata& t : talents) levels[t.id] = startTalentLevel(t.maxlevel);
  return levels;
}

std::vector<MultiplierRow> multiplierRows(const CharacterTalentdata& talent, int level, EntryLanguage language) {
  std::vector<MultiplierRow> rows;
  // Level 3 reads the third multiplier entry; a level past the list, or below 1, gives no rows.
  if (level < 1 || !talent.levelmultiplier.isSet()) return rows;
  const auto& entries = talent.levelmultiplier.get();
  if (static_cast<std::size_t>(level) > entries.size()) return rows;
  const CharacterTalentdataLevelmultiplier& entry = entries[static_cast<std::size_t>(level) - 1];
  // The English list is needed in every language, because it decides which rows exist and their
  // positions. The chosen language's list only supplies the template at that position.
  if (!entry.descriptionEN.isSet()) return rows;
  const std::vector<std::string>& english = entry.descriptionEN.get();
  const auto& langList = pick(language, entry.descriptionEN, entry.descriptionCN, entry.descriptionJP);
  if (!langList.isSet()) return rows;
  const std::vector<std::string>& templates = langList.get();
  static const std::vector<double> kNoParams;
  const std::vector<double>& params = entry.params.isSet() ? entry.params.get() : kNoParams;
  for (const std::string& text : english) {
    if (text.empty()) continue;
    // p is the index of the first English text equal to this one.
    const auto p = static_cast<std::size_t>(std::find(english.begin(), english.end(), text) - english.begin());
    if (p >= templates.size()) continue;
    const std::string filled = parseDesc(templates[p], params);
    MultiplierRow row;
    row.position = p;
    // Stripes follow the English position, so a row skipped for an empty text still leaves its
    // gap: positions 0 and 2 are both striped.
    row.striped = p % 2 == 0;
    const std::size_t bar = filled.find('|');
    // For "Skill DMG|120%|x" the label is "Skill DMG" and the value is "120%"; without a bar, the
    // whole text is the label.
    row.label = filled.substr(0, bar);
    if (bar != std::string::npos) {
      const std::size_t next = filled.find('|', bar + 1);
      row.value = filled.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The index counts from 0 and no space is added: ("Talent", 0) gives "Talent1".
std::string cardLabel(const std::string& translatedHeading, std::size_t index) {
  return translatedHeading + std::to_string(index + 1);
}

std::optional<PassiveText> weaponPassive(const WeaponEntity& weapon, EntryLanguage language, int refinementLevel) {
  if (!weapon.refinement.isSet()) return std::nullopt;
  const WeaponRefinementDesc* desc = weapon.refinement.get().desc.find(std::string(passiveLanguageKey(language)));
  if (!desc || !desc->upgrade.isSet()) return std::nullopt;
  // The catalogue keys refinement texts from 0, so refinement 1 looks up "0" and refinement 5
  // looks up "4".
  const std::string* text = desc->upgrade.get().refinement.find(std::to_string(refinementLevel - 1));
  if (!text) return std::nullopt;
  return PassiveText{desc->name, *text};
}

std::vector<PassiveFigures> passiveFigures(const WeaponEntity& weapon, EntryLanguage language) {
  std::vector<PassiveFigures> out;
  // A refinement the catalogue lacks is skipped, so the labels can have gaps, such as R1 followed
  // by R3.
  for (int r = 1; r <= 5; ++r) {
    const auto passive = weaponPassive(weapon, language, r);
    if (!passive) continue;
    std::string label = "R";  // appended: a prefix + temporary trips a false -Wrestrict in GCC 12
    label += std::to_string(r);
    out.push_back({std::move(label), passive->text});
  }
  return out;
}

std::vector<SetBonus> setBonuses(const ArtifactEntity& set, EntryLanguage language) {
  std::vector<SetBonus> out;
  if (!set.skill.isSet()) return out;
  // One bonus per setSkill entry, in that map's iteration order, with its key as the piece count.
  for (const auto& [pieces, skill] : set.skill.get().setSkill)
    out.push_back({pieces, pick(language, skill.descriptionEN, skill.descriptionCN, skill.descriptionJP)});
  return out;
}

std::vector<std::string> setPieceNames(const ArtifactEntity& set, EntryLanguage language) {
  std::vector<std::string> out;
  if (!set.suit.isSet()) return out;
  for (const auto& [slot, prop] : set.suit.get().suitProp)
    out.push_back(pick(language, prop.eNname, prop.cNname, prop.jAname));
  return out;
}

std::vector<std::string> setPieceImages(const ArtifactEntity& set) {
  std::vector<std::string> out;
  if (!set.suit.isSet()) return out;
  // Names and images walk the same suitProp map in the same order, so index i of both lists is the
  // same piece.
  for (const auto& [slot, prop] : set.suit.get().suitProp) out.push_back(prop.imageurl);
  return out;
}

}  // namespace talmora::wiki
