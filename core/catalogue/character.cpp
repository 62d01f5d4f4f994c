#include "catalogue/character.h"

#include <cmath>
#include <limits>

#include "calc/character_ids.h"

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
        {kGanyu, "15502"},     {kAyaka, "11509"},       {kYoimiya, "15509"},     {kRaiden, "13509"},
        {kHutao, "13501"},     {kEula, "12503"},        {kItto, "12510"},        {kXiao, "13505"},
        {kZhongli, "13501"},   {kYae, "14509"},         {kAyato, "11510"},       {kXingqiu, "11403"},
        {kXiangling, "13415"}, {kYelan, "15508"},       {kTartaglia, "15507"},   {kKokomi, "14506"},
        {kTighnari, "15511"},  {kNilou, "11511"},       {kCyno, "13511"},        {kNahida, "14511"},
        {kKeqing, "11509"},    {kFischl, "15501"},      {kWanderer, "14512"},    {kAlhaitham, "11512"},
        {kDehya, "12511"},     {kBaizhu, "14505"},      {kJean, "11401"},        {kNoelle, "12510"},
        {kLyney, "15512"},     {kNeuvillette, "14514"}, {kWriothesley, "14513"}, {kFurina, "11513"},
    };
    for (const auto& [c, w] : rows) m.set(c, w);
    return m;
  }();
  return kMapping;
}

std::string Character::getDefaultWeapon() {
  const std::string* w = defaultWeaponMapping().find(kGanyu);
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
