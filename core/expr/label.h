#pragma once

// Labels of the damage lines: a sequence of pieces. A key piece is a translation key
// (the renderer shows its translation); a literal piece is shown as it stands; a
// number piece prints an expression in one of the number forms; a ratio piece prints
// the ratio of the line's first term; a choice piece picks one of two labels.
// Pieces are joined with nothing between them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expr/expr.h"

namespace talmora::lines {

// Number forms of a label.
enum class NumFmt : unsigned char {
  Plain,     // shortest round-trip text; ".0" after a whole real; integers without a point
  Fixed0,    // rounded to a whole number, no point
  Fixed1,    // exactly one decimal
  Fixed2,    // exactly two decimals
  Round2,    // rounded to two decimals, then the plain text of the result
  Round1,    // rounded to one decimal, then the shortest text of the result as a real
  AsStored,  // a whole number as an integer, any other in the shortest text
};

// The text of a number in a form; an absent number gives "".
std::string numText(const Num& n, NumFmt fmt);

class Label;

struct LabelPiece {
  enum class Kind : unsigned char { Key, Literal, Number, FirstRatio, Choice, WeaponName, CharacterName };
  Kind kind = Kind::Literal;
  std::string text;  // Key, Literal; the weapon id of a WeaponName
  Ex value;          // Number; the condition of a Choice
  NumFmt fmt = NumFmt::Plain;
  std::shared_ptr<const Label> then, otherwise;  // Choice
};

class Label {
public:
  Label() = default;
  Label(const char* literal);  // NOLINT: a quoted literal reads as a literal piece
  Label(std::string_view literal);
  Label(LabelPiece piece);

  const std::vector<LabelPiece>& pieces() const { return pieces_; }
  bool empty() const { return pieces_.empty(); }

  Label& operator+=(const Label& other);

private:
  std::vector<LabelPiece> pieces_;
};

Label operator+(Label a, const Label& b);
inline Label operator+(Label a, const char* b) { return std::move(a) + Label(b); }
inline Label operator+(const char* a, const Label& b) { return Label(a) + b; }

// Short names of the number forms, and the pieces a table writes labels with.
inline constexpr NumFmt plain = NumFmt::Plain;
inline constexpr NumFmt f0 = NumFmt::Fixed0;
inline constexpr NumFmt f1 = NumFmt::Fixed1;
inline constexpr NumFmt f2 = NumFmt::Fixed2;
inline constexpr NumFmt s2 = NumFmt::Round2;

Label key(std::string_view k);  // translation key
inline Label tr(std::string_view k) { return key(k); }
Label num(Ex e, NumFmt fmt = plain);   // a number inside a label
Label firstRatio(NumFmt fmt = plain);  // the ratio of the line's first term
Label choose(Cond c, Label then, Label otherwise = {});

// ---- Evaluated labels -------------------------------------------------------------

// A catalogue name shown in the interface language; the part's text is the id.
enum class NameOf : unsigned char { none, weapon, character };

struct LabelPart {
  std::string text;
  bool translate = false;  // a translation key
  NameOf name = NameOf::none;
  bool operator==(const LabelPart&) const = default;
};

using NameLookup = std::function<std::string(NameOf, std::string_view)>;

struct LabelText {
  std::vector<LabelPart> parts;

  // The label with each key replaced by tr(key) and each name part by names(kind, id)
  // (the id itself without a lookup).
  std::string text(const std::function<std::string(std::string_view)>& tr, const NameLookup& names = {}) const;
  // The label in the keys' own (English) wording.
  std::string text() const;
  bool operator==(const LabelText&) const = default;
};

// Evaluates a label; firstRatio is the ratio of the line's first term.
LabelText evalLabel(const Label& label, const PanelContext& c, const Num& firstRatio = {});

}  // namespace talmora::lines
