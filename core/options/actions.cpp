/*
 * Turns user input on option controls into writes to the shared values store, and holds the text
 * rules for numeric fields. Most handlers write the control's target and then call finish. finish
 * runs the control's extra writes, filtered by whether the control ended up selected, and then
 * asks GlobalState to recompute buffs exactly once. Buff chips instead toggle a pool buff directly
 * and skip finish. The field helpers filter typed text, parse it with std::from_chars and produce
 * the text a field shows.
 */
#include "options/actions.h"

#include <charconv>
#include <cmath>

#include "calc/buff.h"
#include "calc/global_state.h"
#include "text/number_text.h"

namespace talmora::options {

namespace {

// The first write, then the further writes for the control's new selection, then
// the one refresh.
void finish(const Control& c, bool newSelection) {
  Values& v = vals();
  for (const Write& w : c.writes) {
    // onSelect writes run only when the control ended up selected, and onDeselect writes only when
    // it did not; any other write runs every time.
    if (w.when == WriteWhen::onSelect && !newSelection) continue;
    if (w.when == WriteWhen::onDeselect && newSelection) continue;
    switch (w.what) {
      case WriteWhat::selection: w.target.write(v, lines::Num::boolean(newSelection)); break;
      case WriteWhat::negated: w.target.write(v, lines::Num::boolean(!newSelection)); break;
      case WriteWhat::value: w.target.write(v, w.value.eval(lines::currentContext())); break;
    }
  }
  // A single refresh after all the writes means the buff recomputation sees the final state, not
  // each intermediate one.
  GlobalState::instance().updateBuff();
}

Int stackValue(const Control& c) {
  const lines::Num n = c.target.read().eval(lines::currentContext());
  // A real-valued target is truncated toward zero by the cast, so 2.7 reads as stack 2.
  return n.isInteger() ? n.i : static_cast<Int>(n.d);
}

}  // namespace

void resetBuffs() {
  Values& v = vals();
  // Clears each bool member listed by partySwitches through its pointer-to-member; no other field
  // of Values is touched.
  for (bool Values::*member : partySwitches()) v.*member = false;
  GlobalState::instance().updateBuff();
}

void tap(const Control& c) {
  Values& v = vals();
  switch (c.kind) {
    case Kind::inertChip: return;
    case Kind::buffChip: {
      GlobalState& gs = GlobalState::instance();
      // Finds the pool buff with the chip's id and toggles its membership. The handler returns
      // without calling finish, so the chip's writes do not run and updateBuff is not called from
      // here.
      for (const Buff& b : BuffPool::buffs()) {
        if (b.id != c.buff) continue;
        if (gs.hasBuff(b))
          gs.removeBuff(b);
        else
          gs.addBuff(b);
        return;
      }
      // A chip whose buff id is not in the pool does nothing.
      return;
    }
    // An info chip writes no target of its own; the selection passed to finish is whatever its
    // shown condition evaluates to right now.
    case Kind::infoChip: finish(c, lines::holds(c.shown, lines::currentContext())); return;
    case Kind::switchChip: {
      // Writes the negation of the target's current truth, so a switch flips whatever state it was
      // in, even one set elsewhere.
      const bool next = !c.target.read().test(lines::currentContext());
      c.target.write(v, lines::Num::boolean(next));
      finish(c, next);
      return;
    }
    case Kind::choiceChip:
      c.target.write(v, lines::Num::integer(c.chipValue));
      finish(c, true);
      return;
    case Kind::toggleChip: {
      // Tapping the chip that matches the current stack clears the stack; any other tap selects
      // the chip. With stack 3 and chip 3, it writes 0 and calls finish(false); with stack 1 and
      // chip 3, it writes 3 and calls finish(true).
      const Int next = stackValue(c) == c.chipValue ? 0 : c.chipValue;
      c.target.write(v, lines::Num::integer(next));
      finish(c, next == c.chipValue);
      return;
    }
    // Kinds not listed here ignore taps.
    default: return;
  }
}

void choose(const Control& c, Int item) {
  c.target.write(vals(), lines::Num::integer(item));
  finish(c, true);
}

void slide(const Control& c, double position) {
  // Truncates toward zero, so 3.9 becomes 3 and -0.5 becomes 0; a NaN or infinite position writes
  // 0.
  const double t = std::trunc(position);
  c.target.write(vals(), lines::Num::integer(std::isfinite(t) ? static_cast<Int>(t) : 0));
  finish(c, true);
}

void check(const Control& c, bool on) {
  c.target.write(vals(), lines::Num::boolean(on));
  // The check state doubles as the selection that filters onSelect and onDeselect writes.
  finish(c, on);
}

void edit(const Control& c, std::string_view text) {
  // The kind chooses the parser; any text that fails to parse is stored as 0 or 0.0 rather than
  // rejected.
  if (c.kind == Kind::decimalField) {
    c.target.write(vals(), lines::Num::real(parseDecimalField(text)));
  } else {
    c.target.write(vals(), lines::Num::integer(parseIntField(text)));
  }
  finish(c, true);
}

// ---- Field rules --------------------------------------------------------------------

namespace {

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string digitsOf(std::string_view s) {
  std::string out;
  for (char ch : s)
    if (isDigit(ch)) out += ch;
  return out;
}

}  // namespace

std::string filterDigits(std::string_view previous, std::string_view typed, int maxDigits) {
  std::string d = digitsOf(typed);
  // A maxDigits of zero or less means no limit.
  if (maxDigits <= 0 || static_cast<int>(d.size()) <= maxDigits) return d;
  const std::string before = digitsOf(previous);
  // If the previous text already held maxDigits digits, it is kept and the new digit is refused;
  // otherwise the typed digits are cut short. With max 3, previous "123" and typed "1423" give
  // "123", while previous "12" and typed "1234" give "123".
  if (static_cast<int>(before.size()) >= maxDigits) return before.substr(0, static_cast<std::size_t>(maxDigits));
  d.resize(static_cast<std::size_t>(maxDigits));
  return d;
}

std::string filterDecimal(std::string_view typed) {
  std::size_t i = 0;
  while (i < typed.size() && isDigit(typed[i]) && i < static_cast<std::size_t>(kDecimalIntegerDigits)) ++i;
  if (i == 0) return {};
  std::string out(typed.substr(0, i));
  if (i < typed.size() && typed[i] == '.') {
    out += '.';
    std::size_t j = i + 1;
    while (j < typed.size() && j - i - 1 < 2 && isDigit(typed[j])) out += typed[j++];
  }
  return out;
}

Int parseIntField(std::string_view text) {
  const std::string d = digitsOf(text);
  // Non-digits are dropped first, so "1a2" reads as 12.
  if (d.empty()) return 0;
  Int out = 0;
  const auto res = std::from_chars(d.data(), d.data() + d.size(), out);
  // A digit run too large for Int makes from_chars report out of range, and the field then reads
  // as 0.
  return res.ec == std::errc() ? out : 0;
}

double parseDecimalField(std::string_view text) {
  const std::string t = filterDecimal(text);
  if (t.empty()) return 0.0;
  double out = 0.0;
  // from_chars accepts a trailing point, so "7." reads as 7.0.
  const auto res = std::from_chars(t.data(), t.data() + t.size(), out);
  return res.ec == std::errc() ? out : 0.0;
}

std::string valueText(const Target& t) {
  const Values& v = vals();
  return std::visit(
      [&](auto m) -> std::string {
        using M = decltype(m);
        // The type of the member pointer held by the variant picks the formatting; any other
        // alternative gives empty text.
        if constexpr (std::is_same_v<M, Int Values::*>) {
          return formatInt(v.*m);
        } else if constexpr (std::is_same_v<M, double Values::*>) {
          return formatShown(v.*m);
        } else if constexpr (std::is_same_v<M, bool Values::*>) {
          return v.*m ? "true" : "false";
        } else {
          return {};
        }
      },
      t.member);
}

std::string fieldStartText(const Control& c) {
  const ValueInfo* info = findValue(c.target.name);
  // startText is shown only while a known value still equals its start value. Once the value has
  // been edited, or if the name is not found, the formatted current value is shown instead.
  if (info != nullptr && c.startText) {
    const std::optional<Value> now = getValue(c.target.name);
    if (now && *now == info->start) return *c.startText;
  }
  return valueText(c.target);
}

}  // namespace talmora::options
