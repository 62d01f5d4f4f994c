/*
 * Implements the builders behind the option tables: kind constructors, chainable modifiers and
 * layout groups, plus reading and writing the Values member a Target points at. Every modifier
 * changes a copy and returns it, so a row is built by chaining calls on temporaries. Kind
 * constructors share make(), which sets kind, label and target. Further writes are appended to
 * Control::writes in the order the calls are chained.
 */
#include "options/control.h"

#include <cmath>
#include <limits>

namespace talmora::options {

// An empty target yields a default-constructed Ex. Any member pointer is passed, together with the
// target's name, to Ex::member.
Ex Target::read() const {
  return std::visit(
      [&](auto m) -> Ex {
        if constexpr (std::is_same_v<decltype(m), std::monostate>) {
          return Ex();
        } else {
          return Ex::member(m, name.data());
        }
      },
      member);
}

void Target::write(Values& v, const lines::Num& n) const {
  std::visit(
      [&](auto m) {
        using M = decltype(m);
        if constexpr (std::is_same_v<M, bool Values::*>) {
          v.*m = n.truthy();
        } else if constexpr (std::is_same_v<M, Int Values::*>) {
          if (n.isInteger()) {
            v.*m = n.i;
          } else {
            // Truncated; a real out of the integer range stores nothing.
            const double t = std::trunc(n.d);
            if (std::isfinite(t) && t >= -9.2e18 && t <= 9.2e18) v.*m = static_cast<Int>(t);
          }
        } else if constexpr (std::is_same_v<M, double Values::*>) {
          v.*m = n.d;
        }
      },
      member);
}

// Compares zero with itself for inequality, giving a condition that is false in every context.
Cond never() { return Ex(0) != Ex(0); }

// Exactly the six chip kinds return true. Fields, drop-downs, sliders and check boxes fall through
// to default.
bool isChip(Kind k) {
  switch (k) {
    case Kind::infoChip:
    case Kind::inertChip:
    case Kind::switchChip:
    case Kind::choiceChip:
    case Kind::toggleChip:
    case Kind::buffChip: return true;
    default: return false;
  }
}

// ---- Modifiers ----------------------------------------------------------------------------

namespace {

// Takes the control by value, so f edits a copy and the caller's control is untouched. This is
// what lets every modifier be const and chainable.
template <typename F>
Control with(Control c, F f) {
  f(c);
  return c;
}

Write makeWrite(Target t, WriteWhat what, Ex value, WriteWhen when) {
  return Write{std::move(t), what, std::move(value), when};
}

}  // namespace

Control Control::shows(Cond c) const {
  return with(*this, [&](Control& x) { x.shown = std::move(c); });
}
Control Control::tip(Label l) const {
  return with(*this, [&](Control& x) { x.tooltip = std::move(l); });
}
Control Control::noTip() const {
  return with(*this, [](Control& x) { x.hasTooltip = false; });
}
Control Control::colours(Colour selected, Colour unselected) const {
  return with(*this, [&](Control& x) {
    x.selectedColour = selected;
    x.unselectedColour = unselected;
  });
}
Control Control::when(Cond c) const {
  return with(*this, [&](Control& x) { x.shownWhen = std::move(c); });
}
Control Control::start(std::string text) const {
  return with(*this, [&](Control& x) { x.startText = std::move(text); });
}
Control Control::width(double w) const {
  return with(*this, [&](Control& x) { x.fieldWidth = w; });
}
Control Control::withIndicator(Label l) const {
  return with(*this, [&](Control& x) { x.indicator = std::move(l); });
}
Control Control::withTextGap(double g) const {
  return with(*this, [&](Control& x) { x.textGap = g; });
}
Control Control::sliderColours(Colour active, Colour inactive) const {
  return with(*this, [&](Control& x) {
    x.activeColour = active;
    x.inactiveColour = inactive;
  });
}
// Each of the three also overloads appends a write that always runs; the tag or value picks what
// is stored. The writes are kept in the order they were chained.
Control Control::also(Target t, SelectionTag) const {
  return with(*this, [&](Control& x) {
    x.writes.push_back(makeWrite(std::move(t), WriteWhat::selection, {}, WriteWhen::always));
  });
}
Control Control::also(Target t, NegatedTag) const {
  return with(*this, [&](Control& x) {
    x.writes.push_back(makeWrite(std::move(t), WriteWhat::negated, {}, WriteWhen::always));
  });
}
Control Control::also(Target t, Ex value) const {
  return with(*this, [&](Control& x) {
    x.writes.push_back(makeWrite(std::move(t), WriteWhat::value, std::move(value), WriteWhen::always));
  });
}
// onSelect and onDeselect append value writes that run only when the chip becomes selected or
// unselected, respectively.
Control Control::onSelect(Target t, Ex value) const {
  return with(*this, [&](Control& x) {
    x.writes.push_back(makeWrite(std::move(t), WriteWhat::value, std::move(value), WriteWhen::onSelect));
  });
}
Control Control::onDeselect(Target t, Ex value) const {
  return with(*this, [&](Control& x) {
    x.writes.push_back(makeWrite(std::move(t), WriteWhat::value, std::move(value), WriteWhen::onDeselect));
  });
}

// ---- Kinds ---------------------------------------------------------------------------------

namespace {

// Shared base of every kind constructor. A kind given no target keeps an empty one, which
// Target::write ignores.
Control make(Kind k, Label label, Target t = {}) {
  Control c;
  c.kind = k;
  c.label = std::move(label);
  c.target = std::move(t);
  return c;
}

}  // namespace

Control infoChip(Label label) { return make(Kind::infoChip, std::move(label)); }
Control inertChip(Label label) { return make(Kind::inertChip, std::move(label)); }
Control switchChip(Label label, Target s) { return make(Kind::switchChip, std::move(label), std::move(s)); }

// choiceChip and toggleChip are built identically; only the kind differs. Any difference in how a
// press treats the stack lies with the code that reads kind.
Control choiceChip(Label label, Target stack, Int value) {
  Control c = make(Kind::choiceChip, std::move(label), std::move(stack));
  c.chipValue = value;
  return c;
}

Control toggleChip(Label label, Target stack, Int value) {
  Control c = make(Kind::toggleChip, std::move(label), std::move(stack));
  c.chipValue = value;
  return c;
}

// maxDigits is stored for the field's input limit, the tooltip is turned off, and the start text
// becomes a single "0".
Control intField(Label label, Target value, int maxDigits) {
  Control c = make(Kind::intField, std::move(label), std::move(value));
  c.maxDigits = maxDigits;
  c.hasTooltip = false;
  c.startText.emplace();
  c.startText->push_back('0');  // appended: assigning a literal trips a false -Wrestrict
  return c;
}

Control decimalField(Label label, Target value) {
  Control c = make(Kind::decimalField, std::move(label), std::move(value));
  c.hasTooltip = false;
  return c;
}

Control dropDown(Label label, Target value, Int first, Int last) {
  Control c = make(Kind::dropDown, std::move(label), std::move(value));
  c.first = first;
  c.last = last;
  c.hasTooltip = false;
  return c;
}

// The range and division count are kept as Ex rather than numbers, so they can depend on other
// values, as in when(c2, 2, 1).
Control slider(Label label, Target stack, Ex min, Ex max, Ex divisions) {
  Control c = make(Kind::slider, std::move(label), std::move(stack));
  c.min = std::move(min);
  c.max = std::move(max);
  c.divisions = std::move(divisions);
  c.hasTooltip = false;
  return c;
}

Control checkBox(Label label, Target s) {
  Control c = make(Kind::checkBox, std::move(label), std::move(s));
  c.hasTooltip = false;
  return c;
}

// Made with no target; the buff id alone names what the chip acts on.
Control buffChip(Label label, std::string buffId) {
  Control c = make(Kind::buffChip, std::move(label));
  c.buff = std::move(buffId);
  return c;
}

// ---- Layout ----------------------------------------------------------------------------------

namespace {

Group group(GroupKind k, Align a, double spacing, double run, std::vector<Node> items) {
  Group g;
  g.kind = k;
  g.align = a;
  g.spacing = spacing;
  g.runSpacing = run;
  g.items = std::move(items);
  return g;
}

}  // namespace

// Each Group modifier copies the group and changes one field, leaving the original as it was.
Group Group::centred() const {
  Group g = *this;
  g.align = Align::centre;
  return g;
}
Group Group::width(double w) const {
  Group g = *this;
  g.boxWidth = w;
  return g;
}
Group Group::when(Cond c) const {
  Group g = *this;
  g.shownWhen = std::move(c);
  return g;
}
Group Group::spaced(double s) const {
  Group g = *this;
  g.spacing = s;
  return g;
}

// row and centredRow differ only in alignment. Both wrap, with 10 between items and 10 between
// wrapped lines.
Group row(std::vector<Node> items) { return group(GroupKind::wrap, Align::start, 10, 10, std::move(items)); }
Group centredRow(std::vector<Node> items) { return group(GroupKind::wrap, Align::centre, 10, 10, std::move(items)); }
// line and column set runSpacing to 0 because neither wraps. Their item spacing defaults to 0.
Group line(std::vector<Node> items, double spacing) {
  return group(GroupKind::line, Align::start, spacing, 0, std::move(items));
}
Group column(std::vector<Node> items, double spacing) {
  return group(GroupKind::column, Align::start, spacing, 0, std::move(items));
}
Gap gap(double height) { return Gap{height, 0.0, {}}; }
Gap hgap(double width) { return Gap{0.0, width, {}}; }
Heading heading(Label text) { return Heading{std::move(text)}; }

// An empty row whose flag asks for the current character's buff chips. Using row({}) gives it the
// usual wrap spacing.
Group ownBuffRow() {
  Group g = row({});
  g.ownBuffChips = true;
  return g;
}

// Builds the same always-run value write that also(Target, Ex) appends, for passing once to
// choiceRow or toggleRow.
Write alsoWrite(Target t, Ex value) {
  return makeWrite(std::move(t), WriteWhat::value, std::move(value), WriteWhen::always);
}

namespace {

// Makes one chip per value from from to to inclusive. For example, choiceRow(W(n), 1, 3) gives
// chips labelled "1", "2" and "3" with chipValue 1..3, each without a tooltip and each with its
// own copy of writes. If from is greater than to, no chips are made.
std::vector<Node> stackRow(Kind k, const Target& stack, Int from, Int to, const std::vector<Write>& writes) {
  std::vector<Node> out;
  for (Int i = from; i <= to; ++i) {
    Control c = make(k, Label(std::to_string(i)), stack);
    c.chipValue = i;
    c.hasTooltip = false;
    c.writes = writes;
    out.emplace_back(std::move(c));
  }
  return out;
}

}  // namespace

std::vector<Node> choiceRow(Target stack, Int from, Int to, std::vector<Write> writes) {
  return stackRow(Kind::choiceChip, stack, from, to, writes);
}

std::vector<Node> toggleRow(Target stack, Int from, Int to, std::vector<Write> writes) {
  return stackRow(Kind::toggleChip, stack, from, to, writes);
}

}  // namespace talmora::options
