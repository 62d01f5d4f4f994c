#include "catalogue/character.h"

#include <cmath>
#include <limits>

namespace talmora {

std::int64_t truncateToInt(double value) {
  if (!std::isfinite(value)) return 0;
  const double t = std::trunc(value);
  if (t >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (t <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(t);
}

Character::Character(CharacterEntity e) : entity(std::move(e)) {}

Character Character::fromJson(const Json& json, const Json& order, const Json& spoiler, const Json& supported) {
  if (!order.is_number_integer()) {
    throw JsonTypeError("type '" + jsonTextForm(order) + "' is not a subtype of type 'int' (order)");
  }
  if (!spoiler.is_boolean()) {
    throw JsonTypeError("type '" + jsonTextForm(spoiler) + "' is not a subtype of type 'bool' (spoiler)");
  }
  if (!supported.is_boolean()) {
    throw JsonTypeError("type '" + jsonTextForm(supported) + "' is not a subtype of type 'bool' (supported)");
  }
  const auto orderValue = jsonConvert().convert<std::int64_t>(order);
  if (!orderValue) throw JsonTypeError("order out of range: " + jsonTextForm(order));
  return fromJson(json, *orderValue, spoiler.get<bool>(), supported.get<bool>());
}

Character Character::fromJson(const Json& json, std::int64_t order, bool spoiler, bool supported) {
  Character c(CharacterEntity::fromJson(json));
  c.spoiler = spoiler;
  c.supported = supported;
  c.elementType = elementTypeFromName(c.entity.element);
  c.weaponType = weaponTypeFromName(c.entity.weapon);
  c.order = order;
  const std::string* weapon = defaultWeaponMapping().find(c.entity.id);
  c.defaultWeapon = weapon ? *weapon : "";
  return c;
}

const OrderedMap<std::string, std::string>& Character::defaultWeaponMapping() {
  static const OrderedMap<std::string, std::string> kMapping = [] {
    OrderedMap<std::string, std::string> m;
    const std::pair<const char*, const char*> rows[] = {
        {"10000037", "15502"}, {"10000002", "11509"}, {"10000049", "15509"}, {"10000052", "13509"},
        {"10000046", "13501"}, {"10000051", "12503"}, {"10000057", "12510"}, {"10000026", "13505"},
        {"10000030", "13501"}, {"10000058", "14509"}, {"10000066", "11510"}, {"10000025", "11403"},
        {"10000023", "13415"}, {"10000060", "15508"}, {"10000033", "15507"}, {"10000054", "14506"},
        {"10000069", "15511"}, {"10000070", "11511"}, {"10000071", "13511"}, {"10000073", "14511"},
        {"10000042", "11509"}, {"10000031", "15501"}, {"10000075", "14512"}, {"10000078", "11512"},
        {"10000079", "12511"}, {"10000082", "14505"}, {"10000003", "11401"}, {"10000034", "12510"},
        {"10000084", "15512"}, {"10000087", "14514"}, {"10000086", "14513"}, {"10000089", "11513"},
    };
    for (const auto& [c, w] : rows) m.set(c, w);
    return m;
  }();
  return kMapping;
}

std::string Character::getDefaultWeapon() {
  const std::string* w = defaultWeaponMapping().find("10000037");
  return w ? *w : "";
}

Character Character::getEmptyDiyCharacter() {
  CharacterEntity e;
  e.id = "diy";
  e.eNname = "Custom Character";
  e.cNname = "自定义角色";
  e.jAname = "カスタム";
  e.imageurl = "images/diy.png";
  e.imagelargeurl = "images/diysplash.png";
  e.element = "diy";
  e.weapon = "diy";
  e.rarity = 5;
  e.birthday = std::vector<std::int64_t>{1, 1};
  e.release = 0;
  Character c(std::move(e));
  c.detailLoaded = true;
  c.spoiler = false;
  c.supported = true;
  c.elementType = ElementType::diy;
  c.weaponType = WeaponType::diy;
  c.order = 998;
  c.defaultWeapon = "sword";
  return c;
}

const CharacterLeveldata& Character::levelRow(std::int64_t level) const {
  static const CharacterLeveldata kEmptyLeveldata;
  const std::string text = std::to_string(level);
  for (const auto& row : entity.leveldata) {
    if (row.level == text) return row;
  }
  return kEmptyLeveldata;
}

std::int64_t Character::getBaseHp(std::int64_t level) const { return truncateToInt(levelRow(level).baseHp); }
std::int64_t Character::getBaseAtk(std::int64_t level) const { return truncateToInt(levelRow(level).baseAttack); }
std::int64_t Character::getBaseDef(std::int64_t level) const { return truncateToInt(levelRow(level).baseDefense); }
double Character::getAtkPercent(std::int64_t level) const { return levelRow(level).attackPercent * 100; }

double Character::getChargeEfficiency(std::int64_t level) const {
  const double v = levelRow(level).chargeEfficiency * 100;
  return v > 0 ? v : 100;
}

}  // namespace talmora
