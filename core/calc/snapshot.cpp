/*
 * Builds a Snapshot from GlobalState's fields, the live top-level values and the current
 * character's weapon type.
 */
#include "calc/snapshot.h"

#include "catalogue/managers.h"

namespace talmora {

Snapshot captureSnapshot(const GlobalState& gs) {
  Snapshot s;
  static_cast<StateFields&>(s) = gs.fields();
  s.values = vals();
  const CharacterPtr c = CharacterManager::findCharacter(s.values.currentcharacter);
  s.weaponType = c ? c->entity.weapon : std::string();
  return s;
}

}  // namespace talmora
