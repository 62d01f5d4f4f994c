#pragma once

// Damage-line tables: the lines of the skill damage panel as plain data.
//
// How to add a character (see lines/characters/ganyu.cpp for a full example):
//  1. Write lines/characters/<name>.cpp defining `CharacterLines <name>Lines()` with the
//     character id and one list of blocks per panel (normal, skill, burst); declare it
//     in lines/tables.h and add it to the list in lines/tables.cpp. The frame's chains
//     (lines/skill_damage.cpp) already place every character's block 0 (ganyu also 1).
//  2. A block is a list of entries in display order: tile(head, children), a plain
//     line, or gap(h). Table place "1" is a tile head, "1.1".. its children (each child
//     is followed by the tile's childGap, 10 unless changed; a line's own gapAfter()
//     overrides it), "-" is a plain line. A two-line head is a head list of two lines.
//  3. Lines follow the table columns: B(label, terms, extras, elem, type, factor, col),
//     L(label, rows, elem, type, col), T(label, nc, exp, c, swatch),
//     valueLine(label, value, bar colour, BarRule) for V, statBar(label, value, colour)
//     for S. "More" becomes .CR(e) .CD(e) .ignoreDef(e) .when(cond); a variant is
//     meltOf(head, F) / vaporizeOf(head, F) (red label, factor F x bonus / 100).
//  4. Values: V(name) reads a top-level value (a misspelt name does not compile);
//     numbers keep their kind (5 prints "5", 5.0 prints "5.0"); + - * / compare,
//     when(c, a, b) for "a if c else b", onlyIf(c, a) for "a if c" (absent otherwise:
//     an absent term or extra counts for nothing), weaponRef(), weaponIs(id).
//     A value worked out inside the panel is a named `const Ex` in the character's file.
//  5. Labels: key("...") is a translation key kept byte for byte, a quoted literal is
//     shown as it is, joined with +. R() R(fmt) Rx(2) Req(e, fmt) are the (R) codes,
//     num(e, fmt) a number inside a literal label, choose(c, a, b) a switch-dependent
//     piece, meltLabel(F) / vaporizeLabel(F) the variant labels. Formats: plain, f0,
//     f1, f2, s2 for (R), (R~0), (R~1), (R~2), (R~2s).

#include <initializer_list>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/damage.h"
#include "expr/expr.h"
#include "expr/label.h"
#include "lines/panel_model.h"

namespace talmora::lines {

// ---- Columns --------------------------------------------------------------------

// The element and attack kind of a line, as the damage formula takes them.
using ::talmora::AttackKind;
using ::talmora::Element;

// hit1Ratio .. hit6Ratio by number, for the "1-Hit Damage" .. "6-Hit Damage" runs;
// absent for any other number.
Ex hitRatio(int n);

// Elem column: a fixed element, or `a if cond else b`.
struct ElemSpec {
  Cond cond;
  Element then = Element::none;
  Element otherwise = Element::none;

  ElemSpec() = default;
  ElemSpec(Element e) : then(e), otherwise(e) {}  // NOLINT: a plain element
  ElemSpec(Cond c, Element a, Element b) : cond(std::move(c)), then(a), otherwise(b) {}
  Element resolve(const PanelContext& c) const;
};
inline ElemSpec elemIf(Cond c, Element a, Element b) { return ElemSpec(std::move(c), a, b); }

// One damage term: ratio percent of a total stat, or a flat amount. An absent ratio
// leaves the term out.
struct Term {
  Ex ratio;
  std::string_view type;  // "allatk", "alldef", "allHP", "allEM", "fix"
};
inline Term atk(Ex r) { return {std::move(r), "allatk"}; }
inline Term def(Ex r) { return {std::move(r), "alldef"}; }
inline Term hp(Ex r) { return {std::move(r), "allHP"}; }
inline Term em(Ex r) { return {std::move(r), "allEM"}; }
inline Term fix(Ex r) { return {std::move(r), "fix"}; }

// A row of a summed line: [terms | extras | ignorereaction | factor].
struct LoopRow {
  std::vector<Term> terms;
  std::vector<Ex> extras;
  bool ignoreReaction = false;
  Ex factor = 1;
};
inline LoopRow row(std::vector<Term> terms, std::vector<Ex> extras = {}, bool ignoreReaction = false, Ex factor = 1) {
  return {std::move(terms), std::move(extras), ignoreReaction, std::move(factor)};
}

// Width of a value line's bar: value / divisor, times dmgScale / 10 when scaled.
struct BarRule {
  double divisor = 50.0;
  bool scaled = true;
};
inline constexpr BarRule perFiveHundred{500.0, false};  // value/500
inline constexpr BarRule damageScale{50.0, true};       // value/50 x dmgScale/10

// Colours of the Col column.
inline constexpr Colour black{Swatch::black, 0};
inline constexpr Colour red{Swatch::red, 500};
inline constexpr Colour blue{Swatch::blue, 500};
inline constexpr Colour red900{Swatch::red, 900};
inline constexpr Colour grey900{Swatch::grey, 900};
inline constexpr Colour grey400{Swatch::grey, 400};
inline constexpr Colour greenAccent400{Swatch::greenAccent, 400};

// ---- Labels ---------------------------------------------------------------------

Label R(NumFmt fmt = plain);              // ":(" R "%)"
Label Req(Ex r, NumFmt fmt = plain);      // (R=<expression>)
Label Rx(int times, NumFmt fmt = plain);  // ":(" R "% ×n)"
Label meltLabel(double f);                // "Melt" ":(" f × meltBonus "%)", one decimal
Label vaporizeLabel(double f);            // "Vaporize" ":(" f × vaporizeBonus "%)"

// ---- Lines ----------------------------------------------------------------------

enum class LineKind : unsigned char { B, T, L, V, S };

struct Line {
  LineKind kind = LineKind::B;
  Label label;
  Colour labelColour = black;
  std::vector<Term> terms;  // B
  std::vector<Ex> extras;   // B
  ElemSpec elem;            // B, L
  AttackKind type = AttackKind::other;
  Ex factor = 1;              // B
  Ex critRateBonus;           // CR=, empty for 0
  Ex critDmgBonus;            // CD=
  Ex ignoreDefence;           // ignoreDef=
  std::vector<LoopRow> rows;  // L
  std::array<Ex, 3> given;    // T: non-crit, expectation, crit
  Swatch givenSwatch = Swatch::grey;
  Ex value;                   // V, S
  Colour barColour;           // V, S
  BarRule rule;               // V, S
  Cond condition;             // when; empty always holds
  std::optional<double> gap;  // gap after the line, overriding the tile's

  Line when(Cond c) const;
  Line col(Colour c) const;
  Line CR(Ex e) const;
  Line CD(Ex e) const;
  Line ignoreDef(Ex e) const;
  Line gapAfter(double h) const;
  Line withExtras(std::vector<Ex> e) const;
  Line withType(AttackKind k) const;
  Line withElem(ElemSpec e) const;
  Line withFactor(Ex f) const;
  Line withLabel(Label l) const;
};

Line B(Label label, std::vector<Term> terms, std::vector<Ex> extras, ElemSpec elem, AttackKind type, Ex factor = 1,
       Colour col = black);
Line L(Label label, std::vector<LoopRow> rows, ElemSpec elem, AttackKind type, Colour col = black);
Line T(Label label, Ex nonCrit, Ex exp, Ex crit, Swatch swatch = Swatch::grey);
Line valueLine(Label label, Ex value, Colour bar, BarRule rule);
Line statBar(Label label, Ex value, Colour bar);

// Factor F × meltBonus / 100 and F × vaporizeBonus / 100.
Ex meltFactor(double f);
Ex vaporizeFactor(double f);
// The head's hit under Melt or Vaporize: the head's terms, extras, element, type and
// overrides, the variant's label, factor F × bonus / 100, a red label. For a summed
// head every row's factor is multiplied by F × bonus / 100.
Line meltOf(const Line& head, double f);
Line vaporizeOf(const Line& head, double f);

// ---- Blocks -----------------------------------------------------------------------

struct Gap {
  double height = 10.0;
  Cond condition;
  Gap when(Cond c) const;
};
inline Gap gap(double h) { return Gap{h, {}}; }

struct Tile {
  std::vector<Line> head;  // one line, or two with headGap between them
  std::vector<Line> children;
  double childGap = 10.0;  // after each shown child unless the line says otherwise
  double headGap = 10.0;
  bool open = false;  // open when first shown
  Cond condition;

  Tile when(Cond c) const;
  Tile opened() const;
  Tile childGaps(double h) const;
};
inline Tile tile(std::vector<Line> head, std::vector<Line> children) {
  Tile t;
  t.head = std::move(head);
  t.children = std::move(children);
  return t;
}
inline Tile tile(Line head, std::vector<Line> children) {
  return tile(std::vector<Line>{std::move(head)}, std::move(children));
}

// One line or a run of lines (hitLines, plungeLines) in a braced list of children.
struct LineRun {
  std::vector<Line> lines;
  LineRun(Line l) : lines{std::move(l)} {}                 // NOLINT: one line
  LineRun(std::vector<Line> ls) : lines(std::move(ls)) {}  // NOLINT: a run
};
// The lines of the runs, in order.
std::vector<Line> flatten(std::initializer_list<LineRun> runs);
inline Tile tile(std::vector<Line> head, std::initializer_list<LineRun> children) {
  return tile(std::move(head), flatten(children));
}
inline Tile tile(Line head, std::initializer_list<LineRun> children) {
  return tile(std::vector<Line>{std::move(head)}, flatten(children));
}
// Appends a run to a list of lines.
void append(std::vector<Line>& lines, std::vector<Line> run);

// ---- The rows of every normal-attack panel -----------------------------------------

// "1-Hit Damage" .. "<n>-Hit Damage": hit i is hitRatio(i) percent of ATK (with
// `moreTerms`), a normal attack of `elem` with `extras`; `times` holds one count per
// hit, the label showing ":(R% ×k)" for a count k above 1.
std::vector<Line> hitLines(const ElemSpec& elem, std::initializer_list<int> times, std::vector<Ex> extras = {},
                           std::vector<Term> moreTerms = {});

// The first plunge label: "Plunge Damage", or "Physical" + "Plunge Damage".
enum class PlungeLabel : unsigned char { plain, physical };

// "Plunge Damage", "Low Plunge Damage", "High Plunge Damage": plungeRatio,
// lowPlungeRatio and highPlungeRatio percent of ATK (with `moreTerms`), plunge attacks
// of `elem` with `extras`.
std::vector<Line> plungeLines(const ElemSpec& elem, std::vector<Ex> extras = {}, std::vector<Term> moreTerms = {},
                              PlungeLabel first = PlungeLabel::plain);

using Entry = std::variant<Line, Tile, Gap>;
using Block = std::vector<Entry>;

// A character's blocks per panel; the panel chains place them by index.
struct CharacterLines {
  std::string_view id;
  std::vector<Block> normal;
  std::vector<Block> skill;
  std::vector<Block> burst;
};

// ---- Reaction entries -------------------------------------------------------------

struct ReactionValueSpec {
  Label key;  // e.g. key("DMG") + ":"
  Ex value;
  Colour colour;
  std::string_view suffix;  // after the value's text, e.g. " × 2"
};

struct ReactionEntry {
  Label label;
  std::vector<ReactionValueSpec> values;
  double valueGap = 0.0;             // between value rows
  Swatch critSwatch = Swatch::none;  // has a crit form in shades of this swatch
  Cond condition;
  bool ownColumn = false;    // plain form in a scrolling column of its own
  bool gapInColumn = false;  // the gap after it lies inside that column
  double gapAfter = 10.0;    // 0 for none
};

}  // namespace talmora::lines
