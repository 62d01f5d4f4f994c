/*
 * Turns catalogue JSON into Character objects and answers per-level stat lookups. The Json
 * overload of fromJson checks the list-file order and flags, then calls the typed overload. That
 * overload parses the entity and derives the element, weapon type and default weapon from it.
 * getEmptyDiyCharacter() builds a custom character without JSON, and every level getter reads its
 * row through levelRow().
 */
#include "catalogue/character.h"

#include "catalogue/character_ids.h"
#include "catalogue/weapon_ids.h"
#include "text/trunc_int.h"

namespace talmora {

Character::Character(CharacterEntity e) : entity(std::move(e)) {}

Character Character::fromJson(const Json& json, const Json& order, const Json& spoiler, const Json& supported) {
  // Fields are checked one at a time, so the thrown message names the first bad one.
  if (!order.is_number_integer()) {
    throw JsonTypeError("type '" + jsonTextForm(order) + "' is not a subtype of type 'int' (order)");
  }
  if (!spoiler.is_boolean()) {
    throw JsonTypeError("type '" + jsonTextForm(spoiler) + "' is not a subtype of type 'bool' (spoiler)");
  }
  if (!supported.is_boolean()) {
    throw JsonTypeError("type '" + jsonTextForm(supported) + "' is not a subtype of type 'bool' (supported)");
  }
  // An integer the converter rejects throws here instead of being stored.
  const auto orderValue = jsonConvert().convert<std::int64_t>(order);
  if (!orderValue) throw JsonTypeError("order out of range: " + jsonTextForm(order));
  return fromJson(json, *orderValue, spoiler.get<bool>(), supported.get<bool>());
}

Character Character::fromJson(const Json& json, std::int64_t order, bool spoiler, bool supported) {
  Character c(CharacterEntity::fromJson(json));
  c.spoiler = spoiler;
  c.supported = supported;
  // Both types come from the entity's text fields, so they can only be set after the entity is
  // parsed.
  c.elementType = elementTypeFromName(c.entity.element);
  c.weaponType = weaponTypeFromName(c.entity.weapon);
  c.order = order;
  // A character without an entry in the mapping gets an empty default weapon.
  const std::string* weapon = defaultWeaponMapping().find(c.entity.id);
  c.defaultWeapon = weapon ? *weapon : "";
  return c;
}

const OrderedMap<std::string, std::string>& Character::defaultWeaponMapping() {
  static const OrderedMap<std::string, std::string> kMapping = [] {
    OrderedMap<std::string, std::string> m;
    const std::pair<const char*, const char*> rows[] = {
        {kGanyu, weapon_id::kAmosBow},
        {kAyaka, weapon_id::kMistsplitterReforged},
        {kYoimiya, weapon_id::kThunderingPulse},
        {kRaiden, weapon_id::kEngulfingLightning},
        {kHutao, weapon_id::kStaffOfHoma},
        {kEula, weapon_id::kSongOfBrokenPines},
        {kItto, weapon_id::kRedhornStonethresher},
        {kXiao, weapon_id::kPrimordialJadeWingedSpear},
        {kZhongli, weapon_id::kStaffOfHoma},
        {kYae, weapon_id::kKagurasVerity},
        {kAyato, weapon_id::kHaranGeppakuFutsu},
        {kXingqiu, weapon_id::kSacrificialSword},
        {kXiangling, weapon_id::kTheCatch},
        {kYelan, weapon_id::kAquaSimulacra},
        {kTartaglia, weapon_id::kPolarStar},
        {kKokomi, weapon_id::kEverlastingMoonglow},
        {kTighnari, weapon_id::kHuntersPath},
        {kNilou, weapon_id::kKeyOfKhajNisut},
        {kCyno, weapon_id::kStaffOfTheScarletSands},
        {kNahida, weapon_id::kAThousandFloatingDreams},
        {kKeqing, weapon_id::kMistsplitterReforged},
        {kFischl, weapon_id::kSkywardHarp},
        {kWanderer, weapon_id::kTulaytullahsRemembrance},
        {kAlhaitham, weapon_id::kLightOfFoliarIncision},
        {kDehya, weapon_id::kBeaconOfTheReedSea},
        {kBaizhu, weapon_id::kJadefallsSplendor},
        {kJean, weapon_id::kFavoniusSword},
        {kNoelle, weapon_id::kRedhornStonethresher},
        {kLyney, weapon_id::kTheFirstGreatMagic},
        {kNeuvillette, weapon_id::kTomeOfTheEternalFlow},
        {kWriothesley, weapon_id::kCashflowSupervision},
        {kFurina, weapon_id::kSplendorOfTranquilWaters},
    };
    for (const auto& [c, w] : rows) m.set(c, w);
    return m;
  }();
  return kMapping;
}

std::string Character::getDefaultWeapon() {
  // The result is whatever weapon the table gives for kGanyu.
  const std::string* w = defaultWeaponMapping().find(kGanyu);
  return w ? *w : "";
}

Character Character::getEmptyDiyCharacter() {
  CharacterEntity e;
  // Every field is set by hand and leveldata stays empty, so each level getter reads the shared
  // default row, and charge efficiency reports 100.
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
  // Rows match on exact text, e.g. level 20 matches "20" but not "020"; the first matching row
  // wins, and an unmatched level gets a shared default-constructed row.
  const std::string text = std::to_string(level);
  for (const auto& row : entity.leveldata) {
    if (row.level == text) return row;
  }
  return kEmptyLeveldata;
}

std::int64_t Character::getBaseHp(std::int64_t level) const { return truncInt(levelRow(level).baseHp, Infinite::zero); }
std::int64_t Character::getBaseAtk(std::int64_t level) const {
  return truncInt(levelRow(level).baseAttack, Infinite::zero);
}
std::int64_t Character::getBaseDef(std::int64_t level) const {
  return truncInt(levelRow(level).baseDefense, Infinite::zero);
}
// The row value is scaled by 100, e.g. 0.24 becomes 24.
double Character::getAtkPercent(std::int64_t level) const { return levelRow(level).attackPercent * 100; }

double Character::getChargeEfficiency(std::int64_t level) const {
  const double v = levelRow(level).chargeEfficiency * 100;
  // Any result of 0 or below, including one from an unmatched level, reports 100; so does NaN,
  // since the comparison fails.
  return v > 0 ? v : 100;
}

}  // namespace talmora
