#include "record/build_record.h"

#include <array>

#include "calc/global_state.h"

namespace talmora {

namespace {

#define TALMORA_VALUE(group, type, name, start)
#define TALMORA_RECORD(group, type, name, start, field, low, high) \
  RecordValue{#name, &Values::name, RecordField::field, low, high},
const std::array kRecordValues{
#include "calc/values_list.inc"
};
#undef TALMORA_RECORD
#undef TALMORA_VALUE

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

std::string subStatValueKey(ArtifactType type, ArtifactAttr attr) {
  return "stat" + slotNumberText(type) + std::string(info(attr).exportKey);
}

std::string subStatOnKey(ArtifactType type, ArtifactAttr attr) { return subStatValueKey(type, attr) + "On"; }

nlohmann::ordered_json exportdata() {
  const GlobalState& gs = GlobalState::instance();
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  record["character"] = gs.currentCharacter();
  record["level"] = gs.level();
  record["normalatklv"] = gs.natkLv();
  record["eskilllv"] = gs.eskillLv();
  record["eburstlv"] = gs.eburstLv();
  record["Constellation"] = gs.cons();
  record["weapon"] = gs.weaponSelect();
  record["weaponlv"] = gs.weaponLv();
  record["weaponref"] = gs.weaponRef();
  record["artifactAselect"] = gs.artifactSetA();
  record["artifactBselect"] = gs.artifactSetB();
  record["enemylv"] = gs.enemyLevel();
  record["enemydefinput"] = gs.enemyDefence();
  record["enemytype"] = gs.enemyType();

  const Values& v = vals();
  for (const RecordValue& rv : kRecordValues) {
    std::visit([&](auto member) { record[std::string(rv.key)] = v.*member; }, rv.member);
  }

  for (ArtifactType type : allValues<ArtifactType>()) {
    const ArtifactAttribute& slot = gs.getArtifactAttribute(type);
    record[starKey(type)] = slot.star;
    record[levelKey(type)] = slot.level;
    record[mainStatKey(type)] = std::string(name(slot.mainAttr));
    for (ArtifactAttr attr : kSubStats) {
      const bool on = slot.isAttrOn(attr);
      record[subStatOnKey(type, attr)] = on;
      record[subStatValueKey(type, attr)] = on ? slot.getAttrValue(attr) : 0.0;
    }
  }
  return record;
}

std::string exportText() { return exportdata().dump(); }

}  // namespace talmora
