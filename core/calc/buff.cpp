/*
 * Loads buff definitions from a JSON list into one process-wide pool and answers lookups over it.
 * Each entry is parsed with strict per-field type checks and built into a Buff field by field.
 * _registerBuff then drops, with an error log, any buff whose display parameters lack a required
 * key or whose id is already present. The pool keeps a vector in registration order beside an id
 * set used for duplicate checks, and the two are filled and cleared together. A parse error
 * throws, so entries registered before the faulty one stay while later ones are never read.
 */
#include "calc/buff.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_set>

#include "catalogue/logging.h"
#include "catalogue/asset_faults.h"
#include "catalogue/asset_reader.h"

namespace talmora {

namespace {

// The index of each word must equal its enumerator's value: name() indexes by the cast enum, and
// the FromName functions cast the found index back.
constexpr std::array<std::string_view, 6> kSourceNames{"weapon",         "artifact", "selfTalent", "selfConstellation",
                                                       "otherCharacter", "custom"};
constexpr std::array<std::string_view, 2> kDisplayNames{"none", "staticFilterChip"};

// Static storage lets requiredParams hand out spans that stay valid after the call returns.
const std::vector<std::string> kNoParams{};
const std::vector<std::string> kChipParams{"message"};

// buffs and ids must hold the same ids; only _registerBuff adds to them and only clearForTests
// empties them.
struct Pool {
  std::vector<Buff> buffs;
  std::unordered_set<std::string> ids;
};

// A function-local static, built on first use by whichever caller reaches it first.
Pool& pool() {
  static Pool p;
  return p;
}

// A JSON value in a log line: strings bare, everything else as JSON text.
std::string valueText(const nlohmann::ordered_json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The value of `key` in one buff entry, which must be present and of the given kind.
const nlohmann::ordered_json& field(const nlohmann::ordered_json& entry, const char* key,
                                    nlohmann::ordered_json::value_t kind, const char* kindName) {
  auto it = entry.find(key);
  if (it == entry.end()) {
    throw std::runtime_error(std::string("buff entry without \"") + key + "\"");
  }
  bool ok = it->type() == kind;
  // The parser stores a non-negative literal such as 3 as number_unsigned, so a plain type
  // comparison would reject it; for integers the check accepts signed and unsigned numbers alike.
  if (kind == nlohmann::ordered_json::value_t::number_integer) {
    ok = it->is_number_integer();
  }
  if (!ok) {
    throw std::runtime_error(std::string("buff entry \"") + key + "\" is not " + kindName);
  }
  return *it;
}

}  // namespace

std::string_view name(BuffSource v) { return kSourceNames[static_cast<std::size_t>(v)]; }
std::string_view name(BuffDisplay v) { return kDisplayNames[static_cast<std::size_t>(v)]; }
std::string toString(BuffSource v) { return "BuffSource." + std::string(name(v)); }
std::string toString(BuffDisplay v) { return "BuffDisplay." + std::string(name(v)); }

std::span<const std::string> requiredParams(BuffDisplay v) {
  return v == BuffDisplay::staticFilterChip ? kChipParams : kNoParams;
}

// Linear scan; an unknown or empty word maps to custom without an error or a log.
BuffSource buffSourceFromName(std::string_view word) {
  for (std::size_t i = 0; i < kSourceNames.size(); ++i) {
    if (kSourceNames[i] == word) return static_cast<BuffSource>(i);
  }
  return BuffSource::custom;
}

BuffDisplay buffDisplayFromName(std::string_view word) {
  for (std::size_t i = 0; i < kDisplayNames.size(); ++i) {
    if (kDisplayNames[i] == word) return static_cast<BuffDisplay>(i);
  }
  return BuffDisplay::none;
}

Buff::Buff(std::string id_) : id(std::move(id_)) {}

// Example: id "b1", belongTo "c1", selfConstellation, staticFilterChip, params {"message": "hi"},
// order 2 gives "b1, c1, selfConstellation, staticFilterChip, [message], {message: hi}, 2".
std::string Buff::toString() const {
  std::string out = id + ", " + belongTo + ", " + std::string(name(source)) + ", " + std::string(name(display)) + ", [";
  bool first = true;
  for (const auto& p : requiredParams(display)) {
    if (!first) out += ", ";
    out += p;
    first = false;
  }
  out += "], {";
  first = true;
  if (displayParams.is_object()) {
    for (const auto& [k, v] : displayParams.items()) {
      if (!first) out += ", ";
      out += k + ": " + valueText(v);
      first = false;
    }
  }
  out += "}, " + std::to_string(order);
  return out;
}

void BuffPool::init() {
  const std::string path = "assets/bufflist.json";
  try {
    // The fault is reported and then rethrown, so the caller still sees the failure.
    initFromText(loadLibJsonString(path));
  } catch (const std::exception& e) {
    reportAssetFault(path, e);
    throw;
  }
}

void BuffPool::initFromText(const std::string& text) {
  using json = nlohmann::ordered_json;
  // json::parse throws on invalid text, and that exception propagates unchanged.
  const json root = json::parse(text);
  if (!root.is_object()) throw std::runtime_error("buff list is not a JSON object");
  auto data = root.find("data");
  if (data == root.end() || !data->is_array()) {
    throw std::runtime_error("buff list without a \"data\" array");
  }
  logging::logger().debug("loaded buffs: " + std::to_string(data->size()));
  for (const auto& entry : *data) {
    if (!entry.is_object()) throw std::runtime_error("buff entry is not an object");
    using vt = json::value_t;
    // Fields are read in this order, so a missing or mistyped field throws before anything of this
    // entry is registered.
    Buff buff(field(entry, "id", vt::string, "a string").get<std::string>());
    buff.belongTo = field(entry, "belongTo", vt::string, "a string").get<std::string>();
    buff.source = buffSourceFromName(field(entry, "source", vt::string, "a string").get<std::string>());
    buff.display = buffDisplayFromName(field(entry, "display", vt::string, "a string").get<std::string>());
    buff.displayParams = field(entry, "displayParams", vt::object, "an object");
    buff.order = field(entry, "order", vt::number_integer, "an integer").get<std::int64_t>();
    // An invalid or duplicate buff is not an exception: it is logged and skipped, and the loop
    // goes on.
    _registerBuff(std::move(buff));
  }
}

bool BuffPool::isValid(const Buff& buff) {
  for (const auto& key : requiredParams(buff.display)) {
    if (!buff.displayParams.is_object() || !buff.displayParams.contains(key)) return false;
  }
  return true;
}

void BuffPool::_registerBuff(Buff buff) {
  // Validity is checked before duplicates, so an invalid buff never reserves its id.
  if (!isValid(buff)) {
    logging::logger().error("invalid buff: " + buff.toString());
    return;
  }
  Pool& p = pool();
  if (p.ids.contains(buff.id)) {
    logging::logger().error("already registered buff: " + buff.toString());
    return;
  }
  logging::logger().debug("registered buff: " + buff.toString());
  p.ids.insert(buff.id);
  p.buffs.push_back(std::move(buff));
}

// Returns copies and leaves the pool in registration order. stable_sort keeps pool order on ties;
// for example, orders 2, 1, 2 come out as the second buff, then the first and the third as read.
std::vector<Buff> BuffPool::getSelfConstellationBuff(const std::string& characterId) {
  std::vector<Buff> out;
  for (const auto& b : pool().buffs) {
    if (b.source == BuffSource::selfConstellation && b.belongTo == characterId) {
      out.push_back(b);
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const Buff& a, const Buff& b) { return a.order < b.order; });
  return out;
}

// The reference points at the pool's own vector, so a later registration or clearForTests changes
// what it shows.
const std::vector<Buff>& BuffPool::buffs() { return pool().buffs; }

bool BuffPool::contains(const std::string& id) { return pool().ids.contains(id); }

void BuffPool::clearForTests() {
  pool().buffs.clear();
  pool().ids.clear();
}

}  // namespace talmora
