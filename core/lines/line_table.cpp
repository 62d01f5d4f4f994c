/*
 * Builders for line tables. They cover label helpers that append ratio text, copy-and-modify
 * setters on Line, Gap and Tile, and constructors for each line kind. They also provide melt and
 * vaporize variants of a line and generators for hit and plunge runs. Each setter returns a
 * changed copy and leaves the receiver as it was, so one base line can feed several variants.
 */
#include "lines/line_table.h"

#include <iterator>
#include <string>

namespace talmora::lines {

// Only 1 to 6 have ratios. Any other n is absent, so a seventh entry in hitLines gets an absent
// ratio and collectTerms drops that term.
Ex hitRatio(int n) {
  switch (n) {
    case 1: return V(hit1Ratio);
    case 2: return V(hit2Ratio);
    case 3: return V(hit3Ratio);
    case 4: return V(hit4Ratio);
    case 5: return V(hit5Ratio);
    case 6: return V(hit6Ratio);
    default: return absent();
  }
}

// An empty condition always resolves to then; otherwise is never used.
Element ElemSpec::resolve(const PanelContext& c) const {
  if (cond.empty()) return then;
  return cond.test(c) ? then : otherwise;
}

// ---- Labels -------------------------------------------------------------------------

Label R(NumFmt fmt) { return ":(" + firstRatio(fmt) + "%)"; }
// Like R but shows the given expression instead of the line's first ratio.
Label Req(Ex r, NumFmt fmt) { return ":(" + num(std::move(r), fmt) + "%)"; }
// Adds a multiplication sign and the count, e.g. times 3 gives a "% ×3)" ending.
Label Rx(int times, NumFmt fmt) { return ":(" + firstRatio(fmt) + Label("% \u00d7" + std::to_string(times) + ")"); }
// Shows f × meltBonus at one decimal inside the brackets.
Label meltLabel(double f) { return key("Melt") + ":(" + num(f * V(meltBonus), f1) + "%)"; }
Label vaporizeLabel(double f) { return key("Vaporize") + ":(" + num(f * V(vaporizeBonus), f1) + "%)"; }

// ---- Lines --------------------------------------------------------------------------

namespace {
// Copies, applies f to the copy and returns it, which keeps every setter below free of side
// effects on the receiver.
template <typename F>
Line changed(const Line& l, F f) {
  Line out = l;
  f(out);
  return out;
}
}  // namespace

Line Line::when(Cond c) const {
  return changed(*this, [&](Line& l) { l.condition = std::move(c); });
}
Line Line::col(Colour c) const {
  return changed(*this, [&](Line& l) { l.labelColour = c; });
}
Line Line::CR(Ex e) const {
  return changed(*this, [&](Line& l) { l.critRateBonus = std::move(e); });
}
Line Line::CD(Ex e) const {
  return changed(*this, [&](Line& l) { l.critDmgBonus = std::move(e); });
}
Line Line::ignoreDef(Ex e) const {
  return changed(*this, [&](Line& l) { l.ignoreDefence = std::move(e); });
}
Line Line::gapAfter(double h) const {
  return changed(*this, [&](Line& l) { l.gap = h; });
}
Line Line::withExtras(std::vector<Ex> e) const {
  return changed(*this, [&](Line& l) { l.extras = std::move(e); });
}
Line Line::withType(AttackKind k) const {
  return changed(*this, [&](Line& l) { l.type = k; });
}
Line Line::withElem(ElemSpec e) const {
  return changed(*this, [&](Line& l) { l.elem = std::move(e); });
}
Line Line::withFactor(Ex f) const {
  return changed(*this, [&](Line& l) { l.factor = std::move(f); });
}
Line Line::withLabel(Label lb) const {
  return changed(*this, [&](Line& l) { l.label = std::move(lb); });
}

// A B line evaluates each term against calcDMG in three modes and multiplies by factor.
Line B(Label label, std::vector<Term> terms, std::vector<Ex> extras, ElemSpec elem, AttackKind type, Ex factor,
       Colour col) {
  Line l;
  l.kind = LineKind::B;
  l.label = std::move(label);
  l.terms = std::move(terms);
  l.extras = std::move(extras);
  l.elem = std::move(elem);
  l.type = type;
  l.factor = std::move(factor);
  l.labelColour = col;
  return l;
}

Line L(Label label, std::vector<LoopRow> rows, ElemSpec elem, AttackKind type, Colour col) {
  Line l;
  l.kind = LineKind::L;
  l.label = std::move(label);
  l.rows = std::move(rows);
  l.elem = std::move(elem);
  l.type = type;
  l.labelColour = col;
  return l;
}

// The three expressions fill the non-crit, expectation and crit slots in that order.
Line T(Label label, Ex nonCrit, Ex exp, Ex crit, Swatch swatch) {
  Line l;
  l.kind = LineKind::T;
  l.label = std::move(label);
  l.given = {std::move(nonCrit), std::move(exp), std::move(crit)};
  l.givenSwatch = swatch;
  return l;
}

Line valueLine(Label label, Ex value, Colour bar, BarRule rule) {
  Line l;
  l.kind = LineKind::V;
  l.label = std::move(label);
  l.value = std::move(value);
  l.barColour = bar;
  l.rule = rule;
  return l;
}

Line statBar(Label label, Ex value, Colour bar) {
  // A V line with the damageScale rule, retagged S; evaluateLine handles both kinds the same way.
  Line l = valueLine(std::move(label), std::move(value), bar, damageScale);
  l.kind = LineKind::S;
  return l;
}

// Example: f 1.5 and meltBonus 120 give 1.5 × 120 / 100 = 1.8.
Ex meltFactor(double f) { return f * V(meltBonus) / 100; }
Ex vaporizeFactor(double f) { return f * V(vaporizeBonus) / 100; }

namespace {
// The copy drops the head's condition and gap so the variant's placement alone controls it, and
// its label turns red. L lines multiply every row's factor; other kinds replace the factor,
// discarding the head's own.
Line variantOf(const Line& head, Label label, const Ex& factor) {
  Line l = head;
  l.label = std::move(label);
  l.labelColour = red;
  l.condition = {};
  l.gap.reset();
  if (l.kind == LineKind::L) {
    for (LoopRow& r : l.rows) r.factor = r.factor * factor;
  } else {
    l.factor = factor;
  }
  return l;
}
}  // namespace

Line meltOf(const Line& head, double f) { return variantOf(head, meltLabel(f), meltFactor(f)); }
Line vaporizeOf(const Line& head, double f) { return variantOf(head, vaporizeLabel(f), vaporizeFactor(f)); }

// ---- Blocks -------------------------------------------------------------------------

Gap Gap::when(Cond c) const {
  Gap g = *this;
  g.condition = std::move(c);
  return g;
}

Tile Tile::when(Cond c) const {
  Tile t = *this;
  t.condition = std::move(c);
  return t;
}

Tile Tile::opened() const {
  Tile t = *this;
  t.open = true;
  return t;
}

Tile Tile::childGaps(double h) const {
  Tile t = *this;
  t.childGap = h;
  return t;
}

// Concatenates the runs' lines in order, copying each.
std::vector<Line> flatten(std::initializer_list<LineRun> runs) {
  std::vector<Line> out;
  for (const LineRun& r : runs) out.insert(out.end(), r.lines.begin(), r.lines.end());
  return out;
}

// Moves the run's lines to the end of lines, leaving run's elements moved-from.
void append(std::vector<Line>& lines, std::vector<Line> run) {
  lines.insert(lines.end(), std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
}

namespace {

// The atk term always comes first, so R() labels built from the first ratio show this ratio.
std::vector<Term> termsOf(Ex ratio, const std::vector<Term>& moreTerms) {
  std::vector<Term> terms{atk(std::move(ratio))};
  terms.insert(terms.end(), moreTerms.begin(), moreTerms.end());
  return terms;
}

}  // namespace

// n is the 1-based position and picks hitRatio(n). A count k above 1 adds "×k" to the label, e.g.
// times {1, 2} gives a plain first hit and a "×2" second hit.
std::vector<Line> hitLines(const ElemSpec& elem, std::initializer_list<int> times, std::vector<Ex> extras,
                           std::vector<Term> moreTerms) {
  std::vector<Line> out;
  int n = 0;
  for (const int k : times) {
    ++n;
    out.push_back(B(key(std::to_string(n) + "-Hit Damage") + (k > 1 ? Rx(k) : R()), termsOf(hitRatio(n), moreTerms),
                    extras, elem, AttackKind::normal));
  }
  return out;
}

std::vector<Line> plungeLines(const ElemSpec& elem, std::vector<Ex> extras, std::vector<Term> moreTerms,
                              PlungeLabel first) {
  // Only the first line's label depends on PlungeLabel; the low and high lines are the same either
  // way.
  const Label plunge = first == PlungeLabel::physical ? key("Physical") + tr("Plunge Damage") : key("Plunge Damage");
  return {
      B(plunge + R(), termsOf(V(plungeRatio), moreTerms), extras, elem, AttackKind::plunge),
      B(key("Low Plunge Damage") + R(), termsOf(V(lowPlungeRatio), moreTerms), extras, elem, AttackKind::plunge),
      B(key("High Plunge Damage") + R(), termsOf(V(highPlungeRatio), moreTerms), extras, elem, AttackKind::plunge),
  };
}

}  // namespace talmora::lines
