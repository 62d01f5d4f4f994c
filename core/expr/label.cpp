/*
 * Turns a Label's pieces into evaluated LabelParts, then into text. evalInto walks the pieces in
 * order, recursing into whichever branch a Choice picks and merging adjacent plain text into one
 * part. numText prints a number in each NumFmt. LabelText::text then translates key parts and
 * looks up name parts.
 */
#include "expr/label.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "text/number_text.h"

namespace talmora::lines {

namespace {

// Rounds by printing with formatFixed and parsing that text back, so the value matches the digits
// formatFixed would show. A parse failure returns d unchanged.
double roundTo(double d, int decimals) {
  const std::string fixed = formatFixed(d, decimals);
  double out = d;
  const auto res = std::from_chars(fixed.data(), fixed.data() + fixed.size(), out);
  if (res.ec != std::errc()) return d;
  return out;
}

void appendLiteral(std::vector<LabelPart>& parts, std::string text) {
  // Empty text, such as an absent number's, adds no part.
  if (text.empty()) return;
  // Literal text joins the previous part only when that part is plain rather than a key or a name.
  // So "x", then a number, then "%" become one part, while a key keeps a part of its own.
  if (!parts.empty() && !parts.back().translate && parts.back().name == NameOf::none) {
    parts.back().text += text;
    return;
  }
  parts.push_back(LabelPart{std::move(text), false, NameOf::none});
}

void evalInto(const Label& label, const PanelContext& c, const Num& firstRatio, std::vector<LabelPart>& parts) {
  for (const LabelPiece& p : label.pieces()) {
    switch (p.kind) {
      case LabelPiece::Kind::Key: parts.push_back(LabelPart{p.text, true, NameOf::none}); break;
      case LabelPiece::Kind::Literal: appendLiteral(parts, p.text); break;
      case LabelPiece::Kind::Number: appendLiteral(parts, numText(p.value.eval(c), p.fmt)); break;
      case LabelPiece::Kind::FirstRatio: appendLiteral(parts, numText(firstRatio, p.fmt)); break;
      case LabelPiece::Kind::WeaponName: parts.push_back(LabelPart{p.text, false, NameOf::weapon}); break;
      case LabelPiece::Kind::CharacterName:
        // The character id is read from the context at evaluation time, not stored in the piece.
        parts.push_back(LabelPart{std::string(c.v.currentcharacter), false, NameOf::character});
        break;
      case LabelPiece::Kind::Choice: {
        // A Choice with an empty condition takes the then branch; a null branch adds nothing.
        const bool pick = p.value.empty() || p.value.test(c);
        const auto& chosen = pick ? p.then : p.otherwise;
        if (chosen) evalInto(*chosen, c, firstRatio, parts);
        break;
      }
    }
  }
}

}  // namespace

std::string numText(const Num& n, NumFmt fmt) {
  if (!n.present()) return {};
  switch (fmt) {
    case NumFmt::Plain:
      if (n.kind == Num::Kind::Bool) return n.i ? "true" : "false";
      return n.isInteger() ? formatInt(n.i) : formatShown(n.d);
    // The fixed and rounded forms read the double copy, so an integer or a bool prints like the
    // equal real.
    case NumFmt::Fixed0: return formatFixed(n.d, 0);
    case NumFmt::Fixed1: return formatFixed(n.d, 1);
    case NumFmt::Fixed2: return formatFixed(n.d, 2);
    case NumFmt::Round2: return formatShown(roundTo(n.d, 2));
    case NumFmt::Round1: return formatShown(roundTo(n.d, 1));
    case NumFmt::AsStored:
      if (n.isInteger()) return formatInt(n.i);
      // A whole real below 1e15 in magnitude prints as an integer, so 12.0 prints as 12. The bound
      // keeps the cast to int64 in range, and inf or NaN falls through to formatShown.
      if (std::isfinite(n.d) && n.d == std::trunc(n.d) && std::fabs(n.d) < 1e15)
        return formatInt(static_cast<std::int64_t>(n.d));
      return formatShown(n.d);
  }
  return {};
}

Label::Label(const char* literal) : Label(std::string_view(literal)) {}

Label::Label(std::string_view literal) {
  LabelPiece p;
  p.kind = LabelPiece::Kind::Literal;
  p.text = std::string(literal);
  pieces_.push_back(std::move(p));
}

Label::Label(LabelPiece piece) { pieces_.push_back(std::move(piece)); }

Label& Label::operator+=(const Label& other) {
  // Pieces are copied in order. Choice branches are shared pointers, so both labels then share
  // those branches.
  pieces_.insert(pieces_.end(), other.pieces_.begin(), other.pieces_.end());
  return *this;
}

Label operator+(Label a, const Label& b) {
  a += b;
  return a;
}

Label key(std::string_view k) {
  LabelPiece p;
  p.kind = LabelPiece::Kind::Key;
  p.text = std::string(k);
  return Label(std::move(p));
}

Label num(Ex e, NumFmt fmt) {
  LabelPiece p;
  p.kind = LabelPiece::Kind::Number;
  p.value = std::move(e);
  p.fmt = fmt;
  return Label(std::move(p));
}

Label firstRatio(NumFmt fmt) {
  LabelPiece p;
  p.kind = LabelPiece::Kind::FirstRatio;
  p.fmt = fmt;
  return Label(std::move(p));
}

Label choose(Cond c, Label then, Label otherwise) {
  LabelPiece p;
  p.kind = LabelPiece::Kind::Choice;
  p.value = std::move(c);
  p.then = std::make_shared<const Label>(std::move(then));
  p.otherwise = std::make_shared<const Label>(std::move(otherwise));
  return Label(std::move(p));
}

std::string LabelText::text(const std::function<std::string(std::string_view)>& tr, const NameLookup& names) const {
  std::string out;
  for (const LabelPart& p : parts) {
    // A name part falls back to its raw id when names is empty, and a key part to its key when tr
    // is empty.
    if (p.name != NameOf::none && names)
      out += names(p.name, p.text);
    else
      out += p.translate && tr ? tr(p.text) : p.text;
  }
  return out;
}

std::string LabelText::text() const {
  std::string out;
  for (const LabelPart& p : parts) out += p.text;
  return out;
}

LabelText evalLabel(const Label& label, const PanelContext& c, const Num& firstRatio) {
  LabelText out;
  evalInto(label, c, firstRatio, out.parts);
  return out;
}

}  // namespace talmora::lines
