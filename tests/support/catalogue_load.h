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

// A catalogue of two characters (cryo with a bow, electro with a polearm) and their
// default weapons, with no artifact sets.
inline std::shared_ptr<MemoryAssetReader> twoCharacterCatalogue() {
  auto r = std::make_shared<MemoryAssetReader>();
  r->set("assets/characterlist.json",
         R"({"data":[)"
         R"({"id":"10000037","element":"ice","weapon":"bow","spoiler":false,"supported":true,"order":1},)"
         R"({"id":"10000052","element":"electric","weapon":"pole","spoiler":false,"supported":true,"order":2}]})");
  r->set("assets/character/10000037.json", R"({"id":"10000037","element":"ice","weapon":"bow"})");
  r->set("assets/character/10000052.json", R"({"id":"10000052","element":"electric","weapon":"pole"})");
  r->set("assets/weaponlist.json",
         R"({"data":[{"id":"15502","type":"bow","spoiler":false},{"id":"13509","type":"pole","spoiler":false}]})");
  r->set("assets/weapon/15502.json", R"({"id":"15502","type":"bow"})");
  r->set("assets/weapon/13509.json", R"({"id":"13509","type":"pole"})");
  r->set("assets/artifactlist.json", R"({"data":[]})");
  return r;
}

// The same from the catalogue below `root`.
inline void loadCatalogueFrom(const std::string& root) {
  setAssetReader(std::make_shared<FileAssetReader>(root));
  reloadManagers();
}

}  // namespace talmora::test
