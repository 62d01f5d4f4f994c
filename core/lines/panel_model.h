#pragma once

// What the skill damage panel shows, worked out from the line tables and the current
// state: panels of items; an item is a row, an expansion tile or a sideways scrolling
// column of rows. A renderer draws the model as it stands and computes nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "colour/colour.h"
#include "expr/label.h"

namespace talmora::lines {

using colour::Colour;
using colour::Swatch;

// Bar width of a damage value: value / 50 × dmgScale / 10.
double scaledBarWidth(double value, std::int64_t dmgScale);

// One hit or a sum of hits: label, the values non-crit, expectation and crit, their
// texts (one decimal), colours and bar widths (from the unrounded values).
struct DamageRow {
  LabelText label;
  Colour labelColour{Swatch::black, 0};
  std::array<double, 3> values{};
  std::array<std::string, 3> texts;
  std::array<Colour, 3> colours{};
  std::array<double, 3> widths{};
};

// A label row above one bar (value lines and stat bars).
struct BarRow {
  LabelText label;
  double value = 0.0;
  Colour colour;
  double width = 0.0;
};

// One "key: value" row and its bar in a reaction entry.
struct ReactionValue {
  LabelText key;  // e.g. "DMG" + ":"
  double value = 0.0;
  std::string text;  // one decimal, plus a suffix such as " × 2"
  Colour colour;
  double width = 0.0;
};

// A reaction entry in its plain form: a label row, then value rows with their bars,
// valueGap apart.
struct ReactionRow {
  LabelText label;
  std::vector<ReactionValue> values;
  double valueGap = 0.0;
};

struct GapRow {
  double height = 0.0;
};

using RowModel = std::variant<DamageRow, BarRow, ReactionRow, GapRow>;

// An expansion tile: its head rows (with the gaps between them) above the children.
struct TileModel {
  std::string key;  // stable while the character and the tile's place stay
  std::vector<RowModel> head;
  std::vector<RowModel> children;
  bool initiallyOpen = false;
};

// Rows that stand in a column of their own inside a sideways scrolling view.
struct ColumnModel {
  std::vector<RowModel> rows;
};

using ItemModel = std::variant<DamageRow, BarRow, ReactionRow, GapRow, TileModel, ColumnModel>;

enum class PanelKind : unsigned char { normal, skill, burst, reactions };

struct PanelModel {
  PanelKind kind = PanelKind::normal;
  std::string_view title;  // translation key
  std::vector<ItemModel> items;
};

struct SkillDamageModel {
  std::vector<PanelModel> panels;  // in display order; absent panels are left out

  const PanelModel* panel(PanelKind kind) const;
};

}  // namespace talmora::lines
