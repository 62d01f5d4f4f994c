/*
 * Builds and evaluates expression trees. Each builder fills one Node with an Op and its operands,
 * then freezes it behind a shared const pointer, so tables share subtrees without copying them.
 * Ex::eval walks the tree recursively, switches on each node's Op, and reads leaves from a
 * PanelContext. That context comes either from currentContext, which uses the live state, or from
 * snapshotContext, which uses a Snapshot. Absent values carry through arithmetic but read as false
 * in conditions.
 */
#include "expr/expr.h"

#include "calc/global_state.h"
#include "calc/snapshot.h"
#include "calc/stat_totals.h"
#include "catalogue/managers.h"

namespace talmora::lines {

// The op decides which Node fields eval reads: constant for Const, pd, pi or pb for member reads,
// text for the text tests, fn for Computed, and a, b, c for operators.
enum class Op : unsigned char {
  Const,
  MemberDouble,
  MemberInt,
  MemberBool,
  Add,
  Sub,
  Mul,
  Div,
  Neg,
  Lt,
  Le,
  Gt,
  Ge,
  Eq,
  Ne,
  Not,
  And,
  Or,
  When,
  ToReal,
  WeaponRef,
  DmgScale,
  WeaponIs,
  CharacterIs,
  Computed,
  SetChosen,
  SetFull,
  WeaponTypeIs,
};

struct Ex::Node {
  Op op = Op::Const;
  Num constant;
  double Values::*pd = nullptr;
  Int Values::*pi = nullptr;
  bool Values::*pb = nullptr;
  const char* name = "";
  std::string text;
  std::function<Num(const PanelContext&)> fn;
  Ex a, b, c;
};

namespace {

std::shared_ptr<const Ex::Node> make(Ex::Node n) { return std::make_shared<const Ex::Node>(std::move(n)); }

// A read of one value; `slot` is the field of the node that holds its member pointer.
template <typename T>
Ex memberOf(Op op, T Values::*Ex::Node::*slot, T Values::*p, const char* name) {
  Ex::Node n;
  n.op = op;
  n.*slot = p;
  n.name = name;
  return Ex(make(std::move(n)));
}

Ex unary(Op op, const Ex& a) {
  Ex::Node n;
  n.op = op;
  n.a = a;
  return Ex(make(std::move(n)));
}

Ex binary(Op op, const Ex& a, const Ex& b) {
  Ex::Node n;
  n.op = op;
  n.a = a;
  n.b = b;
  return Ex(make(std::move(n)));
}

Ex constant(Num v) {
  Ex::Node n;
  n.op = Op::Const;
  n.constant = v;
  return Ex(make(std::move(n)));
}

// Integer results saturate as the engine's sums do, instead of overflowing.
Int saturatingSub(Int x, Int y) {
  Int out = 0;
  // On overflow the sign of y picks the side. Subtracting a negative can only overflow upward,
  // giving INT64_MAX; subtracting a positive overflows downward, so INT64_MIN - 1 gives INT64_MIN.
  if (__builtin_sub_overflow(x, y, &out)) return y < 0 ? INT64_MAX : INT64_MIN;
  return out;
}

// -INT64_MIN has no Int representation, so it clamps to INT64_MAX.
Int saturatingNeg(Int x) { return x == INT64_MIN ? INT64_MAX : -x; }

// Integer arithmetic while both sides are integers, else real; absent when either is.
template <typename IntOp, typename RealOp>
Num arith(const Num& x, const Num& y, IntOp iop, RealOp rop) {
  if (!x.present() || !y.present()) return Num::absent();
  // Bool counts as an integer here, so true + 2 is the integer 3. A real on either side uses the
  // double copies, so 2 + 0.5 is 2.5.
  if (x.isInteger() && y.isInteger()) return Num::integer(iop(x.i, y.i));
  return Num::real(rop(x.d, y.d));
}

// `a op b` for the comparison operators; any other op is "not equal".
template <class T>
bool holdsFor(Op op, T a, T b) {
  switch (op) {
    case Op::Lt: return a < b;
    case Op::Le: return a <= b;
    case Op::Gt: return a > b;
    case Op::Ge: return a >= b;
    case Op::Eq: return a == b;
    default: return a != b;
  }
}

Num compare(const Num& x, const Num& y, Op op) {
  // An absent side makes every comparison false, Ne included, so absent != 3 does not hold.
  if (!x.present() || !y.present()) return Num::boolean(false);
  // A mixed pair compares the double copies, so integer 2 == real 2.0 holds.
  if (x.isInteger() && y.isInteger()) return Num::boolean(holdsFor(op, x.i, y.i));
  return Num::boolean(holdsFor(op, x.d, y.d));
}

}  // namespace

namespace {

// The weapon type key of the current character's catalogue entry; "" when the
// catalogue has no entry for it. Kept while the character stays the same.
std::string_view currentWeaponType() {
  // The cache lives in function statics shared by all callers. It refreshes when the character id
  // changes or when the last lookup found nothing, so a missing entry is looked up again on every
  // call. The returned view points into the static type string, which the next refresh replaces.
  static std::string character;
  static std::string type;
  static bool known = false;
  const std::string& id = vals().currentcharacter;
  if (!known || id != character) {
    const CharacterPtr c = CharacterManager::findCharacter(id);
    type = c ? c->entity.weapon : std::string();
    character = id;
    known = c != nullptr;
  }
  return type;
}

}  // namespace

PanelContext currentContext() {
  const GlobalState& g = GlobalState::instance();
  // Passes &g as state, so gs() and stateFields() both read the live state. The resistances
  // pointer stays null, so enemyResistance asks the live state.
  return PanelContext{vals(),           g.weaponRef(),    g.weaponSelect(),    g.dmgScale(),
                      g.artifactSetA(), g.artifactSetB(), currentWeaponType(), &g,
                      g.statScale(),    &g.fields()};
}

PanelContext snapshotContext(const Snapshot& s) {
  // state is nullptr, so gs() still falls back to GlobalState::instance(). The snapshot itself
  // serves as the fields, and its enemyResistance list replaces the live one.
  return PanelContext{s.values,     s.weaponRef, s.weaponSelect, s.dmgScale, s.artifactSetA,    s.artifactSetB,
                      s.weaponType, nullptr,     s.statScale,    &s,         &s.enemyResistance};
}

const GlobalState& PanelContext::gs() const { return state != nullptr ? *state : GlobalState::instance(); }

Int PanelContext::enemyResistance(ElementType element) const {
  // A list that lacks the element gives 0; when an element repeats, its first pair wins.
  if (resistances == nullptr) return gs().getEnemyResistance(element);
  for (const auto& [e, value] : *resistances) {
    if (e == element) return value;
  }
  return 0;
}

Ex Ex::computed(std::function<Num(const PanelContext&)> f) {
  Ex::Node n;
  n.op = Op::Computed;
  n.fn = std::move(f);
  return Ex(make(std::move(n)));
}

Ex::Ex() = default;
Ex::Ex(int v) : Ex(constant(Num::integer(v))) {}
Ex::Ex(Int v) : Ex(constant(Num::integer(v))) {}
Ex::Ex(double v) : Ex(constant(Num::real(v))) {}

Ex Ex::member(double Values::*p, const char* name) { return memberOf(Op::MemberDouble, &Node::pd, p, name); }
Ex Ex::member(Int Values::*p, const char* name) { return memberOf(Op::MemberInt, &Node::pi, p, name); }
Ex Ex::member(bool Values::*p, const char* name) { return memberOf(Op::MemberBool, &Node::pb, p, name); }

Num Ex::eval(const PanelContext& c) const {
  // An Ex with no node, such as an operand left empty, evaluates as absent.
  if (!node_) return Num::absent();
  const Node& n = *node_;
  switch (n.op) {
    case Op::Const: return n.constant;
    case Op::MemberDouble: return Num::real(c.v.*(n.pd));
    case Op::MemberInt: return Num::integer(c.v.*(n.pi));
    case Op::MemberBool: return Num::boolean(c.v.*(n.pb));
    case Op::Add: return arith(n.a.eval(c), n.b.eval(c), engine::add, [](double x, double y) { return x + y; });
    case Op::Sub: return arith(n.a.eval(c), n.b.eval(c), saturatingSub, [](double x, double y) { return x - y; });
    case Op::Mul: return arith(n.a.eval(c), n.b.eval(c), engine::mul, [](double x, double y) { return x * y; });
    case Op::Div: {
      const Num x = n.a.eval(c);
      const Num y = n.b.eval(c);
      if (!x.present() || !y.present()) return Num::absent();
      // Division always reads the double copies, so 7 / 2 is 3.5. A zero divisor gives an IEEE
      // infinity or NaN rather than stopping.
      return Num::real(x.d / y.d);
    }
    case Op::Neg: {
      const Num x = n.a.eval(c);
      if (!x.present()) return x;
      return x.isInteger() ? Num::integer(saturatingNeg(x.i)) : Num::real(-x.d);
    }
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge:
    case Op::Eq:
    case Op::Ne: return compare(n.a.eval(c), n.b.eval(c), n.op);
    // Not, And and Or read truthiness, so absent counts as false and !absent is true. And and Or
    // short-circuit through C++'s && and ||, so b is not evaluated when a decides the result.
    case Op::Not: return Num::boolean(!n.a.eval(c).truthy());
    case Op::And: return Num::boolean(n.a.eval(c).truthy() && n.b.eval(c).truthy());
    case Op::Or: return Num::boolean(n.a.eval(c).truthy() || n.b.eval(c).truthy());
    // Only the chosen branch is evaluated.
    case Op::When: return n.a.eval(c).truthy() ? n.b.eval(c) : n.c.eval(c);
    case Op::ToReal: {
      const Num x = n.a.eval(c);
      // Bool and Integer values become Real through their stored double, so integer 3 becomes 3.0
      // and then prints with a point.
      return x.present() ? Num::real(x.d) : x;
    }
    case Op::WeaponRef: return Num::integer(c.weaponRef);
    case Op::DmgScale: return Num::integer(c.dmgScale);
    case Op::WeaponIs: return Num::boolean(c.weaponSelect == n.text);
    case Op::CharacterIs: return Num::boolean(c.v.currentcharacter == n.text);
    case Op::Computed: return n.fn(c);
    // setChosen holds when either of the two slots matches; setFull holds only when both do.
    case Op::SetChosen: return Num::boolean(c.setA == n.text || c.setB == n.text);
    case Op::SetFull: return Num::boolean(c.setA == n.text && c.setB == n.text);
    case Op::WeaponTypeIs: return Num::boolean(c.weaponType == n.text);
  }
  return Num::absent();
}

Ex operator+(const Ex& a, const Ex& b) { return binary(Op::Add, a, b); }
Ex operator-(const Ex& a, const Ex& b) { return binary(Op::Sub, a, b); }
Ex operator*(const Ex& a, const Ex& b) { return binary(Op::Mul, a, b); }
Ex operator/(const Ex& a, const Ex& b) { return binary(Op::Div, a, b); }
Ex operator-(const Ex& a) { return unary(Op::Neg, a); }
Ex operator<(const Ex& a, const Ex& b) { return binary(Op::Lt, a, b); }
Ex operator<=(const Ex& a, const Ex& b) { return binary(Op::Le, a, b); }
Ex operator>(const Ex& a, const Ex& b) { return binary(Op::Gt, a, b); }
Ex operator>=(const Ex& a, const Ex& b) { return binary(Op::Ge, a, b); }
Ex operator==(const Ex& a, const Ex& b) { return binary(Op::Eq, a, b); }
Ex operator!=(const Ex& a, const Ex& b) { return binary(Op::Ne, a, b); }
Ex operator!(const Ex& a) { return unary(Op::Not, a); }
Ex operator&&(const Ex& a, const Ex& b) { return binary(Op::And, a, b); }
Ex operator||(const Ex& a, const Ex& b) { return binary(Op::Or, a, b); }

// cond, a and b go into operands a, b and c; eval picks b or c by the truth of a.
Ex when(const Cond& cond, const Ex& a, const Ex& b) {
  Ex::Node n;
  n.op = Op::When;
  n.a = cond;
  n.b = a;
  n.c = b;
  return Ex(make(std::move(n)));
}

// An empty cond evaluates as absent, which is false, so onlyIf with an empty condition always
// yields absent. holds() does the opposite and treats an empty condition as true.
Ex onlyIf(const Cond& cond, const Ex& a) { return when(cond, a, absent()); }
Ex absent() { return constant(Num::absent()); }
Ex real(const Ex& a) { return unary(Op::ToReal, a); }

Ex weaponRef() {
  Ex::Node n;
  n.op = Op::WeaponRef;
  return Ex(make(std::move(n)));
}

Ex dmgScale() {
  Ex::Node n;
  n.op = Op::DmgScale;
  return Ex(make(std::move(n)));
}

namespace {

// Copies the text into the node, so the caller's view may end afterwards.
Cond textTest(Op op, std::string_view text) {
  Ex::Node n;
  n.op = op;
  n.text = std::string(text);
  return Ex(make(std::move(n)));
}

}  // namespace

Cond weaponIs(std::string_view id) { return textTest(Op::WeaponIs, id); }

Cond characterIs(std::string_view id) { return textTest(Op::CharacterIs, id); }
Cond setChosen(std::string_view key) { return textTest(Op::SetChosen, key); }
Cond setFull(std::string_view key) { return textTest(Op::SetFull, key); }
Cond weaponTypeIs(std::string_view type) { return textTest(Op::WeaponTypeIs, type); }

// Unlike a When node, this passes an empty condition.
bool holds(const Cond& c, const PanelContext& ctx) { return c.empty() || c.test(ctx); }

}  // namespace talmora::lines
