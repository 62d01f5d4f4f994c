#pragma once

// Application of a build record to the whole state: the GlobalState fields, the
// artifacts, the enemy and the top-level values (applyBuild, record/user_actions.h).
// The record is checked whole first; a record with any fault changes nothing and
// raises one BuildRecordError.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "record/user_actions.h"

namespace talmora {

// A build record that cannot be applied. key() names the offending member ("" when
// the text is not a JSON object at all).
class BuildRecordError : public std::runtime_error {
public:
  BuildRecordError(std::string key, const std::string& reason);
  const std::string& key() const { return _key; }

private:
  std::string _key;
};

// Checks a decoded record without applying it. Throws BuildRecordError.
void checkBuildRecord(const nlohmann::ordered_json& data);

}  // namespace talmora
