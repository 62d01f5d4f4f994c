#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/entities.h"
#include "catalogue/enums.h"

namespace talmora {

// A catalogue weapon.
class Weapon {
public:
  explicit Weapon(WeaponEntity entity = {});

  WeaponEntity entity;
  bool detailLoaded = false;
  bool spoiler = false;
  WeaponType weaponType = WeaponType::diy;

  // Throws JsonTypeError when `spoiler` is not a boolean.
  static Weapon fromJson(const Json& json, const Json& spoiler);
  static Weapon fromJson(const Json& json, bool spoiler);

  std::string getName(std::string_view languageCode) const { return entity.getName(languageCode); }

  // Values of the row whose level text is `level` in decimal; an unlisted
  // level reads as 0.
  std::int64_t getAtk(std::int64_t level) const;
  std::int64_t getElementMastery(std::int64_t level) const;
  double getAtkPercent(std::int64_t level) const;
  double getHpPercent(std::int64_t level) const;
  double getDefPercent(std::int64_t level) const;
  double getCritical(std::int64_t level) const;
  double getCriticalDamage(std::int64_t level) const;
  double getChargeEfficiency(std::int64_t level) const;
  double getPhysicalDamage(std::int64_t level) const;
  double getIceDamage(std::int64_t level) const;

  const WeaponLeveldata& levelRow(std::int64_t level) const;
};

}  // namespace talmora
