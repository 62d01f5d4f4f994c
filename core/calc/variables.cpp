/*
 * Holds the one process-wide Values instance and a by-name registry over it, both expanded from
 * values_list.inc. entries() pairs each value's ValueInfo with a pointer to its member. infos()
 * copies those descriptions into a parallel vector with the same indices, and findEntry() indexes
 * entries by name, so each lookup runs from name to Entry to a member of vals(). The KeyedTable
 * constants at the end view the constant arrays declared above them.
 */
#include "calc/variables.h"

#include <algorithm>
#include <array>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace talmora {

Values& vals() {
  static Values values;
  return values;
}

// Assigning a value-initialized Values gives every member its default initializer again. The
// object itself is not replaced, so pointers from boolValue() and the others stay valid.
void resetValues() { vals() = Values{}; }

namespace {

template <class T>
constexpr ValueType typeOf() {
  // Picks the ValueType at compile time; any other type fails the static_assert, so
  // values_list.inc can declare only bool, Int, double and Text values.
  if constexpr (std::is_same_v<T, bool>)
    return ValueType::Bool;
  else if constexpr (std::is_same_v<T, Int>)
    return ValueType::Int;
  else if constexpr (std::is_same_v<T, double>)
    return ValueType::Double;
  else {
    static_assert(std::is_same_v<T, Text>, "unsupported value type");
    return ValueType::Text;
  }
}

using MemberPtr = std::variant<bool Values::*, Int Values::*, double Values::*, Text Values::*>;

// The active alternative of member records the member's C++ type, which typedValue() and
// setValue() dispatch on.
struct Entry {
  ValueInfo info;
  MemberPtr member;
};

const std::vector<Entry>& entries() {
  static const std::vector<Entry> list = [] {
    std::vector<Entry> out;
// Entries are built in declaration order; in_place_type makes the start value hold exactly the
// declared type, so a start of 0 for a double value is stored as a double.
#define TALMORA_ENTRY(group, type, name, start, record)                                                          \
  out.push_back(                                                                                                 \
      Entry{ValueInfo{#name, typeOf<type>(), ValueGroup::group, Value{std::in_place_type<type>, start}, record}, \
            MemberPtr{&Values::name}});
#define TALMORA_VALUE(group, type, name, start) TALMORA_ENTRY(group, type, name, start, false)
// TALMORA_RECORD sets inRecord; its field, low and high arguments are not used here.
#define TALMORA_RECORD(group, type, name, start, field, low, high) TALMORA_ENTRY(group, type, name, start, true)
#include "calc/values_list.inc"
#undef TALMORA_RECORD
#undef TALMORA_VALUE
#undef TALMORA_ENTRY
    return out;
  }();
  return list;
}

const std::vector<ValueInfo>& infos() {
  // Copied once so allValues() can hand out a contiguous span; index i here describes the same
  // value as entries()[i], which findValue() relies on.
  static const std::vector<ValueInfo> list = [] {
    std::vector<ValueInfo> out;
    out.reserve(entries().size());
    for (const Entry& e : entries()) out.push_back(e.info);
    return out;
  }();
  return list;
}

const Entry* findEntry(std::string_view name) {
  // The keys view names taken from #name literals, so they outlive the map; an unknown name falls
  // through to nullptr.
  static const std::unordered_map<std::string_view, std::size_t> index = [] {
    std::unordered_map<std::string_view, std::size_t> out;
    const auto& list = entries();
    for (std::size_t i = 0; i < list.size(); ++i) out.emplace(list[i].info.name, i);
    return out;
  }();
  auto it = index.find(name);
  return it == index.end() ? nullptr : &entries()[it->second];
}

template <class T>
T* typedValue(std::string_view name) {
  const Entry* e = findEntry(name);
  if (!e) return nullptr;
  // get_if yields null when the member has another type, so intValue() on a double value returns
  // nullptr; a found pointer targets the static instance.
  if (auto* m = std::get_if<T Values::*>(&e->member)) return &(vals().*(*m));
  return nullptr;
}

// Every value's group, with its member where it is a switch.
struct GroupedSwitch {
  ValueGroup group;
  bool Values::*member;
};

template <class T>
constexpr bool Values::*switchMember(T Values::*) {
  return nullptr;
}
constexpr bool Values::*switchMember(bool Values::*member) { return member; }

constexpr GroupedSwitch kGroupedSwitches[] = {
#define TALMORA_VALUE(group, type, name, start) {ValueGroup::group, switchMember(&Values::name)},
#include "calc/values_list.inc"
#undef TALMORA_VALUE
};

constexpr std::size_t kPartySwitchCount = [] {
  std::size_t n = 0;
  for (const GroupedSwitch& s : kGroupedSwitches) n += s.group == ValueGroup::PartySwitch ? 1 : 0;
  return n;
}();

constexpr std::array<bool Values::*, kPartySwitchCount> kPartySwitches = [] {
  std::array<bool Values::*, kPartySwitchCount> out{};
  std::size_t i = 0;
  for (const GroupedSwitch& s : kGroupedSwitches) {
    if (s.group == ValueGroup::PartySwitch) out[i++] = s.member;
  }
  return out;
}();

// A non-bool value in the PartySwitch group leaves a nullptr in the array and stops the build
// here.
static_assert(std::ranges::none_of(kPartySwitches, [](auto m) { return m == nullptr; }),
              "every party switch is a bool");

}  // namespace

std::span<bool Values::*const> partySwitches() { return kPartySwitches; }

std::span<const ValueInfo> allValues() { return infos(); }

const ValueInfo* findValue(std::string_view name) {
  const Entry* e = findEntry(name);
  if (!e) return nullptr;
  // The entry's offset in entries() is its index in infos(); for example, the third declared value
  // gives offset 2 and so infos()[2].
  return &infos()[static_cast<std::size_t>(e - entries().data())];
}

std::optional<Value> getValue(std::string_view name) {
  const Entry* e = findEntry(name);
  if (!e) return std::nullopt;
  return std::visit([](auto member) -> Value { return vals().*member; }, e->member);
}

bool setValue(std::string_view name, const Value& v) {
  const Entry* e = findEntry(name);
  if (!e) return false;
  return std::visit(
      [&v](auto member) -> bool {
        using T = std::remove_reference_t<decltype(vals().*member)>;
        // An exact type match is tried first; any other mismatch except an Int for a double leaves
        // the member unchanged and returns false, so a double or bool is never stored into an Int
        // value.
        if (const T* same = std::get_if<T>(&v)) {
          vals().*member = *same;
          return true;
        }
        if constexpr (std::is_same_v<T, double>) {
          if (const Int* whole = std::get_if<Int>(&v)) {
            // An Int widens to double, e.g. 3 becomes 3.0; magnitudes above 2^53 round to the
            // nearest representable double.
            vals().*member = static_cast<double>(*whole);
            return true;
          }
        }
        return false;
      },
      e->member);
}

bool* boolValue(std::string_view name) { return typedValue<bool>(name); }
Int* intValue(std::string_view name) { return typedValue<Int>(name); }
double* doubleValue(std::string_view name) { return typedValue<double>(name); }
Text* textValue(std::string_view name) { return typedValue<Text>(name); }

// ---- Constant tables -----------------------------------------------------------

namespace {

// Each array backs one KeyedTable below with first key 1, so key k reads element k - 1.
constexpr std::array<double, 15> kBennetQ{56,   60.2,  64.4,  70,  74.2, 78.4, 84, 89.6,
                                          95.2, 100.8, 106.4, 112, 119,  126,  133};
constexpr std::array<double, 15> kKujoE{42.96, 46.18, 49.4,  53.7,  56.92, 60.14, 64.44, 68.74,
                                        73.03, 77.33, 81.62, 85.92, 91.29, 96.66, 102.03};
constexpr std::array<double, 15> kGorouE{206, 222, 237, 258, 273, 289, 309, 330, 350, 371, 392, 412, 438, 464, 490};
constexpr std::array<double, 15> kFaruzanQ{18,   19.4, 20.7, 22.5, 23.8, 25.2, 27,  28.8,
                                           30.6, 32.4, 34.2, 36,   38.3, 40.5, 42.8};
constexpr std::array<double, 15> kMonaQ{42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 60, 60, 60, 60, 60};
constexpr std::array<double, 15> kRaidenE{0.22, 0.23, 0.24, 0.25, 0.26, 0.27, 0.28, 0.29,
                                          0.3,  0.3,  0.3,  0.3,  0.3,  0.3,  0.3};
constexpr std::array<double, 15> kYunjinQ{32.16, 34.57, 36.98, 40.2,  42.61, 45.02, 48.24, 51.46,
                                          54.67, 57.89, 61.1,  64.32, 68.34, 72.36, 76.38};
constexpr std::array<double, 15> kShenheE{45.66, 49.08, 52.5,  57.07, 60.49, 63.92,  68.48, 73.05,
                                          77.62, 82.18, 86.75, 91.31, 97.02, 102.73, 108.43};
constexpr std::array<double, 15> kShenheQ{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15, 15, 15, 15, 15};
constexpr std::array<double, 4> kYunjinParty{2.5, 5, 7.5, 11.5};
// electroReactionBaseBYlv.find(90) reads element 89, here 723, and find(91) gives nullopt.
constexpr std::array<double, 90> kReactionBase{
    8,   9,   9,   10,  11,  12,  12,  13,  16,  17,   // 1-10
    18,  20,  22,  23,  27,  29,  31,  34,  37,  40,   // 11-20
    42,  46,  48,  51,  53,  56,  59,  61,  64,  68,   // 21-30
    71,  75,  78,  81,  85,  88,  92,  96,  100, 104,  // 31-40
    108, 112, 117, 122, 128, 134, 141, 148, 155, 162,  // 41-50
    168, 175, 182, 189, 199, 208, 217, 226, 236, 246,  // 51-60
    257, 270, 283, 296, 312, 326, 340, 354, 368, 383,  // 61-70
    397, 412, 426, 439, 457, 473, 490, 506, 522, 538,  // 71-80
    555, 571, 588, 605, 627, 644, 663, 682, 703, 723,  // 81-90
};

// Tables built on this empty span answer find() with nullopt for every key and atOrBelow() with 0.
constexpr std::span<const double> kNone{};

}  // namespace

// The constexpr constructor with constant arguments makes these constant-initialized; e.g.
// bennetqlvtoratio.find(15) gives 133, find(16) gives nothing, and atOrBelow(20) also gives 133.
const KeyedTable bennetqlvtoratio{1, kBennetQ};
const KeyedTable kujoelvtoratio{1, kKujoE};
const KeyedTable gorouelvtodef{1, kGorouE};
const KeyedTable faruzanqlvtoratio{1, kFaruzanQ};
const KeyedTable monaqlvtoratio{1, kMonaQ};
const KeyedTable raidenelvtoratio{1, kRaidenE};
const KeyedTable yunjinqlvtoratio{1, kYunjinQ};
const KeyedTable shenheelvtoratio{1, kShenheE};
const KeyedTable shenheqlvtoratio{1, kShenheQ};
const KeyedTable yunjinpartynumtoratio{1, kYunjinParty};
const KeyedTable electroReactionBaseBYlv{1, kReactionBase};

const KeyedTable cleveltoPhysicalDMGpercent{1, kNone};
const KeyedTable cleveltoPyroDMGpercent{1, kNone};
const KeyedTable cleveltoCryoDMGpercent{1, kNone};
const KeyedTable cleveltoElectroDMGpercent{1, kNone};
const KeyedTable cleveltoAnemoDMGpercent{1, kNone};
const KeyedTable weapontoPyroDMGpercent{1, kNone};
const KeyedTable weapontoHydroDMGpercent{1, kNone};
const KeyedTable weapontoElectroDMGpercent{1, kNone};
const KeyedTable weapontoAnemoDMGpercent{1, kNone};
const KeyedTable weapontoGeoDMGpercent{1, kNone};
const KeyedTable weapontoDendroDMGpercent{1, kNone};

}  // namespace talmora
