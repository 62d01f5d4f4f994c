#include "targets.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/entities.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "lines/skill_damage.h"
#include "record/build_apply.h"
#include "record/build_record.h"
#include "record/showcase.h"
#include "support.h"
#include "text/number_text.h"

namespace talmora::fuzz {

using json = nlohmann::ordered_json;

namespace {

// The start of every input: the default build. A record writes its values one by one
// and each write notifies; the record's own properties do not depend on the derived
// values, so the engine runs only where a target asks for it.
void startState(bool withEngine) {
  GlobalState& gs = GlobalState::instance();
  gs.reset();
  resetValues();
  gs.setEngine(withEngine ? std::function<void()>(buildcalc) : std::function<void()>([] {}));
  gs.setCharacterLoaded(true);
  gs.setWeaponLoaded(true);
  gs.setArtifactLoaded(true);
  if (withEngine) gs.runEngine();
}

// ---- Structured mutation of an exported record --------------------------------

// JSON text of a mutated record; text members may hold any bytes.
std::string recordText(const json& record) { return record.dump(-1, ' ', false, json::error_handler_t::replace); }

json extremeNumber(Bytes& in) {
  static const std::array<json, 14> kNumbers = {
      json(0),
      json(-1),
      json(1e308),
      json(-1e308),
      json(std::numeric_limits<std::int64_t>::max()),
      json(std::numeric_limits<std::int64_t>::min()),
      json(std::numeric_limits<std::uint64_t>::max()),
      json(4.9e-324),
      json(0.5),
      json(-0.0),
      json(15),
      json(16),
      json(90.0),
      json(100000),
  };
  switch (in.below(4)) {
    case 0: return kNumbers[in.below(kNumbers.size())];
    case 1: return json(in.raw<std::int32_t>());
    case 2: {
      const double d = in.raw<double>();
      return std::isfinite(d) ? json(d) : json(nullptr);
    }
    default: return json(static_cast<std::int64_t>(in.raw<std::int8_t>()));
  }
}

json garbage(Bytes& in, int depth) {
  switch (in.below(depth > 6 ? 5 : 7)) {
    case 0: return json(nullptr);
    case 1: return json(in.byte() % 2 == 0);
    case 2: return extremeNumber(in);
    case 3: return json(in.text(12));
    case 4: return json::array();
    case 5: {
      json a = json::array();
      for (std::size_t i = in.below(4); i > 0; --i) a.push_back(garbage(in, depth + 1));
      return a;
    }
    default: {
      json o = json::object();
      for (std::size_t i = in.below(4); i > 0; --i) o[in.text(6)] = garbage(in, depth + 1);
      return o;
    }
  }
}

// Changes a value's type, drops or adds keys, writes extreme numbers or nested garbage.
void mutateRecord(json& record, Bytes& in) {
  for (std::size_t steps = 1 + in.below(6); steps > 0 && !in.empty(); --steps) {
    if (record.empty()) return;
    auto it = record.begin();
    std::advance(it, static_cast<std::ptrdiff_t>(in.below(record.size())));
    json& value = it.value();
    switch (in.below(9)) {
      case 0: record.erase(it); break;
      case 1: record[in.text(10)] = garbage(in, 0); break;
      case 2: value = extremeNumber(in); break;
      case 3: value = garbage(in, 0); break;
      case 4: value = json(recordText(value)); break;  // the same value as text
      case 5:
        if (value.is_number_integer())
          value = static_cast<double>(value.get<std::int64_t>());
        else if (value.is_number_float())
          value = static_cast<std::int64_t>(in.raw<std::int16_t>());
        else if (value.is_boolean())
          value = value.get<bool>() ? 1 : 0;
        else
          value = extremeNumber(in);
        break;
      case 6: value = json(!value.is_boolean() || !value.get<bool>()); break;
      case 7: value = json(in.text(16)); break;
      default:
        // A small in-range step, as a control would make.
        if (value.is_number_integer())
          value = value.get<std::int64_t>() + in.raw<std::int8_t>() % 5;
        else if (value.is_number_float())
          value = value.get<double>() + in.raw<std::int8_t>() / 4.0;
        break;
    }
  }
}

// Whatever applied is a build the controls could have made: every numeric field and
// record value inside the range declared for it (independently of the reader's own
// checks, so a dropped check shows here).
void checkStateInRange(const std::string& text) {
  const auto require = [&](double value, double low, double high, std::string_view key) {
    if (!(value >= low && value <= high))
      fail("an applied record left a value out of its range",
           std::string(key) + " = " + std::to_string(value) + "\nrecord: " + text);
  };
  const auto requireField = [&](const auto& value, double low, double high, std::string_view key) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Int>) {
      if (high > low) require(static_cast<double>(value), low, high, key);
    }
  };
  const StateFields& fields = GlobalState::instance().fields();
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  requireField(fields.name, low, high, #name);
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD
  const Values& v = vals();
  for (const RecordValue& rv : recordValues()) {
    std::visit(
        [&](auto member) {
          if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(v.*member)>, bool>)
            require(static_cast<double>(v.*member), rv.low, rv.high, rv.key);
        },
        rv.member);
  }
}

// Applies `text` and checks all-or-nothing: either it applies and a second round
// trip of its export is the identity, or it throws BuildRecordError and the export
// is unchanged. Returns whether it applied.
bool applyChecked(const std::string& text) {
  const std::string before = exportText();
  BuildApplication app;
  try {
    app.setBuild(text);
  } catch (const BuildRecordError&) {
    const std::string after = exportText();
    if (after != before)
      fail("a refused record changed the state", "record: " + text + "\nbefore: " + before + "\nafter:  " + after);
    return false;
  }
  checkStateInRange(text);
  const std::string applied = exportText();
  try {
    app.setBuild(applied);
  } catch (const BuildRecordError& e) {
    fail("the program's own export was refused", std::string(e.what()) + "\nexport: " + applied + "\nfrom: " + text);
  }
  if (exportText() != applied)
    fail("export(apply(export)) differs", "first:  " + applied + "\nsecond: " + exportText());
  return true;
}

void requireFinite(double value, const std::string& where) {
  if (!std::isfinite(value)) fail("a non-finite number", where + " = " + formatDouble(value));
}

void checkValuesFinite() {
  for (const ValueInfo& info : allValues()) {
    if (info.type != ValueType::Double) continue;
    if (const double* d = doubleValue(info.name)) requireFinite(*d, std::string(info.name));
  }
}

void checkRows(const auto& rows, const std::string& where);

void checkRow(const lines::RowModel& row, const std::string& where) {
  std::visit(
      [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, lines::DamageRow>) {
          for (double x : r.values) requireFinite(x, where + " damage value");
          for (double x : r.widths) requireFinite(x, where + " damage width");
        } else if constexpr (std::is_same_v<R, lines::BarRow>) {
          requireFinite(r.value, where + " bar value");
          requireFinite(r.width, where + " bar width");
        } else if constexpr (std::is_same_v<R, lines::ReactionRow>) {
          for (const auto& v : r.values) {
            requireFinite(v.value, where + " reaction value");
            requireFinite(v.width, where + " reaction width");
          }
        }
      },
      row);
}

void checkRows(const auto& rows, const std::string& where) {
  for (const lines::RowModel& row : rows) checkRow(row, where);
}

void checkPanelModels() {
  const lines::SkillDamageModel model = lines::buildSkillDamageModel();
  for (const lines::PanelModel& panel : model.panels) {
    const std::string where(panel.title);
    for (const lines::ItemModel& item : panel.items) {
      std::visit(
          [&](const auto& it) {
            using I = std::decay_t<decltype(it)>;
            if constexpr (std::is_same_v<I, lines::TileModel>) {
              checkRows(it.head, where);
              checkRows(it.children, where);
            } else if constexpr (std::is_same_v<I, lines::ColumnModel>) {
              checkRows(it.rows, where);
            } else {
              checkRow(lines::RowModel(it), where);
            }
          },
          item);
    }
  }
}

// Record types of the catalogue with a write-back.
template <class R>
void roundTrip(const json& value) {
  R first;
  try {
    first = R::fromJson(value);
  } catch (const std::exception&) {
    return;  // refused on reading: fine
  }
  json written;
  try {
    written = first.toJson();
  } catch (const NotInitializedError&) {
    return;  // a required field was absent: documented
  }
  const R second = R::fromJson(written);
  if (second.toJson() != written)
    fail("catalogue record does not read back", value.dump() + "\nwrote: " + written.dump());
}

// The character an import card targets: a supported catalogue character, else the
// custom character (as the UID dialog's cards do).
std::string importTarget(const std::string& avatarId) {
  if (avatarId == "diy") return avatarId;
  const CharacterPtr c = CharacterManager::findCharacter(avatarId);
  return c && c->supported ? avatarId : "diy";
}

}  // namespace

void initialize() {
  static const bool done = [] {
    logging::logger().setSink([](const std::string&) {});
    JsonConvert::setDebugPrinter([](const std::string&) {});
    GlobalState& gs = GlobalState::instance();
    gs.reset();
    resetValues();
    gs.setEngine(buildcalc);
    initData();
    return true;
  }();
  (void)done;
}

void buildApplication(const std::uint8_t* data, std::size_t size) {
  initialize();
  startState(false);
  Bytes in(data, size);
  if (in.byte() < 96) {
    applyChecked(in.rest());
    return;
  }
  // Two rounds, so a record also lands on a state that is not the default.
  for (int round = 0; round < 2 && !in.empty(); ++round) {
    json record = exportdata();
    mutateRecord(record, in);
    applyChecked(recordText(record));
  }
}

void showcase(const std::uint8_t* data, std::size_t size) {
  initialize();
  startState(true);
  const json answer = json::parse(data, data + size, nullptr, false);
  if (answer.is_discarded()) return;
  const std::vector<std::string> ids = showcaseAvatarIds(answer);
  for (std::size_t i = 0; i < ids.size() && i < 4; ++i) {
    const std::string before = exportText();
    applyShowcaseImport(mapShowcaseRecord(showcaseAvatar(answer, i), importTarget(ids[i])));
    const std::string after = exportText();
    if (after == before) continue;
    // Whatever was written is a build the program can apply again.
    try {
      checkBuildRecord(json::parse(after));
    } catch (const BuildRecordError& e) {
      fail("an import left a state its own record refuses", std::string(e.what()) + "\n" + after);
    }
    checkStateInRange(after);
    checkValuesFinite();
  }
}

void catalogueRecords(const std::uint8_t* data, std::size_t size) {
  initialize();
  if (size == 0) return;
  const json value = json::parse(data + 1, data + size, nullptr, false);
  if (value.is_discarded()) return;
  switch (data[0] % 6) {
    case 0: roundTrip<CharacterEntity>(value); break;
    case 1: roundTrip<WeaponEntity>(value); break;
    case 2: roundTrip<ArtifactEntity>(value); break;
    case 3: roundTrip<CharacterTalentdata>(value); break;
    case 4: roundTrip<CharacterLeveldata>(value); break;
    default: roundTrip<WeaponRefinement>(value); break;
  }
}

void engine(const std::uint8_t* data, std::size_t size) {
  initialize();
  startState(false);
  Bytes in(data, size);
  // A build the build application accepts...
  json record = exportdata();
  mutateRecord(record, in);
  applyChecked(recordText(record));
  GlobalState::instance().setEngine(buildcalc);
  // ...then switches and stacks as the option controls write them.
  static const std::vector<const ValueInfo*> kSwitches = [] {
    std::vector<const ValueInfo*> out;
    for (const ValueInfo& info : allValues()) {
      if (info.type == ValueType::Bool) out.push_back(&info);
    }
    return out;
  }();
  for (std::size_t n = in.below(24); n > 0 && !in.empty(); --n) {
    const ValueInfo* info = kSwitches[in.below(kSwitches.size())];
    if (bool* b = boolValue(info->name)) *b = !*b;
  }
  GlobalState::instance().updateBuff();
  checkValuesFinite();
  checkPanelModels();
}

void numberTexts(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const double value = in.raw<double>();
  const int decimals = static_cast<int>(in.byte() % 21);
  const std::string shortest = formatDouble(value);
  if (std::isfinite(value)) {
    if (std::strtod(shortest.c_str(), nullptr) != value) fail("formatDouble does not read back", shortest);
  }
  const std::string fixed = formatFixed(value, decimals);
  if (std::isfinite(value) && std::fabs(value) < 1e21) {
    const bool allZero = fixed.find_first_of("123456789") == std::string::npos;
    if (allZero && fixed[0] == '-') fail("a zero printed with a sign", fixed);
    const double back = std::strtod(fixed.c_str(), nullptr);
    const double step = std::pow(10.0, -decimals);
    if (std::fabs(back - value) > step / 2 + std::fabs(value) * 1e-15)
      fail("formatFixed is not the nearest", shortest + " -> " + fixed);
  }
  (void)formatInt(in.raw<std::int64_t>());
}

std::span<const Target> targets() {
  static const std::array<Target, 5> kTargets = {{
      {"build_application", buildApplication},
      {"showcase", showcase},
      {"catalogue", catalogueRecords},
      {"engine", engine},
      {"number_texts", numberTexts},
  }};
  return kTargets;
}

}  // namespace talmora::fuzz
