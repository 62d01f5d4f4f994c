#pragma once

// Application of a build record to the whole state: the GlobalState fields, the
// artifacts, the enemy and the top-level values (applyBuild, record/user_actions.h).
// The record is checked whole first; a record with any fault changes nothing and
// raises one BuildRecordError.

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "record/user_actions.h"

namespace talmora {

// A build record that cannot be applied. key() names the offending member ("" when
// the text is not a JSON object at all); reason() is what is wrong with it, an English
// text with %1, %2 standing for args(): the app shows it through its translation tables.
// what() is the English sentence, for the log.
class BuildRecordError : public std::runtime_error {
public:
  BuildRecordError(std::string key, std::string reason, std::vector<std::string> args = {});
  const std::string& key() const { return _key; }
  const std::string& reason() const { return _reason; }
  const std::vector<std::string>& args() const { return _args; }

private:
  std::string _key;
  std::string _reason;
  std::vector<std::string> _args;
};

// Checks a decoded record without applying it. Throws BuildRecordError.
void checkBuildRecord(const nlohmann::ordered_json& data);

}  // namespace talmora
