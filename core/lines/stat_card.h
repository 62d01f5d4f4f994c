#pragma once

// Stat cards: the Basic, Crit, Damage-bonus and Reaction cards of the attribute column
// as plain data, and the model an evaluator turns them into.
//
// A card is a title and sections. A section is a headline (a label, shown while its
// test holds), legend rows and bar segments. A row reads like the tables it comes from:
//   stat(label, shown-when, value, form, colour)
// and its segment draws the row's value, unrounded, on the section's bar kind. Where a
// segment differs from its row: .barOf(e) draws e instead, .noBar() draws nothing,
// segmentOnly(when, value, colour) is a segment without a legend row, and a section's
// segmentOrder lists the rows' places when the bar line takes another order.
// Values are the damage tables' V() expressions (lines/line_table.h); labels their
// key() / num() pieces plus weaponName(id) and characterName().

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/enums.h"
#include "lines/line_eval.h"
#include "lines/line_table.h"
#include "lines/panel_model.h"

namespace talmora::lines {

// ---- Table pieces ------------------------------------------------------------------

enum class BarKind : unsigned char {
  atkScale,  // value / 7 × statScale / 10
  hpScale,   // value / 75 × statScale / 10
  percent,   // value × 2
};

// A segment's width; a negative or non-finite value draws nothing (width 0).
double segmentWidth(BarKind kind, double value, Int statScale);

struct StatRow {
  Label label;
  Cond when;  // empty: always shown
  Ex value;
  NumFmt form = NumFmt::Plain;
  Colour colour;
  bool legend = true;   // false: a segment without a legend row
  bool segment = true;  // false: a legend row without a segment
  Ex bar;               // the segment's value when it is not the row's value

  StatRow noBar() const;
  StatRow barOf(Ex e) const;
};

StatRow stat(Label label, Cond when, Ex value, NumFmt form, Colour colour);
StatRow segmentOnly(Cond when, Ex value, Colour colour);

struct StatSection {
  std::string_view key;
  Label headline;
  Cond headlineWhen;  // empty: always
  Cond linesWhen;     // whether the legend and bar lines are built; empty: always
  Cond sectionWhen;   // the whole section; empty: always
  BarKind bar = BarKind::percent;
  std::vector<StatRow> rows;
  std::vector<int> segmentOrder;  // places in `rows`; empty: the rows' order
  Cond striped;                   // a third line with a striped bar 200 wide
  double gapAfter = 0.0;          // a gap after the section ...
  Cond gapWhen;                   // ... while this holds (empty: always, when gapAfter > 0)
  bool inset = true;              // the lines stand inset 10 above and below (a stat block)
};

struct StatCard {
  std::string_view key;
  std::string_view title;  // translation key
  std::vector<StatSection> sections;
};

// Colours: a hue at a shade (500 unless given), an accent hue at A200 unless given.
constexpr Colour hue(Swatch s, int shade = 500) { return Colour{s, shade}; }
constexpr Colour accent(Swatch s, int shade = 200) { return Colour{s, shade}; }
constexpr Colour rgbColour(std::uint32_t rgb) { return Colour{Swatch::rgb, 0, rgb}; }

// The artifact slots by their labels.
inline constexpr ArtifactType a1 = ArtifactType::flower;
inline constexpr ArtifactType a2 = ArtifactType::plume;
inline constexpr ArtifactType a3 = ArtifactType::sands;
inline constexpr ArtifactType a4 = ArtifactType::goblet;
inline constexpr ArtifactType a5 = ArtifactType::circlet;

// ---- Reads of the calculation state ------------------------------------------------

// Artifact slots a1..a5 (flower .. circlet) and a stat.
Cond artOn(ArtifactType slot, ArtifactAttr stat);      // the sub-stat is switched on
Ex artSub(ArtifactType slot, ArtifactAttr stat);       // the sub-stat's value, 0 when off
Cond artIsMain(ArtifactType slot, ArtifactAttr stat);  // the main stat is `stat`
Ex artMain(ArtifactType slot, ArtifactAttr stat);      // its value, 0 for another main stat

// Base stats from the catalogue at the state's levels (0 when a record is missing).
Ex catalogueCharacterAtk();  // GlobalState.getCharacterBaseAtk
Ex catalogueWeaponAtk();     // GlobalState.getWeaponAtk
Ex catalogueBaseHp();        // H'
Ex catalogueBaseDef();       // D'

Ex characterLevel();  // GlobalState.level
// Hu Tao's "paramita atk increase" at the skill level: percent of max HP added as ATK.
Ex hutaoParamita();
Ex statScaleValue();  // GlobalState.statScale

// The engine's party tables at a key (nearest end outside the table), as the engine
// reads them.
Ex partyTable(const KeyedTable& table, Ex key);
// The same, printed as stored (a whole entry as an integer).
Ex partyTableStored(const KeyedTable& table, Ex key);

// The current character's facts (catalogue record and info row); "" / 0 when missing.
Cond characterElementIs(std::string_view elementKey);
Ex characterBurstEnergy();

// Name pieces of a label: a weapon's name, the current character's name.
Label weaponName(std::string_view id);
Label characterName();

// The cards, in column order.
const StatCard& basicCard();
const StatCard& critCard();
const StatCard& damageBonusCard();
const StatCard& reactionCard();

// ---- Model -------------------------------------------------------------------------

struct StatLegendModel {
  int key = 0;  // the row's place in its section
  LabelText label;
  std::string value;
  double amount = 0.0;  // the value before its form
  Colour colour;
};

struct StatSegmentModel {
  int key = 0;  // the row's place in its section
  double value = 0.0;
  double width = 0.0;
  Colour colour;
};

struct StatSectionModel {
  std::string key;
  std::optional<LabelText> headline;
  bool linesBuilt = false;
  bool inset = true;  // see StatSection::inset
  std::vector<StatLegendModel> legend;
  std::vector<StatSegmentModel> segments;
  std::optional<double> stripedWidth;  // the striped third line
  double gapAfter = 0.0;

  // The legend row with this label text (keys untranslated), or nullptr.
  const StatLegendModel* row(std::string_view labelText) const;
  // The segment of a legend row, or nullptr.
  const StatSegmentModel* segmentOf(const StatLegendModel& row) const;
  double barLength() const;
};

struct StatCardModel {
  std::string key;
  std::string title;  // translation key
  std::vector<StatSectionModel> sections;

  const StatSectionModel* section(std::string_view key) const;
};

StatCardModel evaluateStatCard(const StatCard& card, const PanelContext& ctx);

// The four cards for a context; for the running program's state without one.
inline constexpr std::size_t kStatCardCount = 4;
std::vector<StatCardModel> buildStatCards(const PanelContext& ctx);
std::vector<StatCardModel> buildStatCards();
// Card `index` (below kStatCardCount) alone, for the running program's state.
StatCardModel buildStatCard(std::size_t index);

}  // namespace talmora::lines
