#pragma once

// The user's actions on the whole build, one function each, called by every panel that
// offers them: pick a character, apply a build record. A panel never runs the engine
// itself. What an action needs of the program around the core comes in as hooks.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "calc/variables.h"

namespace talmora {

// The program around the core, as the actions see it. Every hook does nothing by default.
struct ActionHooks {
  // Switches the application theme to this theme id (0 for the custom character).
  std::function<void(int themeId)> switchTheme = [](int) {};
  // Reads a character's detail rows (once); called for every character but "diy" just
  // after it becomes current.
  std::function<void(const std::string& characterId)> loadCharacterDetail = [](const std::string&) {};
  // Asks the options panel to rebuild.
  std::function<void()> markRebuild = [] {};
  // Refills the text of the number field that edits `key`.
  std::function<void(RecordField field, std::string_view key, const std::string& text)> setFieldText =
      [](RecordField, std::string_view, const std::string&) {};
};

// Makes `id` the current character: stores it (the one place; GlobalState notifies),
// switches the theme to its element's and reads its detail. Every action that changes
// the character starts with this step.
void switchCharacter(const std::string& id, const ActionHooks& hooks);

// The user picks a character: switchCharacter, then its default weapon (the custom
// character keeps the weapon), the weapon's passive switches, and one engine run. The
// levels, talents, constellation, sets and artifacts stay.
void selectCharacter(const std::string& id, const ActionHooks& hooks);

// The user applies a build record (pasted, restored at start-up or opened): the record
// is checked whole, then written to the state (the character through switchCharacter)
// and the engine runs. A record with any fault changes nothing and throws
// BuildRecordError (record/build_apply.h).
void applyBuild(const std::string& text, const ActionHooks& hooks);
void applyBuild(const nlohmann::ordered_json& record, const ActionHooks& hooks);

}  // namespace talmora
