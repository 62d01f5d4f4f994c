#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "catalogue/artifact.h"
#include "catalogue/asset_reader.h"
#include "catalogue/character.h"
#include "catalogue/ordered_map.h"
#include "catalogue/weapon.h"

namespace talmora {

using CharacterPtr = std::shared_ptr<const Character>;
using WeaponPtr = std::shared_ptr<const Weapon>;
using ArtifactPtr = std::shared_ptr<const Artifact>;

// A lookup or detail load that names no usable catalogue entry.
class CatalogueError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Old short names of build records -> catalogue ids.
const OrderedMap<std::string, std::string>& characterIdByShortName();
const OrderedMap<std::string, std::string>& weaponIdByShortName();

// Ids that may be part of an asset path: letters, digits and '-', not empty.
bool isValidCatalogueId(std::string_view id);

// The character catalogue. Files are read through assetReader().
class CharacterManager {
public:
  // Loads the list (and the detail of "10000037"); logs failures, never throws.
  static void init();
  // Short name, "diy" (a new custom character) or catalogue id; throws
  // CatalogueError for anything else.
  static CharacterPtr getCharacter(const std::string& key);
  // As getCharacter, but nullptr where getCharacter throws.
  static CharacterPtr findCharacter(const std::string& key);
  // A copy of the catalogue in its order; withDiy appends a new custom character.
  static OrderedMap<std::string, CharacterPtr> getCharacters(bool withDiy = false);
  // Supported characters and the custom one, by ascending order (stable).
  static OrderedMap<std::string, CharacterPtr> getSortedCharacters();
  // The detailed record; stores it in the catalogue. Throws when the detail
  // cannot be read (missing file, bad JSON, invalid id).
  static CharacterPtr loadFromRemote(const CharacterPtr& character);
  // Empties the catalogue.
  static void reset();
};

// The weapon catalogue.
class WeaponManager {
public:
  // Loads the list; lookups read each detail on first use. Logs failures, never throws.
  static void init();
  // Short name, weapon-class key (a new custom weapon) or catalogue id; throws
  // CatalogueError for anything else, "diy" included.
  static WeaponPtr getWeapon(const std::string& key);
  // As getWeapon, but nullptr where getWeapon throws.
  static WeaponPtr findWeapon(const std::string& key);
  static OrderedMap<std::string, WeaponPtr> getWeapons();
  static WeaponPtr loadFromRemote(const WeaponPtr& weapon);
  static void reset();
};

// The artifact-set catalogue.
class ArtifactManager {
public:
  // Loads the list; lookups read each detail on first use. Logs failures, never throws.
  static void init();
  // Throws CatalogueError for an id that is not in the catalogue.
  static ArtifactPtr getArtifact(const std::string& id);
  // As getArtifact, but nullptr for an unknown id.
  static ArtifactPtr findArtifact(const std::string& id);
  static OrderedMap<std::string, ArtifactPtr> getArtifacts();
  static ArtifactPtr loadFromRemote(const ArtifactPtr& artifact);
  static void reset();
};

}  // namespace talmora
