#include "services/startup_services.h"

#include <nlohmann/json.hpp>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "record/build_record.h"
#include "services/build_application.h"

namespace talmora {

void runCatalogueLoad() { initData(); }

std::string exportBuildRecordText() { return exportText(); }

void restoreSavedBuild(const QString& text) {
  auto& gs = GlobalState::instance();
  if (!text.startsWith('{')) {
    // No stored build: the current character and its default weapon.
    const CharacterPtr c = CharacterManager::loadFromRemote(CharacterManager::getCharacter(gs.currentCharacter()));
    if (!c->defaultWeapon.empty()) {
      WeaponManager::loadFromRemote(WeaponManager::getWeapon(c->defaultWeapon));
    }
    gs.setCurrentCharacter(c->entity.id);
    return;
  }
  logging::logger().debug(text.toStdString());
  const auto data = nlohmann::ordered_json::parse(text.toStdString());  // throws on a text that is not JSON
  if (!data.is_object()) throw BuildRecordError("", "not a JSON object");
  if (!data.contains("character") || !data["character"].is_string()) throw BuildRecordError("character", "missing");
  if (!data.contains("weapon") || !data["weapon"].is_string()) throw BuildRecordError("weapon", "missing");
  const std::string characterKey = data["character"];
  const std::string weaponKey = data["weapon"];
  // The custom character and the custom weapons have no detail file.
  CharacterPtr c = CharacterManager::getCharacter(characterKey);
  if (characterKey != "diy") c = CharacterManager::loadFromRemote(c);
  WeaponPtr w = WeaponManager::getWeapon(weaponKey);
  const bool customWeapon = w->entity.id == "diy";
  if (!customWeapon) w = WeaponManager::loadFromRemote(w);
  gs.setCurrentCharacter(characterKey == "diy" ? std::string("diy") : c->entity.id);
  // A custom weapon is selected by its weapon-type key.
  gs.setWeaponSelect(customWeapon ? weaponKey : w->entity.id);
  sharedBuildApplication().setBuild(data);
}

}  // namespace talmora
