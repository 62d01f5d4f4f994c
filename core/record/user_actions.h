#pragma once

// The user's actions on the build, one function each, called by every panel that offers
// them: pick a character, a weapon or a set, edit an artifact or the enemy, apply a build
// record. A panel never writes the state or runs the engine itself. An action of several
// writes makes them in one GlobalState::QuietScope: its listeners hear it once and the
// engine runs once. What an action needs of the program around the core comes in as
// hooks.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "calc/variables.h"
#include "catalogue/enums.h"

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

// The user picks a weapon: stored with its passive switches, one notification.
void selectWeapon(const std::string& id);

// The user picks the set of `picker` ("A" or "B"): stored with the set effects' switches,
// one notification.
void selectArtifactSet(const std::string& picker, const std::string& key);

// ---- One slot's artifact: each stores and notifies once
void selectArtifactMainStat(ArtifactType slot, ArtifactAttr attr);
void setArtifactStar(ArtifactType slot, int star);
void setArtifactLevel(ArtifactType slot, int level);
// Switches a sub-stat on or off; switching on is refused (false, no notification) while
// four are already on.
bool switchSubStat(ArtifactType slot, ArtifactAttr attr, bool on);
// Stores a sub-stat's value with one fractional digit (roundToOneDecimal).
void setSubStat(ArtifactType slot, ArtifactAttr attr, double value);
// One arrow step (subStatStep) up (direction > 0) or down: never above the stat's largest
// value nor below 0; at either end nothing is written.
void stepSubStat(ArtifactType slot, ArtifactAttr attr, int direction);
// `v` with one fractional digit, an exact half going away from zero.
double roundToOneDecimal(double v);
// A sub-stat's arrow step: 0.1 for a percent stat, 1 for a flat one.
double subStatStep(ArtifactAttr attr);

// ---- The enemy: each stores and notifies once
void selectEnemyType(Int type);
void setEnemyLevel(Int level);
void setEnemyDefence(Int defence);

// ---- The rest of the program's choices
// The catalogue's data source: the Chinese servers' (true) or the international ones'.
void setDataSource(bool cn);
// Shows the content not yet released, for the rest of the run (no notification).
void enableSpoilerMode();
// The note line of the damage card (no notification).
void setCardNote(const std::string& note);

// The user applies a build record (pasted, restored at start-up or opened): the record
// is checked whole, then written to the state in one quiet scope (the character through
// switchCharacter), which notifies once and so runs the engine once. A record with any
// fault changes nothing and throws BuildRecordError (record/build_apply.h).
void applyBuild(const std::string& text, const ActionHooks& hooks);
void applyBuild(const nlohmann::ordered_json& record, const ActionHooks& hooks);

}  // namespace talmora
