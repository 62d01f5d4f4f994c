#pragma once

// Application of a build record to the whole state: the GlobalState fields, the
// artifacts, the enemy and the top-level values. The record is checked whole first;
// a record with any fault changes nothing and raises one BuildRecordError.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "calc/variables.h"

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

class BuildApplication {
public:
  // Switches the application theme to this theme id (0 for the custom character).
  std::function<void(int themeId)> switchTheme = [](int) {};
  // Asks the options panel to rebuild.
  std::function<void()> markRebuild = [] {};
  // Refills the text of the number field that edits `key`.
  std::function<void(RecordField field, std::string_view key, const std::string& text)> setFieldText =
      [](RecordField, std::string_view, const std::string&) {};

  // Applies a record given as JSON text. Throws BuildRecordError.
  void setBuild(const std::string& text) const;
  // Applies a decoded record. Throws BuildRecordError.
  void setBuild(const nlohmann::ordered_json& data) const;
};

// Checks a decoded record without applying it. Throws BuildRecordError.
void checkBuildRecord(const nlohmann::ordered_json& data);

}  // namespace talmora
