#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/entities.h"
#include "catalogue/enums.h"
#include "catalogue/ordered_map.h"

namespace talmora {

// A catalogue character: its entity plus list flags and derived values.
class Character {
public:
  explicit Character(CharacterEntity entity = {});

  CharacterEntity entity;
  bool detailLoaded = false;
  bool spoiler = false;
  bool supported = false;
  ElementType elementType = ElementType::diy;
  WeaponType weaponType = WeaponType::diy;
  std::int64_t order = 0;
  std::string defaultWeapon;

  // Flags and order as the list file gives them; throws JsonTypeError when
  // `order` is not an integer or a flag is not a boolean (missing included).
  static Character fromJson(const Json& json, const Json& order, const Json& spoiler, const Json& supported);
  static Character fromJson(const Json& json, std::int64_t order, bool spoiler, bool supported);

  // Character id -> default weapon id.
  static const OrderedMap<std::string, std::string>& defaultWeaponMapping();
  // The default weapon of "10000037".
  static std::string getDefaultWeapon();
  // A new custom character ("diy") on every call, without level rows.
  static Character getEmptyDiyCharacter();

  std::string getName(std::string_view languageCode) const { return entity.getName(languageCode); }

  // Values of the row whose level text is `level` in decimal; an unlisted
  // level reads as a row of zeros.
  std::int64_t getBaseHp(std::int64_t level) const;
  std::int64_t getBaseAtk(std::int64_t level) const;
  std::int64_t getBaseDef(std::int64_t level) const;
  double getAtkPercent(std::int64_t level) const;
  // Percent; 100 when the row gives nothing above 0.
  double getChargeEfficiency(std::int64_t level) const;

  const CharacterLeveldata& levelRow(std::int64_t level) const;
};

}  // namespace talmora
