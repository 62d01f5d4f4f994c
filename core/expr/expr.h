#pragma once

// Numbers and expressions of the damage-line tables.
//
// A number keeps its kind (integer or real) because the kind decides its text: an
// integer prints without a point, a real with one. Arithmetic follows the usual
// promotion: integer op integer stays an integer for + - *, a real anywhere makes a
// real, and / is always real division. A value can also be absent (a term or an
// extra bonus that a switch leaves out); an absent entry counts for nothing.
//
// Expressions are small immutable trees built once with the table and evaluated on
// every panel build against a PanelContext. Top-level values enter through a typed
// member pointer (the V(name) macro of line_table.h), so a misspelt name does not
// compile.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/damage.h"
#include "calc/global_state.h"
#include "calc/variables.h"

// A top-level value by its name, checked at compile time.
#define V(name) ::talmora::lines::Ex::member(&::talmora::Values::name, #name)

namespace talmora {
struct Snapshot;
}

namespace talmora::lines {

// What an expression can read: the top-level values and the few fields of the
// calculation state that the panels use. `state` is the calculation state for the
// reads that need more of it (artifact slots, base stats); without one they read
// GlobalState::instance(). `fields` are the state's own fields (levels, talents, enemy)
// for the damage formula and the rules; without them they are those of gs().
struct PanelContext {
  const Values& v;
  Int weaponRef = 1;
  std::string_view weaponSelect;
  Int dmgScale = 10;
  std::string_view setA = {};  // the two artifact set keys
  std::string_view setB = {};
  std::string_view weaponType = {};  // the current character's weapon type key
  const GlobalState* state = nullptr;
  Int statScale = 10;
  const StateFields* fields = nullptr;
  // The enemy's resistances; without them those of gs().
  const std::vector<std::pair<ElementType, Int>>* resistances = nullptr;

  const GlobalState& gs() const;
  // The enemy's resistance to an element, whole percent; 0 when it has none.
  Int enemyResistance(ElementType element) const;
  const StateFields& stateFields() const { return fields != nullptr ? *fields : gs().fields(); }
  // The damage formula's view of this context.
  DamageContext damage() const {
    const StateFields& f = stateFields();
    return {v, f.level, f.enemyLevel, weaponSelect, weaponRef};
  }
};

// The context of the running program: vals() and GlobalState::instance().
PanelContext currentContext();
// The context of a snapshot, off the live state; the snapshot must outlive it. It holds
// no artifact slots: reads of those (stat cards) still go to the live state.
PanelContext snapshotContext(const Snapshot& s);

struct Num {
  enum class Kind : unsigned char { Absent, Bool, Integer, Real };
  Kind kind = Kind::Absent;
  Int i = 0;
  double d = 0.0;

  static Num absent() { return {}; }
  static Num boolean(bool b) { return {Kind::Bool, b ? 1 : 0, b ? 1.0 : 0.0}; }
  static Num integer(Int v) { return {Kind::Integer, v, static_cast<double>(v)}; }
  static Num real(double v) { return {Kind::Real, static_cast<Int>(0), v}; }

  bool present() const { return kind != Kind::Absent; }
  bool isInteger() const { return kind == Kind::Integer || kind == Kind::Bool; }
  // The value as a double; 0 when absent.
  double value() const { return d; }
  // Truth of a condition: a true bool or a non-zero number; absent is false.
  bool truthy() const { return present() && d != 0.0; }
};

class Ex {
public:
  struct Node;

  Ex();  // absent
  Ex(int v);
  Ex(Int v);
  Ex(double v);

  static Ex member(double Values::*p, const char* name);
  static Ex member(Int Values::*p, const char* name);
  static Ex member(bool Values::*p, const char* name);
  // A value worked out by a function of the context (a table lookup of the engine,
  // an artifact slot's stat); it never throws.
  static Ex computed(std::function<Num(const PanelContext&)> f);

  Num eval(const PanelContext& c) const;
  bool test(const PanelContext& c) const { return eval(c).truthy(); }
  // Whether this is the empty expression (no value at all).
  bool empty() const { return !node_; }

  // For the operators below.
  explicit Ex(std::shared_ptr<const Node> n) : node_(std::move(n)) {}
  const std::shared_ptr<const Node>& node() const { return node_; }

private:
  std::shared_ptr<const Node> node_;
};

// A condition is an expression read for its truth; an empty condition always holds.
using Cond = Ex;

// Whether a condition holds; an empty condition always does.
bool holds(const Cond& c, const PanelContext& ctx);

Ex operator+(const Ex& a, const Ex& b);
Ex operator-(const Ex& a, const Ex& b);
Ex operator*(const Ex& a, const Ex& b);
Ex operator/(const Ex& a, const Ex& b);  // real division
Ex operator-(const Ex& a);
Ex operator<(const Ex& a, const Ex& b);
Ex operator<=(const Ex& a, const Ex& b);
Ex operator>(const Ex& a, const Ex& b);
Ex operator>=(const Ex& a, const Ex& b);
Ex operator==(const Ex& a, const Ex& b);
Ex operator!=(const Ex& a, const Ex& b);
Ex operator!(const Ex& a);
Ex operator&&(const Ex& a, const Ex& b);
Ex operator||(const Ex& a, const Ex& b);

// "a if cond else b".
Ex when(const Cond& cond, const Ex& a, const Ex& b);
// "a if cond": absent while cond does not hold.
Ex onlyIf(const Cond& cond, const Ex& a);
// The absent value.
Ex absent();
// The value as a real (an integer 0 becomes 0.0).
Ex real(const Ex& a);

// Fields of the calculation state.
Ex weaponRef();                            // GlobalState.weaponRef, an integer
Ex dmgScale();                             // GlobalState.dmgScale, an integer
Cond weaponIs(std::string_view id);        // GlobalState.weaponSelect == id
Cond characterIs(std::string_view id);     // currentcharacter == id
Cond setChosen(std::string_view key);      // either set slot holds key
Cond setFull(std::string_view key);        // both set slots hold key
Cond weaponTypeIs(std::string_view type);  // the current character's weapon type

}  // namespace talmora::lines
