#pragma once

// Option controls as plain data: every chip, stack chip, field, drop-down, slider and
// check box of the options panel is one table row, laid out in rows, columns and gaps.
// One evaluator (options/evaluate.h) turns a table into a model; one set of actions
// (options/actions.h) runs a control's handler.
//
// How a table row is written (see options/manual.cpp for full tables):
//  1. Start from the control's kind, which also fixes what its handler writes first:
//       infoChip(label)                  writes nothing
//       inertChip(label)                 does nothing at all, not even the refresh
//       switchChip(label, W(s))          s <- the chip's new selected state
//       choiceChip("3", W(n), 3)         n <- 3                (stack choice)
//       toggleChip("3", W(n), 3)         n <- 0 if n is 3 else 3 (stack toggle)
//       intField(label, W(n), digits)    n <- the text's digits, 0 when empty
//       decimalField(label, W(x))        x <- the text as a real, 0.0 when empty
//       dropDown(label, W(n), 1, 13)     n <- the chosen item (items 1..13)
//       slider(label, W(n), min, max, divisions)  n <- the position, truncated
//       checkBox(label, W(s))            s <- the box's new state
//       buffChip(label, "buffId")        adds or removes the buff (notifies itself)
//     choiceRow / toggleRow make the chips "1".."k" of one stack at once.
//  2. Add what differs, chained: .shows(cond) (what an info or inert chip shows
//     selected; never() for a chip fixed off), .tip(label) (a tooltip that differs from
//     the label), .noTip(), .colours(selected, unselected), .when(cond) (shown when),
//     .start("500") (a field's text at its start value), .width(w), .indicator(label),
//     .withTextGap(0) (a drop-down's or slider's gap after its row text; default 10).
//  3. Further writes run after the first one, in order, before the one refresh:
//       .also(W(b), negated())            b <- not the new selection   (exclusive pair)
//       .also(W(f), stackNow(W(n), 7))    f <- whether n is now 7      (full-stack flag)
//       .onSelect(W(base), true)          only when the chip becomes selected (couplings)
//       .onDeselect(W(extra), false)      only when it becomes unselected
//       .also(W(bonus), 1 + V(n) * 3.5)   any expression, read after the first write
//     A slider range is expressions: slider(..., 0, when(V(c2On), 5, 4), ...).
//     A row of chips shares its further writes by listing them on each chip
//     (choiceRow/toggleRow take them once for the whole row).
//  4. Labels are lines::Label pieces: key("...") is translated, a quoted literal is
//     shown as it stands, num(e, fmt) prints a number (V(name), weaponRef() ...).
//     Colours are a swatch and shade: {Swatch::red, 300}.
//  5. Layout: row({...}) wraps its items with spacing 10 both ways; centredRow, line
//     (no wrapping), column({...}), gap(h), heading(label); .boxWidth(w) gives a group
//     a fixed width; ownBuffRow() holds the current character's buff chips. A section (an expansion tile) is a title,
//     whether it starts open, when it shows and its body.
//  Conditions read the context: V(name), weaponIs(id), characterIs(id),
//  setChosen(key) (either set slot), setFull(key) (both), weaponTypeIs("bow").

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/variables.h"
#include "colour/colour.h"
#include "expr/expr.h"
#include "expr/label.h"

namespace talmora::options {

using colour::Colour;
using colour::Swatch;
using lines::Cond;
using lines::Ex;
using lines::Label;

// ---- Writable values ------------------------------------------------------------------

// A top-level value that a control writes and shows.
struct Target {
  std::variant<std::monostate, bool Values::*, Int Values::*, double Values::*> member;
  std::string_view name;

  static Target of(bool Values::*p, std::string_view n) { return {p, n}; }
  static Target of(Int Values::*p, std::string_view n) { return {p, n}; }
  static Target of(double Values::*p, std::string_view n) { return {p, n}; }

  bool empty() const { return std::holds_alternative<std::monostate>(member); }
  // The value as an expression (absent for an empty target).
  Ex read() const;
  // Stores a number: a bool target takes its truth, an integer target truncates.
  void write(Values& v, const lines::Num& n) const;
};

}  // namespace talmora::options

// A top-level value to write, checked at compile time.
#define W(name) ::talmora::options::Target::of(&::talmora::Values::name, #name)

namespace talmora::options {

// ---- Further writes --------------------------------------------------------------------

// What a further write stores.
enum class WriteWhat : unsigned char {
  selection,  // the control's new selection (a chip's or box's state; the stack's chip selected)
  negated,    // the opposite of it
  value,      // an expression, read after the first write
};

// When a further write runs.
enum class WriteWhen : unsigned char { always, onSelect, onDeselect };

struct Write {
  Target target;
  WriteWhat what = WriteWhat::selection;
  Ex value;
  WriteWhen when = WriteWhen::always;
};

struct NegatedTag {};
inline NegatedTag negated() { return {}; }
struct SelectionTag {};
inline SelectionTag selection() { return {}; }

// Whether the stack now holds k.
inline Ex stackNow(const Target& stack, Int k) { return stack.read() == Ex(k); }

// A condition that never holds (a chip fixed off).
Cond never();

// ---- Controls ---------------------------------------------------------------------------

enum class Kind : unsigned char {
  infoChip,      // filter chip; writes nothing, refreshes
  inertChip,     // filter chip; does nothing
  switchChip,    // filter chip over a bool
  choiceChip,    // choice chip over a stack: stack <- value
  toggleChip,    // choice chip over a stack: stack <- value, or 0 if already value
  intField,      // digits only, at most maxDigits
  decimalField,  // leading match of ^\d+\.?\d{0,2}, at most 9 digits before the point
  dropDown,      // integers first..last
  slider,        // integer stack over min..max
  checkBox,      // bool
  buffChip,      // one buff of the buff list
};

// Whether a kind is a chip (drawn by the chip widget).
bool isChip(Kind k);

struct Control {
  Kind kind = Kind::infoChip;
  Label label;                   // chip text; field label; drop-down, slider, box row text
  std::optional<Label> tooltip;  // where it differs from the label
  bool hasTooltip = true;        // plain stack chips and fields have none
  Target target;                 // the value written first and shown
  Cond shown;                    // info and inert chips: shown selected (empty: always)
  Int chipValue = 0;             // choice and toggle chips
  Colour selectedColour;         // none: the toolkit's default
  Colour unselectedColour;
  Cond shownWhen;             // empty: always
  std::vector<Write> writes;  // further writes
  // Fields.
  int maxDigits = 0;
  std::optional<std::string> startText;  // the text shown while the value holds its start value
  double fieldWidth = 100.0;
  // Drop-downs and sliders.
  Int first = 0, last = 0;         // drop-down items
  Ex min, max, divisions;          // slider range
  std::optional<Label> indicator;  // slider value text; default the stack
  Colour activeColour, inactiveColour;
  double textGap = 10.0;  // between the row text and the drop-down or slider
  // Buff chips.
  std::string buff;

  Control shows(Cond c) const;
  Control tip(Label l) const;
  Control noTip() const;
  Control colours(Colour selected, Colour unselected = {}) const;
  Control when(Cond c) const;
  Control start(std::string text) const;
  Control width(double w) const;
  Control withIndicator(Label l) const;
  Control withTextGap(double g) const;
  Control sliderColours(Colour active, Colour inactive) const;
  Control also(Target t, SelectionTag) const;
  Control also(Target t, NegatedTag) const;
  Control also(Target t, Ex value) const;
  Control onSelect(Target t, Ex value) const;
  Control onDeselect(Target t, Ex value) const;
};

Control infoChip(Label label);
Control inertChip(Label label);
Control switchChip(Label label, Target s);
Control choiceChip(Label label, Target stack, Int value);
Control toggleChip(Label label, Target stack, Int value);
Control intField(Label label, Target value, int maxDigits);
Control decimalField(Label label, Target value);
Control dropDown(Label label, Target value, Int first, Int last);
Control slider(Label label, Target stack, Ex min, Ex max, Ex divisions);
Control checkBox(Label label, Target s);
Control buffChip(Label label, std::string buffId);

// ---- Layout -----------------------------------------------------------------------------

struct Node;

enum class GroupKind : unsigned char {
  wrap,    // left to right, wrapping
  line,    // left to right, never wrapping
  column,  // top to bottom
};
enum class Align : unsigned char { start, centre };

struct Group {
  GroupKind kind = GroupKind::wrap;
  Align align = Align::start;
  double spacing = 10.0;     // between items
  double runSpacing = 10.0;  // between wrapped lines
  double boxWidth = 0.0;     // 0: natural width
  Cond shownWhen;
  // Holds, after its items, one buff chip per constellation buff that the buff list
  // declares for GlobalState's current character; left out when it holds nothing.
  bool ownBuffChips = false;
  std::vector<Node> items;

  Group centred() const;
  Group width(double w) const;
  Group when(Cond c) const;
  Group spaced(double s) const;
};

struct Gap {
  double height = 10.0;
  double width = 0.0;  // in a row: a horizontal gap
  Cond shownWhen;
};

struct Heading {
  Label text;
};

struct Node {
  std::variant<Control, Group, Gap, Heading> v;
  Node(Control c) : v(std::move(c)) {}  // NOLINT: table rows read as nodes
  Node(Group g) : v(std::move(g)) {}    // NOLINT
  Node(Gap g) : v(std::move(g)) {}      // NOLINT
  Node(Heading h) : v(std::move(h)) {}  // NOLINT
};

Group row(std::vector<Node> items);                         // wrapping, spacing 10 both ways
Group centredRow(std::vector<Node> items);                  // wrapping, centred
Group line(std::vector<Node> items, double spacing = 0.0);  // never wraps
Group column(std::vector<Node> items, double spacing = 0.0);
Gap gap(double height = 10.0);
Gap hgap(double width = 10.0);
Heading heading(Label text);
// A wrapping row of the current character's buff chips.
Group ownBuffRow();

// The chips "1".."k" (or from "0") of one stack; further writes apply to every chip.
std::vector<Node> choiceRow(Target stack, Int from, Int to, std::vector<Write> writes = {});
std::vector<Node> toggleRow(Target stack, Int from, Int to, std::vector<Write> writes = {});
Write alsoWrite(Target t, Ex value);

// ---- Sections ---------------------------------------------------------------------------

struct Section {
  std::string_view key;  // stable
  Label title;
  bool initiallyOpen = true;
  bool reopens = false;  // built afresh (open) each time it reappears
  Cond shownWhen;
  std::vector<Node> body;
};

}  // namespace talmora::options
