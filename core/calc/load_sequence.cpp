/*
 * Each flag setter notifies, so the engine first runs once the artifact flag is raised, and runs
 * again after BuffPool loads.
 */
#include "calc/load_sequence.h"

#include "calc/buff.h"
#include "calc/global_state.h"
#include "catalogue/managers.h"

namespace talmora {

void initData() {
  GlobalState& gs = GlobalState::instance();
  gs.setLoaded();
  CharacterManager::init();
  gs.setCharacterLoaded(true);
  WeaponManager::init();
  gs.setWeaponLoaded(true);
  ArtifactManager::init();
  gs.setArtifactLoaded(true);
  BuffPool::init();
  gs.notifyListeners();
}

}  // namespace talmora
