/*
 * Reads a JSON build record into a checked Plan, then writes that plan into GlobalState and the
 * shared Values. readPlan makes every check, against the catalogue, the main-stat table and the
 * ranges of the controls, and throws BuildRecordError at the first fault before any setter runs.
 * The GlobalState fields are generated from state_fields.inc, so each field's key, absent rule and
 * check come from that table. applyBuild writes in a fixed order inside one quiet scope:
 * character, levels, weapon, artifact sets, slots, enemy, then the record values and their
 * on-screen texts through the hooks.
 */
#include "record/build_apply.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <type_traits>
#include <variant>
#include <vector>

#include "calc/enemy_resistance.h"
#include "calc/global_state.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "catalogue/artifact_attribute.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "record/build_record.h"
#include "text/number_text.h"

namespace talmora {

using json = nlohmann::ordered_json;

namespace {

// `pattern` with %1, %2, ... replaced by `args`.
std::string filledIn(std::string pattern, const std::vector<std::string>& args) {
  // Arguments are replaced from the last to the first, so %10 is replaced before %1 could match
  // its first two characters; each search resumes after the inserted text.
  for (std::size_t i = args.size(); i-- > 0;) {
    const std::string mark = std::string("%").append(std::to_string(i + 1));
    for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + args[i].size()))
      pattern.replace(at, mark.size(), args[i]);
  }
  return pattern;
}

std::string errorText(const std::string& key, const std::string& reason, const std::vector<std::string>& args) {
  // With key "level", reason "is out of range (%1 to %2)" and args {"1", "90"}, this gives:
  // invalid build record: "level" is out of range (1 to 90).
  std::string text = "invalid build record: ";
  // An empty key is used for faults of the whole record, which then carry no quoted name.
  if (!key.empty()) text.append("\"").append(key).append("\" ");
  return text.append(filledIn(reason, args));
}

}  // namespace

BuildRecordError::BuildRecordError(std::string key, std::string reason, std::vector<std::string> args)
    : std::runtime_error(errorText(key, reason, args)),
      _key(std::move(key)),
      _reason(std::move(reason)),
      _args(std::move(args)) {}

namespace {

// ---- Reading typed members --------------------------------------------------------

// The record's members sorted by key: each look-up is a binary search instead of a
// walk through the object's 200-odd members.
class RecordIndex {
public:
  // The entries are views of the object's own keys and pointers to its values, so the index is
  // only usable while that object lives.
  explicit RecordIndex(const json& object) {
    members_.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it) members_.emplace_back(it.key(), &it.value());
    std::sort(members_.begin(), members_.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
  }

  const json* find(std::string_view key) const {
    auto it = std::lower_bound(members_.begin(), members_.end(), key,
                               [](const Entry& e, std::string_view k) { return e.first < k; });
    // lower_bound finds the first key not less than the one sought, so an exact match is still
    // checked here.
    return it != members_.end() && it->first == key ? it->second : nullptr;
  }

private:
  using Entry = std::pair<std::string_view, const json*>;
  std::vector<Entry> members_;
};

// The member, or nullptr when it is absent or null.
const json* member(const RecordIndex& data, const std::string& key) {
  // A member set to JSON null counts as absent, so it follows the same absent rule as a missing
  // key.
  const json* v = data.find(key);
  return v == nullptr || v->is_null() ? nullptr : v;
}

const json& required(const RecordIndex& data, const std::string& key) {
  const json* v = member(data, key);
  if (v == nullptr) throw BuildRecordError(key, "is missing");
  return *v;
}

std::string textOf(const json& v, const std::string& key) {
  if (!v.is_string()) throw BuildRecordError(key, "is not a text");
  return v.get<std::string>();
}

Int intOf(const json& v, const std::string& key) {
  if (!v.is_number_integer()) throw BuildRecordError(key, "is not an integer");
  // An unsigned value above Int's maximum is refused here instead of being converted by get<Int>.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
    throw BuildRecordError(key, "is out of range");
  }
  return v.get<Int>();
}

double realOf(const json& v, const std::string& key) {
  // Only a JSON real passes, so 3 is refused while 3.0 is accepted; numberOf below takes both.
  if (!v.is_number_float()) throw BuildRecordError(key, "is not a real number");
  return v.get<double>();
}

double numberOf(const json& v, const std::string& key) {
  if (!v.is_number()) throw BuildRecordError(key, "is not a number");
  return v.get<double>();
}

bool boolOf(const json& v, const std::string& key) {
  if (!v.is_boolean()) throw BuildRecordError(key, "is not true or false");
  return v.get<bool>();
}

// A bound as the user reads it: whole numbers without a point.
std::string boundText(double bound) {
  // 90.0 becomes "90"; values with a fraction, or of 1e15 and more, keep formatDouble's form.
  return bound == std::trunc(bound) && std::abs(bound) < 1e15 ? formatInt(static_cast<Int>(bound))
                                                              : formatDouble(bound);
}

// The value, checked against the range of the control that writes it.
template <class T>
T inRange(T value, const std::string& key, double low, double high) {
  // The test is a negated in-range check, so a NaN, which fails every comparison, is refused too.
  if (!(static_cast<double>(value) >= low && static_cast<double>(value) <= high)) {
    throw BuildRecordError(key, "is out of range (%1 to %2)", {boundText(low), boundText(high)});
  }
  return value;
}

// ---- The checked record -------------------------------------------------------------

struct SlotPlan {
  ArtifactType type;
  int star = 5;
  int level = 20;
  ArtifactAttr mainAttr = ArtifactAttr::hp;
  // Both arrays are indexed like recordSubStats(), and readSlot fills them in that order.
  std::array<bool, 10> on{};
  std::array<double, 10> value{};
};

using PlainValue = std::variant<bool, Int, double>;

std::string mapped(const std::string& key, const OrderedMap<std::string, std::string>& names) {
  const std::string* id = names.find(key);
  // A short name is mapped to its id; any other text, such as a full id, passes through unchanged.
  return id != nullptr ? *id : key;
}

// Every field of state_fields.inc, with its start value: what a record gives them.
struct FieldValues {
// Expands to one member per row of state_fields.inc, each set to that row's start value.
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) type name = start;
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
};

// The record key of every field: kLevelKey, kWeaponLvKey, ...
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  [[maybe_unused]] constexpr std::string_view k##Name##Key = key;
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD

// The fields as the state holds them now.
FieldValues currentFields(const GlobalState& gs) {
  // A snapshot of the live state; readPlan uses it both as the plan's starting values and as the
  // fallback for fields whose absent rule is "current".
  FieldValues f;
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) f.name = gs.name();
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
  return f;
}

struct Plan {
  FieldValues state;  // the record's GlobalState fields
  std::vector<SlotPlan> slots;
  // One entry per record value; nullopt where the record lacks the key.
  std::vector<std::optional<PlainValue>> values;
};

// What a GlobalState field takes when the record lacks its key, and how its value is
// checked (columns of state_fields.inc).
enum class Absent { required, current, start };
// Each row of state_fields.inc names one enumerator of Absent and one of Check through the macro's
// absent and check columns.
enum class Check { none, range, character, weapon, artifactSet, enemyType };

// Reads one GlobalState field of the record into `out`.
template <class T>
void readField(const RecordIndex& data, std::string_view keyText, Absent absent, Check check, FieldRange range,
               const T& current, const T& start, T& out) {
  // A field without a record key is never read, so out keeps its value; in readPlan that is the
  // current one.
  if (keyText.empty()) return;
  const std::string key(keyText);
  const json* v = member(data, key);
  if (v == nullptr) {
    if (absent == Absent::required) throw BuildRecordError(key, "is missing");
    out = absent == Absent::current ? current : start;
  } else if constexpr (std::is_same_v<T, Int>) {
    out = intOf(*v, key);
  } else if constexpr (std::is_same_v<T, Text>) {
    out = textOf(*v, key);
  }
  // The checks run on fallback values too, so a current or start value outside its range still
  // throws.
  if constexpr (std::is_same_v<T, Int>) {
    if (check == Check::range) inRange(out, key, static_cast<double>(range.low), static_cast<double>(range.high));
    if (check == Check::enemyType && findEnemy(out) == nullptr) {
      throw BuildRecordError(key, "is not an enemy type");
    }
  } else if constexpr (std::is_same_v<T, Text>) {
    if (check == Check::character) {
      // The mapped id replaces the recorded text, so the plan holds the catalogue id, not the
      // short name.
      out = mapped(out, characterIdByShortName());
      if (!CharacterManager::findCharacter(out)) {
        throw BuildRecordError(key, "names no character of the catalogue");
      }
    } else if (check == Check::weapon) {
      out = mapped(out, weaponIdByShortName());
      if (!WeaponManager::findWeapon(out)) {
        throw BuildRecordError(key, "names no weapon of the catalogue");
      }
    } else if (check == Check::artifactSet && !out.empty() && !enumFromName<ArtifactSet>(out)) {
      throw BuildRecordError(key, "names no artifact set");
    }
  }
}

bool inMainStatTable(Int star, Int level) {
  // A star or level counts as valid when the hp table has a main-stat value at that star and
  // level.
  return mainStatValue(ArtifactAttr::hp, static_cast<int>(star), static_cast<int>(level)).has_value();
}

SlotPlan readSlot(const RecordIndex& data, ArtifactType type) {
  SlotPlan slot;
  slot.type = type;
  const std::string sKey = starKey(type);
  const std::string lKey = levelKey(type);
  const Int star = intOf(required(data, sKey), sKey);
  const Int level = intOf(required(data, lKey), lKey);
  // Both the range test and the table probe at level 1 must pass; the range test keeps the later
  // casts to int exact.
  if (star < 0 || star > 9 || !inMainStatTable(star, 1)) {
    throw BuildRecordError(sKey, "is not a star rating of the main-stat table");
  }
  if (level < 0 || level > 99 || !inMainStatTable(star, level)) {
    throw BuildRecordError(lKey, "is not a level of the main-stat table");
  }
  slot.star = static_cast<int>(star);
  slot.level = static_cast<int>(level);

  // Flower and plume take their slot's first allowed main stat; the key may be absent or not a
  // text, but a text must name a stat.
  if (type == ArtifactType::flower || type == ArtifactType::plume) {
    // The slot's one main stat, whatever the record says; a name that names no stat
    // is still a fault of the record.
    slot.mainAttr = info(type).allowedMainAttrs.front();
    const std::string mKey = mainStatKey(type);
    const json* v = member(data, mKey);
    if (v != nullptr && v->is_string() && !enumFromName<ArtifactAttr>(v->get<std::string>())) {
      throw BuildRecordError(mKey, "names no stat");
    }
  } else {
    const std::string mKey = mainStatKey(type);
    const json& v = required(data, mKey);
    const auto allowed = info(type).allowedMainAttrs;
    if (v.is_number_integer()) {
      const Int k = intOf(v, mKey);
      // An integer is a 1-based position in the slot's allowed list: 1 picks allowed[0], and 0 or
      // anything past the list's size is refused.
      if (k < 1 || k > static_cast<Int>(allowed.size())) {
        throw BuildRecordError(mKey, "is not a main stat of the slot");
      }
      slot.mainAttr = allowed[static_cast<std::size_t>(k - 1)];
    } else if (v.is_string()) {
      auto attr = enumFromName<ArtifactAttr>(v.get<std::string>());
      if (!attr) throw BuildRecordError(mKey, "names no stat");
      if (std::find(allowed.begin(), allowed.end(), *attr) == allowed.end()) {
        throw BuildRecordError(mKey, "is not a main stat of the slot");
      }
      slot.mainAttr = *attr;
    } else {
      throw BuildRecordError(mKey, "is neither an integer nor a text");
    }
  }

  // Each sub-stat needs both its switch and its value, and the value must lie between 0 and that
  // stat's maxSubValue even while its switch is off.
  const auto subStats = recordSubStats();
  for (std::size_t i = 0; i < subStats.size(); ++i) {
    const std::string onKey = subStatOnKey(type, subStats[i]);
    const std::string valueKey = subStatValueKey(type, subStats[i]);
    slot.on[i] = boolOf(required(data, onKey), onKey);
    slot.value[i] = inRange(numberOf(required(data, valueKey), valueKey), valueKey, 0.0, info(subStats[i]).maxSubValue);
  }
  return slot;
}

// Whether `rows` has the row of `level`. An entry without rows (a custom weapon, a
// detail that could not be read) has no figures at any level and takes every level.
template <class Row>
bool hasLevelRow(const std::vector<Row>& rows, Int level) {
  // Levels are compared as text, so level 90 matches only a row whose level text is exactly "90".
  const std::string text = std::to_string(level);
  return rows.empty() || std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.level == text; });
}

template <class Row>
std::string levelList(const std::vector<Row>& rows) {
  std::string out;
  // Joins the row levels with commas, e.g. "1, 20, 40", for the error message.
  for (const Row& r : rows) out += (out.empty() ? "" : ", ") + r.level;
  return out;
}

// A level without a row of the catalogue would read as base figures of 0: refused. The
// custom character's figures are 0 at every level, so any level in range is its own.
void checkLevelRows(const FieldValues& f) {
  // The custom character "diy" is skipped; an unloaded catalogue character is first loaded so its
  // level rows can be tested.
  CharacterPtr character = f.currentCharacter == "diy" ? nullptr : CharacterManager::findCharacter(f.currentCharacter);
  if (character && !character->detailLoaded) {
    try {
      character = CharacterManager::loadFromRemote(character);
    } catch (const std::exception&) {
      // Reported when the character is switched to; its rows stay unknown here.
    }
  }
  // If loading failed the entry's rows may still be empty, and empty rows accept any level.
  if (character && !hasLevelRow(character->entity.leveldata, f.level)) {
    throw BuildRecordError(std::string(kLevelKey), "has no figures in the catalogue (levels %1)",
                           {levelList(character->entity.leveldata)});
  }
  // A weapon id that is not in the catalogue skips this test.
  const WeaponPtr weapon = WeaponManager::findWeapon(f.weaponSelect);
  if (weapon && !hasLevelRow(weapon->entity.leveldata, f.weaponLv)) {
    throw BuildRecordError(std::string(kWeaponLvKey), "has no figures in the catalogue (levels %1)",
                           {levelList(weapon->entity.leveldata)});
  }
}

Plan readPlan(const json& record) {
  // The record must be an object; the fault then has an empty key and reads without a quoted name.
  if (!record.is_object()) throw BuildRecordError("", "is not a JSON object");
  const RecordIndex data(record);
  const FieldValues current = currentFields(GlobalState::instance());
  const FieldValues starts;
  Plan plan;
  plan.state = current;

// One readField per row of state_fields.inc, in the table's order; the first fault ends the whole
// read.
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high)                  \
  readField<type>(data, key, Absent::absent, Check::check, FieldRange{low, high}, current.name, starts.name, \
                  plan.state.name);
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
  // Runs only after every field is read, because it needs the character, level, weapon and weapon
  // level together.
  checkLevelRows(plan.state);

  for (ArtifactType type : allValues<ArtifactType>()) plan.slots.push_back(readSlot(data, type));

  const auto recorded = recordValues();
  // Entries stay nullopt where the record lacks the key or holds null.
  plan.values.resize(recorded.size());
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    const RecordValue& rv = recorded[i];
    const std::string key(rv.key);
    const json* v = member(data, key);
    if (v == nullptr) continue;
    std::visit(
        [&](auto m) {
          using T = std::remove_cvref_t<decltype(std::declval<Values&>().*m)>;
          // The kind the record must hold follows the Values member's type: bool, a range-checked
          // integer, or otherwise a range-checked real.
          if constexpr (std::is_same_v<T, bool>) {
            plan.values[i] = boolOf(*v, key);
          } else if constexpr (std::is_same_v<T, Int>) {
            plan.values[i] = inRange(intOf(*v, key), key, rv.low, rv.high);
          } else {
            plan.values[i] = inRange(realOf(*v, key), key, rv.low, rv.high);
          }
        },
        rv.member);
  }
  return plan;
}

std::string fieldText(const PlainValue& value) {
  if (const Int* i = std::get_if<Int>(&value)) return formatInt(*i);
  if (const double* d = std::get_if<double>(&value)) return formatShown(*d);
  return std::get<bool>(value) ? "true" : "false";
}

}  // namespace

// Runs the full read and check and drops the plan, so it throws the same errors as applyBuild
// without writing any state.
void checkBuildRecord(const json& data) { readPlan(data); }

void applyBuild(const std::string& text, const ActionHooks& hooks) {
  json data;
  try {
    data = json::parse(text);
  } catch (const json::exception&) {
    // Syntax errors become a BuildRecordError with no key, so callers catch a single exception
    // type.
    throw BuildRecordError("", "is not JSON");
  }
  applyBuild(data, hooks);
}

void applyBuild(const json& data, const ActionHooks& hooks) {
  // Every check happens here, before the first setter, so a rejected record writes nothing to the
  // state.
  const Plan plan = readPlan(data);
  GlobalState& gs = GlobalState::instance();
  Values& v = vals();
  // Every write stores; the scope's end notifies once and the engine runs once.
  const GlobalState::QuietScope quiet(GlobalState::EngineRun::always);

  // The character is switched before its levels and talents are set, so those writes follow the
  // switch.
  switchCharacter(plan.state.currentCharacter, hooks);
  hooks.markRebuild();

  gs.setLevel(plan.state.level);
  gs.setNatkLv(plan.state.natkLv);
  gs.setEskillLv(plan.state.eskillLv);
  gs.setEburstLv(plan.state.eburstLv);
  gs.setCons(plan.state.cons);

  gs.setWeaponSelect(plan.state.weaponSelect);
  // Runs between the weapon choice and the weapon level and refinement writes, on the weapon just
  // selected.
  weaponstatcontrol();
  gs.setWeaponLv(plan.state.weaponLv);
  gs.setWeaponRef(plan.state.weaponRef);

  gs.setArtifactSetA(plan.state.artifactSetA);
  gs.setArtifactSetB(plan.state.artifactSetB);
  // Both sets are stored before either control runs, so each run sees both new sets in the state.
  artifactstatcontrol("A", plan.state.artifactSetA);
  artifactstatcontrol("B", plan.state.artifactSetB);

  const auto subStats = recordSubStats();
  for (const SlotPlan& slot : plan.slots) {
    gs.setArtifactStar(slot.type, slot.star);
    gs.setArtifactLevel(slot.type, slot.level);
    gs.setArtifactMainAttr(slot.type, slot.mainAttr);
    for (std::size_t i = 0; i < subStats.size(); ++i) {
      gs.setArtifactAttrOn(slot.type, subStats[i], slot.on[i]);
      gs.setArtifactAttrValue(slot.type, subStats[i], slot.value[i]);
    }
  }

  gs.setEnemyLevel(plan.state.enemyLevel);
  gs.setEnemyType(plan.state.enemyType);
  gs.setEnemyDefence(plan.state.enemyDefence);

  // Recorded values overwrite their Values members; members whose key the record lacks keep their
  // current values.
  const auto recorded = recordValues();
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    const RecordValue& rv = recorded[i];
    const auto& value = plan.values[i];
    if (value) {
      std::visit(
          [&](auto m) {
            using T = std::remove_cvref_t<decltype(v.*m)>;
            v.*m = std::get<T>(*value);
          },
          rv.member);
    }
    // The bennetbasicatk value is logged at info level, or "null" when the record lacks it.
    if (rv.key == TALMORA_VALUE_KEY(bennetbasicatk)) {
      logging::logger().info(value ? fieldText(*value) : "null");
    }
    // Plain values have no on-screen field; the others get their text through the hooks.
    if (rv.field == RecordField::plain) continue;
    if (value) {
      hooks.setFieldText(rv.field, rv.key, fieldText(*value));
    } else if (rv.key == TALMORA_VALUE_KEY(manualEM)) {
      hooks.setFieldText(rv.field, rv.key, formatInt(v.manualEM));
    }
  }

  // A second rebuild mark, after every write.
  hooks.markRebuild();
}

}  // namespace talmora
