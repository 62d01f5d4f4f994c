#pragma once

// The build record: the flat JSON object of one build's choices (character, levels,
// weapon, sets, enemy, party buffs, manual and custom values, five artifacts).
// The weapon-passive and set-effect switches are not part of it.

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/variables.h"
#include "catalogue/enums.h"

namespace talmora {

// The record of the current state: 216 members in their fixed order.
nlohmann::ordered_json exportdata();

// exportdata() as one line of JSON text without whitespace.
std::string exportText();

// ---- Key vocabulary shared by the writer and the reader ---------------------------

// A top-level value carried by the record: its key (the value's name), member, the
// number field it fills and the range of the control that writes it.
struct RecordValue {
  std::string_view key;
  std::variant<bool Values::*, Int Values::*, double Values::*> member;
  RecordField field = RecordField::plain;
  double low = 0;
  double high = 0;
};

// The 87 switch and value members in the record's order (the TALMORA_RECORD lines of
// values_list.inc).
std::span<const RecordValue> recordValues();

// "f", "p", "s", "g", "c": the first letter of the slot's name.
std::string slotKeyLetter(ArtifactType type);

// The ten stats that can be sub-stats, in declaration order.
std::span<const ArtifactAttr> recordSubStats();

// "fstar", "flv", "artifact1mainstatcat", "stat1CRpercentOn", "stat1CRpercent".
std::string starKey(ArtifactType type);
std::string levelKey(ArtifactType type);
std::string mainStatKey(ArtifactType type);
std::string subStatOnKey(ArtifactType type, ArtifactAttr attr);
std::string subStatValueKey(ArtifactType type, ArtifactAttr attr);

}  // namespace talmora
