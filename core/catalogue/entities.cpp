/*
 * Converts the catalogue records between JSON and C++ structs. Each record's fields are listed
 * once in a visit template. TALMORA_RECORD_JSON runs that list with Reader to build fromJson and
 * with Writer to build toJson, so both directions use the same keys in the same order. Reading is
 * lenient for scalars, where an absent or unconvertible value leaves the field's default. It is
 * strict for lists and for doubles that must be finite, which throw JsonTypeError. Map-shaped
 * records go through readMap instead, and convertFuncMap registers each record's fromJson under
 * its name, returning the result as std::any.
 */
#include "catalogue/entities.h"

#include <cmath>
#include <type_traits>

namespace talmora {
namespace {

// Detects std::vector<E> at compile time and exposes E, so readValue and toJsonValue can handle
// lists element by element.
template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};

// A missing key yields a reference to one shared static null value rather than an error, so
// callers treat absent and explicit null alike.
const Json& valueAt(const Json& json, const char* key) {
  static const Json kNull;
  const auto it = json.find(key);
  return it == json.end() ? kNull : *it;
}

// Throws before any field is read, naming the record in the message; every record reader and map
// reader calls this first.
void requireObject(const Json& json, const char* record) {
  if (!json.is_object()) {
    throw JsonTypeError("type '" + jsonTextForm(json) + "' is not a subtype of type 'Map<String, dynamic>' (" + record +
                        ")");
  }
}

// Catalogue numbers are finite: "NaN", "Infinity" or an overflowing figure is refused.
void requireFinite(double value, const Json& raw, const char* key) {
  if (!std::isfinite(value)) {
    throw JsonTypeError("'" + std::string(key) + "': '" + jsonTextForm(raw) + "' is not a finite number");
  }
}

// A list field: null keeps the field; anything else must be an array whose
// every element converts.
template <class E>
std::optional<std::vector<E>> readList(const Json& value, const char* key) {
  // Null returns nothing, so Reader leaves the field as it was, an empty vector by default; this
  // also covers a missing key through valueAt.
  if (value.is_null()) return std::nullopt;
  if (!value.is_array()) {
    throw JsonTypeError("'" + std::string(key) + "': type '" + jsonTextForm(value) +
                        "' is not a subtype of type 'List<dynamic>'");
  }
  std::vector<E> out;
  out.reserve(value.size());
  for (const Json& element : value) {
    // One bad element aborts the whole list with a throw; no partial list is ever stored in the
    // field.
    auto converted = jsonConvert().convert<E>(element);
    if (!converted) {
      throw JsonTypeError("'" + std::string(key) + "': element '" + jsonTextForm(element) + "' is not a " +
                          JsonTypeName<E>::get());
    }
    // Only lists of doubles get the finite check; integer and string elements rely on the
    // conversion alone.
    if constexpr (std::is_same_v<E, double>) requireFinite(*converted, element, key);
    out.push_back(std::move(*converted));
  }
  return out;
}

template <class T>
std::optional<T> readValue(const Json& json, const char* key) {
  const Json& value = valueAt(json, key);
  // if constexpr picks the branch at compile time, so convert<T> is only needed for non-vector T.
  if constexpr (IsVector<T>::value) {
    return readList<typename IsVector<T>::Element>(value, key);
  } else {
    // A scalar that fails to convert returns nothing instead of throwing, so the field keeps its
    // default, unlike a wrong-typed list, which throws.
    auto converted = jsonConvert().convert<T>(value);
    if constexpr (std::is_same_v<T, double>) {
      // The finite check runs only after a successful conversion; a non-numeric value just yields
      // nothing.
      if (converted) requireFinite(*converted, value, key);
    }
    return converted;
  }
}

// Field sink for the visitors when reading: it assigns only when readValue produced a value, so
// defaults set in the header survive absent keys.
struct Reader {
  const Json& json;
  template <class T>
  void operator()(const char* key, T& field) const {
    if (auto v = readValue<T>(json, key)) field = std::move(*v);
  }
  // A Required<T> field is filled from a T read under the same key; the wrapper itself is never
  // converted.
  template <class T>
  void operator()(const char* key, Required<T>& field) const {
    if (auto v = readValue<T>(json, key)) field = std::move(*v);
  }
};

// Strings, 64-bit integers and doubles become JSON leaves, and vectors recurse per element.
// Anything else must be a record with its own toJson.
template <class T>
Json toJsonValue(const T& v) {
  if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
    return Json(v);
  } else if constexpr (IsVector<T>::value) {
    Json arr = Json::array();
    for (const auto& e : v) arr.push_back(toJsonValue(e));
    return arr;
  } else {
    return v.toJson();
  }
}

// Field sink when writing: every visited key is written, default values included, so toJson always
// emits the record's full key set.
struct Writer {
  Json& json;
  template <class T>
  void operator()(const char* key, const T& field) const {
    json[key] = toJsonValue(field);
  }
  template <class T>
  void operator()(const char* key, const Required<T>& field) const {
    // Required fields are unwrapped through get() before conversion.
    json[key] = toJsonValue(field.get());
  }
};

// Visitors take R as a template so one list serves both the mutable record in fromJson and the
// const *this in toJson. They rely only on member names, not on a shared base.
template <class R, class F>
void visitNames(R& r, F&& f) {
  f("ENname", r.eNname);
  f("CNname", r.cNname);
  f("JAname", r.jAname);
}

template <class R, class F>
void visitDescriptions(R& r, F&& f) {
  f("DescriptionEN", r.descriptionEN);
  f("DescriptionCN", r.descriptionCN);
  f("DescriptionJP", r.descriptionJP);
}

template <class R, class F>
void visitBase(R& r, F&& f) {
  f("id", r.id);
  visitNames(r, f);
  f("imageurl", r.imageurl);
}

// Level stats both characters and weapons carry, in the catalogue's order.
template <class R, class F>
void visitUtilityStats(R& r, F&& f) {
  f("charge_efficiency", r.chargeEfficiency);
  f("element_mastery", r.elementMastery);
  f("heal_add", r.healAdd);
  f("critical_hurt", r.criticalHurt);
  f("defense_percent", r.defensePercent);
}

template <class R, class F>
void visitBonusStats(R& r, F&& f) {
  f("attack_percent", r.attackPercent);
  f("physical_add_hurt", r.physicalAddHurt);
  f("rock_add_hurt", r.rockAddHurt);
  f("fire_add_hurt", r.fireAddHurt);
  f("wind_add_hurt", r.windAddHurt);
  f("grass_add_hurt", r.grassAddHurt);
  f("water_add_hurt", r.waterAddHurt);
  f("ice_add_hurt", r.iceAddHurt);
  f("elec_add_hurt", r.elecAddHurt);
  f("hp_percent", r.hpPercent);
}

// Here critical comes after the utility stats, while visitWeaponLeveldata places it before them,
// so the two key orders differ.
template <class R, class F>
void visitCharacterLeveldata(R& r, F&& f) {
  f("level", r.level);
  f("base_hp", r.baseHp);
  f("base_attack", r.baseAttack);
  f("base_defense", r.baseDefense);
  visitUtilityStats(r, f);
  f("critical", r.critical);
  visitBonusStats(r, f);
}

template <class R, class F>
void visitWeaponLeveldata(R& r, F&& f) {
  f("level", r.level);
  f("base_attack", r.baseAttack);
  f("critical", r.critical);
  visitUtilityStats(r, f);
  visitBonusStats(r, f);
}

template <class R, class F>
void visitLevelmultiplier(R& r, F&& f) {
  f("level", r.level);
  visitDescriptions(r, f);
  f("params", r.params);
}

template <class R, class F>
void visitTalentdata(R& r, F&& f) {
  // visitBase works here because CharacterTalentdata declares id, the three names and imageurl
  // itself, even though it does not derive from BaseEntity.
  visitBase(r, f);
  visitDescriptions(r, f);
  f("cooldown", r.cooldown);
  f("cost", r.cost);
  f("type", r.type);
  f("ttype", r.ttype);
  f("maxlevel", r.maxlevel);
  f("levelmultiplier", r.levelmultiplier);
}

template <class R, class F>
void visitConstellation(R& r, F&& f) {
  f("level", r.level);
  visitNames(r, f);
  f("imageurl", r.imageurl);
  visitDescriptions(r, f);
}

template <class R, class F>
void visitCharacterEntity(R& r, F&& f) {
  visitBase(r, f);
  f("imagelargeurl", r.imagelargeurl);
  f("element", r.element);
  f("weapon", r.weapon);
  f("rarity", r.rarity);
  f("birthday", r.birthday);
  f("release", r.release);
  // These three are lists of nested records: a null value keeps them empty, and a non-array value
  // or an unconvertible element throws.
  f("leveldata", r.leveldata);
  f("talentdata", r.talentdata);
  f("constellation", r.constellation);
}

template <class R, class F>
void visitWeaponEntity(R& r, F&& f) {
  visitBase(r, f);
  f("type", r.type);
  f("rarity", r.rarity);
  f("leveldata", r.leveldata);
  f("refinement", r.refinement);
}

template <class R, class F>
void visitRefinementDesc(R& r, F&& f) {
  f("id", r.id);
  f("name", r.name);
  f("upgrade", r.upgrade);
}

template <class R, class F>
void visitArtifactEntity(R& r, F&& f) {
  visitBase(r, f);
  f("level", r.level);
  f("skill", r.skill);
  f("suit", r.suit);
}

template <class R, class F>
void visitSetSkill(R& r, F&& f) {
  visitDescriptions(r, f);
}

template <class R, class F>
void visitSuitProp(R& r, F&& f) {
  visitNames(r, f);
  visitDescriptions(r, f);
  f("imageurl", r.imageurl);
  f("maxLevel", r.maxLevel);
}

// fromJson/toJson of a record with fields, given its field visitor.
#define TALMORA_RECORD_JSON(Record, visit)    \
  Record Record::fromJson(const Json& json) { \
    requireObject(json, #Record);             \
    Record r;                                 \
    visit(r, Reader{json});                   \
    return r;                                 \
  }                                           \
  Json Record::toJson() const {               \
    Json json = Json::object();               \
    visit(*this, Writer{json});               \
    return json;                              \
  }

// A map record: every pair of the object whose value converts.
template <class V, class Store>
void readMap(const Json& json, const char* record, Store&& store) {
  // Non-object input throws. After that, each pair whose value fails to convert is dropped and the
  // rest are stored.
  requireObject(json, record);
  for (const auto& [key, value] : json.items()) {
    if (auto v = jsonConvert().convert<V>(value)) store(key, std::move(*v));
  }
}

// A map record keyed by its JSON keys: read into / written from `map`.
template <class V>
void readKeyedMap(const Json& json, const char* record, OrderedMap<std::string, V>& map) {
  // Keys are stored exactly as the JSON spells them, through OrderedMap::set.
  readMap<V>(json, record, [&map](const std::string& k, V v) { map.set(k, std::move(v)); });
}

template <class V>
Json keyedMapJson(const OrderedMap<std::string, V>& map) {
  Json json = Json::object();
  // Each stored pair becomes one key; values go through toJsonValue, so nested records use their
  // own toJson.
  for (const auto& [k, v] : map) json[k] = toJsonValue(v);
  return json;
}

}  // namespace

// Case-sensitive: "EN" or "en-US" both fall through to the empty string.
std::string BaseEntity::getName(std::string_view languageCode) const {
  if (languageCode == "en") return eNname;
  if (languageCode == "zh") return cNname;
  if (languageCode == "ja") return jAname;
  return "";
}

// Each line expands to a fromJson and a toJson built from the record's own visitor; the #undef
// below keeps the macro local to this file.
TALMORA_RECORD_JSON(CharacterLeveldata, visitCharacterLeveldata)
TALMORA_RECORD_JSON(CharacterTalentdataLevelmultiplier, visitLevelmultiplier)
TALMORA_RECORD_JSON(CharacterTalentdata, visitTalentdata)
TALMORA_RECORD_JSON(CharacterConstellation, visitConstellation)
TALMORA_RECORD_JSON(CharacterEntity, visitCharacterEntity)
TALMORA_RECORD_JSON(WeaponLeveldata, visitWeaponLeveldata)
TALMORA_RECORD_JSON(WeaponRefinementDesc, visitRefinementDesc)
TALMORA_RECORD_JSON(WeaponEntity, visitWeaponEntity)
TALMORA_RECORD_JSON(ArtifactSetSkill, visitSetSkill)
TALMORA_RECORD_JSON(ArtifactSuitProp, visitSuitProp)
TALMORA_RECORD_JSON(ArtifactEntity, visitArtifactEntity)

#undef TALMORA_RECORD_JSON

WeaponRefinementUpgrade WeaponRefinementUpgrade::fromJson(const Json& json) {
  WeaponRefinementUpgrade r;
  // kTypeName serves only as the record name in the error thrown when the input is not an object.
  readKeyedMap(json, kTypeName, r.refinement);
  return r;
}

Json WeaponRefinementUpgrade::toJson() const { return keyedMapJson(refinement); }

// Serialises through toJson, so the text follows the same key and value rules.
std::string WeaponRefinementUpgrade::toString() const { return toJson().dump(); }

WeaponRefinement WeaponRefinement::fromJson(const Json& json) {
  WeaponRefinement r;
  readKeyedMap(json, kTypeName, r.desc);
  return r;
}

Json WeaponRefinement::toJson() const { return keyedMapJson(desc); }

ArtifactSkill ArtifactSkill::fromJson(const Json& json) {
  ArtifactSkill r;
  readKeyedMap(json, kTypeName, r.setSkill);
  return r;
}

Json ArtifactSkill::toJson() const { return keyedMapJson(setSkill); }

ArtifactSuit ArtifactSuit::fromJson(const Json& json) {
  ArtifactSuit r;
  // Slot keys go through artifactTypeFromOuterType, which lowercases them and strips "equip_"
  // before matching, so "Equip_Foo" is matched as "foo". Keys naming no slot are dropped, as are
  // values that fail to convert.
  readMap<ArtifactSuitProp>(json, kTypeName, [&r](const std::string& k, ArtifactSuitProp v) {
    if (const auto slot = artifactTypeFromOuterType(k)) r.suitProp.set(*slot, std::move(v));
  });
  return r;
}

Json ArtifactSuit::toJson() const {
  Json json = Json::object();
  // Keys are written back as the slot's stored outer-type word, so a key read with a prefix or
  // capitals returns in bare lowercase form.
  for (const auto& [slot, v] : suitProp) json[std::string(toOuterType(slot))] = v.toJson();
  return json;
}

// Name-to-factory table built once. Each factory runs the record's fromJson and boxes the result
// in std::any, letting any exception from fromJson pass through.
const std::vector<std::pair<std::string, JsonConvert::FromJsonFunc>>& JsonConvert::convertFuncMap() {
  static const std::vector<std::pair<std::string, FromJsonFunc>> kMap{
      {"ArtifactEntity", [](const Json& j) { return std::any(ArtifactEntity::fromJson(j)); }},
      {"ArtifactSkill", [](const Json& j) { return std::any(ArtifactSkill::fromJson(j)); }},
      {"ArtifactSetSkill", [](const Json& j) { return std::any(ArtifactSetSkill::fromJson(j)); }},
      {"ArtifactSuit", [](const Json& j) { return std::any(ArtifactSuit::fromJson(j)); }},
      {"ArtifactSuitProp", [](const Json& j) { return std::any(ArtifactSuitProp::fromJson(j)); }},
      {"CharacterEntity", [](const Json& j) { return std::any(CharacterEntity::fromJson(j)); }},
      {"CharacterLeveldata", [](const Json& j) { return std::any(CharacterLeveldata::fromJson(j)); }},
      {"CharacterTalentdata", [](const Json& j) { return std::any(CharacterTalentdata::fromJson(j)); }},
      {"CharacterTalentdataLevelmultiplier",
       [](const Json& j) { return std::any(CharacterTalentdataLevelmultiplier::fromJson(j)); }},
      {"CharacterConstellation", [](const Json& j) { return std::any(CharacterConstellation::fromJson(j)); }},
      {"WeaponEntity", [](const Json& j) { return std::any(WeaponEntity::fromJson(j)); }},
      {"WeaponLeveldata", [](const Json& j) { return std::any(WeaponLeveldata::fromJson(j)); }},
      {"WeaponRefinement", [](const Json& j) { return std::any(WeaponRefinement::fromJson(j)); }},
      {"WeaponRefinementDesc", [](const Json& j) { return std::any(WeaponRefinementDesc::fromJson(j)); }},
      {"WeaponRefinementUpgrade", [](const Json& j) { return std::any(WeaponRefinementUpgrade::fromJson(j)); }},
  };
  return kMap;
}

// Free conversion functions.
#define TALMORA_FREE_JSON(Record, stem)                                      \
  Record stem##FromJson(const Json& json) { return Record::fromJson(json); } \
  Json stem##ToJson(const Record& e) { return e.toJson(); }

// Each line defines a FromJson/ToJson free pair for the record that only forwards to its member
// functions.
TALMORA_FREE_JSON(CharacterEntity, characterEntity)
TALMORA_FREE_JSON(CharacterLeveldata, characterLeveldata)
TALMORA_FREE_JSON(CharacterTalentdata, characterTalentdata)
TALMORA_FREE_JSON(CharacterTalentdataLevelmultiplier, characterTalentdataLevelmultiplier)
TALMORA_FREE_JSON(CharacterConstellation, characterConstellation)
TALMORA_FREE_JSON(WeaponEntity, weaponEntity)
TALMORA_FREE_JSON(WeaponLeveldata, weaponLeveldata)
TALMORA_FREE_JSON(WeaponRefinement, weaponRefinement)
TALMORA_FREE_JSON(WeaponRefinementDesc, weaponRefinementDesc)
TALMORA_FREE_JSON(WeaponRefinementUpgrade, weaponRefinementUpgrade)
TALMORA_FREE_JSON(ArtifactEntity, artifactEntity)
TALMORA_FREE_JSON(ArtifactSkill, artifactSkill)
TALMORA_FREE_JSON(ArtifactSetSkill, artifactSetSkill)
TALMORA_FREE_JSON(ArtifactSuit, artifactSuit)
TALMORA_FREE_JSON(ArtifactSuitProp, artifactSuitProp)

#undef TALMORA_FREE_JSON

}  // namespace talmora
