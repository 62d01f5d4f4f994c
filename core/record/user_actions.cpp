#include "record/user_actions.h"

#include "calc/global_state.h"
#include "calc/switches.h"
#include "catalogue/managers.h"

namespace talmora {

namespace {

// The theme id of a character's element; 0 for the custom character or an unknown id.
int themeIdOf(const std::string& id) {
  const CharacterPtr c = CharacterManager::findCharacter(id);
  return c ? info(c->elementType).themeId : 0;
}

}  // namespace

void switchCharacter(const std::string& id, const ActionHooks& hooks) {
  // The detail first, so that no engine run sees the character without it.
  if (id != "diy") hooks.loadCharacterDetail(id);
  GlobalState::instance().setCurrentCharacter(id);
  hooks.switchTheme(themeIdOf(id));
}

void selectCharacter(const std::string& id, const ActionHooks& hooks) {
  GlobalState& gs = GlobalState::instance();
  switchCharacter(id, hooks);
  if (id != "diy") {
    const CharacterPtr c = CharacterManager::findCharacter(id);
    gs.setWeaponSelect(c ? c->defaultWeapon : std::string());
  }
  weaponstatcontrol();
  gs.runEngine();
}

}  // namespace talmora
