#pragma once

#include <memory>
#include <string>

#include "catalogue/asset_reader.h"
#include "catalogue/managers.h"

namespace talmora::test {

// Empties the three managers and loads the character, weapon and artifact lists again
// from what the asset reader now serves.
inline void reloadManagers() {
  CharacterManager::reset();
  WeaponManager::reset();
  ArtifactManager::reset();
  CharacterManager::init();
  WeaponManager::init();
  ArtifactManager::init();
}

// The same from the catalogue below `root`.
inline void loadCatalogueFrom(const std::string& root) {
  setAssetReader(std::make_shared<FileAssetReader>(root));
  reloadManagers();
}

}  // namespace talmora::test
