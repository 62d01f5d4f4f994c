/*
 * Builds Weapon values from JSON and reads per-level stats from the entity's level rows, matching
 * each row by the level's decimal text. Integer stats go through truncInt; fractional stats are
 * scaled by 100 into percentages.
 */
#include "catalogue/weapon.h"

#include "text/trunc_int.h"

namespace talmora {

Weapon::Weapon(WeaponEntity e) : entity(std::move(e)) {}

// Checks the type of the JSON spoiler flag before delegating to the bool overload.
Weapon Weapon::fromJson(const Json& json, const Json& spoiler) {
  if (!spoiler.is_boolean()) {
    throw JsonTypeError("type '" + jsonTextForm(spoiler) + "' is not a subtype of type 'bool' (spoiler)");
  }
  return fromJson(json, spoiler.get<bool>());
}

Weapon Weapon::fromJson(const Json& json, bool spoiler) {
  Weapon w(WeaponEntity::fromJson(json));
  w.spoiler = spoiler;
  // weaponType is derived from the entity's type name, so it follows whatever name the JSON held.
  w.weaponType = weaponTypeFromName(w.entity.type);
  return w;
}

const WeaponLeveldata& Weapon::levelRow(std::int64_t level) const {
  // A function-local static, so the returned reference stays valid for every unmatched level.
  static const WeaponLeveldata kEmptyLeveldata;
  const std::string text = std::to_string(level);
  // Linear search on exact text: level 90 matches a row whose level is "90" but not "090"; the
  // first match wins.
  for (const auto& row : entity.leveldata) {
    if (row.level == text) return row;
  }
  return kEmptyLeveldata;
}

// Truncates the row's value through truncInt, passing Infinite::zero.
std::int64_t Weapon::getAtk(std::int64_t level) const { return truncInt(levelRow(level).baseAttack, Infinite::zero); }
std::int64_t Weapon::getElementMastery(std::int64_t level) const {
  return truncInt(levelRow(level).elementMastery, Infinite::zero);
}
// A stored fraction of 0.466 comes out as 46.6.
double Weapon::getAtkPercent(std::int64_t level) const { return levelRow(level).attackPercent * 100; }
double Weapon::getHpPercent(std::int64_t level) const { return levelRow(level).hpPercent * 100; }
double Weapon::getDefPercent(std::int64_t level) const { return levelRow(level).defensePercent * 100; }
double Weapon::getCritical(std::int64_t level) const { return levelRow(level).critical * 100; }
double Weapon::getCriticalDamage(std::int64_t level) const { return levelRow(level).criticalHurt * 100; }
double Weapon::getChargeEfficiency(std::int64_t level) const { return levelRow(level).chargeEfficiency * 100; }
double Weapon::getPhysicalDamage(std::int64_t level) const { return levelRow(level).physicalAddHurt * 100; }
double Weapon::getIceDamage(std::int64_t level) const { return levelRow(level).iceAddHurt * 100; }

}  // namespace talmora
