/*
 * Writes the current state as the build record and defines the key names the reader uses as well.
 * The value table comes from values_list.inc; record order is state fields, then top-level values,
 * then each artifact slot's star, level, main stat and ten sub-stat pairs. exportdata appends
 * every member directly, so no key may be written twice.
 */
#include "record/build_record.h"

#include <array>
#include <string_view>
#include <utility>

#include "calc/global_state.h"

namespace talmora {

namespace {

// Defined empty so only the TALMORA_RECORD lines produce table entries.
#define TALMORA_VALUE(group, type, name, start)
#define TALMORA_RECORD(group, type, name, start, field, low, high) \
  RecordValue{#name, &Values::name, RecordField::field, low, high},
const std::array kRecordValues{
#include "calc/values_list.inc"
};
#undef TALMORA_RECORD
#undef TALMORA_VALUE

// This order fixes the order of each slot's sub-stat keys in the record.
constexpr std::array kSubStats{
    ArtifactAttr::atkPercent, ArtifactAttr::hpPercent, ArtifactAttr::defPercent, ArtifactAttr::crPercent,
    ArtifactAttr::cdPercent,  ArtifactAttr::em,        ArtifactAttr::erPercent,  ArtifactAttr::hp,
    ArtifactAttr::atk,        ArtifactAttr::def,
};

std::string slotNumberText(ArtifactType type) { return std::to_string(info(type).slotNumber); }

}  // namespace

std::span<const RecordValue> recordValues() { return kRecordValues; }

std::span<const ArtifactAttr> recordSubStats() { return kSubStats; }

std::string slotKeyLetter(ArtifactType type) { return std::string(name(type).substr(0, 1)); }

std::string starKey(ArtifactType type) { return slotKeyLetter(type) + "star"; }

std::string levelKey(ArtifactType type) { return slotKeyLetter(type) + "lv"; }

std::string mainStatKey(ArtifactType type) { return "artifact" + slotNumberText(type) + "mainstatcat"; }

// For example, slot 1 with the export key "CRpercent" gives "stat1CRpercent".
std::string subStatValueKey(ArtifactType type, ArtifactAttr attr) {
  return "stat" + slotNumberText(type) + std::string(info(attr).exportKey);
}

std::string subStatOnKey(ArtifactType type, ArtifactAttr attr) { return subStatValueKey(type, attr) + "On"; }

namespace {

// Appends a member. Every key of the record is written once, so the ordered object's
// search for an existing key (linear in its 200-odd members) is skipped.
template <class T>
void put(nlohmann::ordered_json& record, std::string key, T&& value) {
  // Adding to the underlying container skips the duplicate-key check, so a repeated key would
  // appear twice rather than overwrite.
  auto& members = record.get_ref<nlohmann::ordered_json::object_t&>();
  members.nlohmann::ordered_json::object_t::Container::emplace_back(std::move(key), std::forward<T>(value));
}

}  // namespace

nlohmann::ordered_json exportdata() {
  const GlobalState& gs = GlobalState::instance();
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  // Reserved to hold every member without reallocating.
  record.get_ref<nlohmann::ordered_json::object_t&>().reserve(256);

  const StateFields& fields = gs.fields();
// State fields with an empty key are left out of the record.
#define TALMORA_STATE_FIELD(name, Name, type, start, setter, key, absent, check, low, high) \
  if (!std::string_view(key).empty()) put(record, key, fields.name);
#include "calc/state_fields.inc"
#undef TALMORA_STATE_FIELD

  const Values& v = vals();
  for (const RecordValue& rv : kRecordValues) {
    // The visitor is instantiated for each pointer type in the variant, and the value is written
    // with its own JSON type.
    std::visit([&](auto member) { put(record, std::string(rv.key), v.*member); }, rv.member);
  }

  for (ArtifactType type : allValues<ArtifactType>()) {
    const ArtifactAttribute& slot = gs.getArtifactAttribute(type);
    put(record, starKey(type), slot.star);
    put(record, levelKey(type), slot.level);
    put(record, mainStatKey(type), std::string(name(slot.mainAttr)));
    for (ArtifactAttr attr : kSubStats) {
      const bool on = slot.isAttrOn(attr);
      put(record, subStatOnKey(type, attr), on);
      // A sub-stat that is off is written as 0.0 with its switch false, whatever value the slot
      // holds.
      put(record, subStatValueKey(type, attr), on ? slot.getAttrValue(attr) : 0.0);
    }
  }
  return record;
}

std::string exportText() { return exportdata().dump(); }

}  // namespace talmora
