#pragma once

// The process-wide top-level values: switches, stacks, inputs and engine results
// shared by the controls, the stat engine and the panels. Every value is declared
// once in values_list.inc; the storage, the start values, the reset and the by-name
// registry are all derived from that list.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "catalogue/character_ids.h"

namespace talmora {

using Int = std::int64_t;
using Text = std::string;

// All top-level values; member names are the value names.
struct Values {
#define TALMORA_VALUE(group, type, name, start) type name = start;
#include "calc/values_list.inc"
#undef TALMORA_VALUE
};

// The one live instance.
Values& vals();

// Restores every value to its start value.
void resetValues();

// ---- By-name registry -------------------------------------------------------

enum class ValueType { Bool, Int, Double, Text };

// Which declaration group a value belongs to.
enum class ValueGroup {
  PartySwitch,      // party, resonance and manual switches (cleared by Reset Buffs)
  PartyInput,       // party inputs, manual values, custom multipliers
  SetEffect,        // artifact set flags, stacks and last set keys
  WeaponPassive,    // weapon passive switches and stacks
  CharacterOption,  // reaction and character switches, stacks, choices
  Shell,            // shell and tool values
  Result,           // written by the stat engine only
  Current,          // currentcharacter
};

// Which panel's number field a build-record value fills (plain: none).
enum class RecordField { plain, usualBuffs, manual, customMultiplier };

using Value = std::variant<bool, Int, double, Text>;

struct ValueInfo {
  std::string_view name;
  ValueType type;
  ValueGroup group;
  Value start;
  bool inRecord = false;  // carried by the build record
};

// Every value in declaration order.
std::span<const ValueInfo> allValues();

// nullptr when no value has this name.
const ValueInfo* findValue(std::string_view name);

// The value's current content, or nullopt for an unknown name.
std::optional<Value> getValue(std::string_view name);

// Stores v when the name is known and v has the value's type (an Int is also
// accepted for a double value). Returns whether it stored.
bool setValue(std::string_view name, const Value& v);

// Typed pointer into vals(); nullptr for an unknown name or another type.
bool* boolValue(std::string_view name);
Int* intValue(std::string_view name);
double* doubleValue(std::string_view name);
Text* textValue(std::string_view name);

// Values carried by the build record (declared with TALMORA_RECORD).
inline bool inBuildRecord(const ValueInfo& info) { return info.inRecord; }

// The switches of the PartySwitch group, in declaration order.
std::span<bool Values::*const> partySwitches();

// Name of a value as text, checked at compile time: a misspelt name does not build.
#define TALMORA_VALUE_KEY(name) (static_cast<void>(&::talmora::Values::name), std::string_view{#name})

// ---- Tables built from constant data ----------------------------------------

// A table over consecutive integer keys first .. first + size - 1.
// A key outside that range has no entry.
class KeyedTable {
public:
  constexpr KeyedTable(Int firstKey, std::span<const double> values) : first_(firstKey), values_(values) {}

  bool contains(Int key) const { return key >= first_ && key - first_ < static_cast<Int>(values_.size()); }
  std::optional<double> find(Int key) const {
    if (!contains(key)) return std::nullopt;
    return values_[static_cast<std::size_t>(key - first_)];
  }
  double valueOr(Int key, double fallback) const { return find(key).value_or(fallback); }
  // The entry at key, else the last entry below key, else 0 (below the first key or
  // an empty table).
  double atOrBelow(Int key) const {
    if (values_.empty() || key < first_) return 0.0;
    if (const auto value = find(key)) return *value;
    return values_.back();
  }
  Int firstKey() const { return first_; }
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }

private:
  Int first_;
  std::span<const double> values_;
};

// Party talent-level tables, keys 1 to 15.
extern const KeyedTable bennetqlvtoratio;
extern const KeyedTable kujoelvtoratio;
extern const KeyedTable gorouelvtodef;  // whole numbers
extern const KeyedTable faruzanqlvtoratio;
extern const KeyedTable monaqlvtoratio;  // whole numbers
extern const KeyedTable raidenelvtoratio;
extern const KeyedTable yunjinqlvtoratio;
extern const KeyedTable shenheelvtoratio;
extern const KeyedTable shenheqlvtoratio;  // whole numbers

// Keys 1 to 4.
extern const KeyedTable yunjinpartynumtoratio;

// Reaction base by character level, keys 1 to 90.
extern const KeyedTable electroReactionBaseBYlv;

// Damage-bonus tables by character level or weapon level; all empty.
extern const KeyedTable cleveltoPhysicalDMGpercent;
extern const KeyedTable cleveltoPyroDMGpercent;
extern const KeyedTable cleveltoCryoDMGpercent;
extern const KeyedTable cleveltoElectroDMGpercent;
extern const KeyedTable cleveltoAnemoDMGpercent;
extern const KeyedTable weapontoPyroDMGpercent;
extern const KeyedTable weapontoHydroDMGpercent;
extern const KeyedTable weapontoElectroDMGpercent;
extern const KeyedTable weapontoAnemoDMGpercent;
extern const KeyedTable weapontoGeoDMGpercent;
extern const KeyedTable weapontoDendroDMGpercent;

}  // namespace talmora
