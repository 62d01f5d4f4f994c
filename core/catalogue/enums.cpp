/*
 * Holds the fixed tables behind the catalogue enums: an info row per value, the list of every
 * value, and name and tag conversions. info() indexes a row by the enum's underlying value, so
 * each info table must have one row per value, in enumerator order. allValues returns separate
 * value arrays in their listed order. Unknown names fall back to diy for elements and weapons.
 * They throw for attributes and give nullopt for slots, outer tags and set icons.
 */
#include "catalogue/enums.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace talmora {
namespace {

using A = ArtifactAttr;

// This order is what allValues<ElementType> reports, and it matches the row order of kElementInfo.
constexpr std::array<ElementType, 9> kElementTypes{ElementType::wind,  ElementType::rock,     ElementType::ice,
                                                   ElementType::fire,  ElementType::water,    ElementType::electric,
                                                   ElementType::grass, ElementType::physical, ElementType::diy};

// Row i describes the element whose underlying value is i; diy comes last and carries no image.
constexpr std::array<ElementTypeInfo, 9> kElementInfo{{
    {"wind", "anemo", "images/2020022017252827007.png", swatches::green, 1},
    {"rock", "geo", "images/2020030519415152701.png", swatches::brown, 2},
    {"ice", "cryo", "images/2020060220525531988.png", swatches::lightBlue, 3},
    {"fire", "pyro", "images/2020031618522830538.png", swatches::red, 4},
    {"water", "hydro", "images/2020032418103378010.png", swatches::blue, 5},
    {"electric", "electro", "images/2020082817414588799.png", swatches::purple, 6},
    {"grass", "dendro", "images/Element_Dendro.png", swatches::lightGreen, 7},
    {"physical", "physical", "", swatches::grey, 8},
    {"diy", "diy", "", swatches::grey, 0},
}};

// Weapon values in the same order as the kWeaponInfo rows.
constexpr std::array<WeaponType, 6> kWeaponTypes{WeaponType::sword, WeaponType::catalyst, WeaponType::claymore,
                                                 WeaponType::bow,   WeaponType::pole,     WeaponType::diy};

// weaponTypeFromKey compares names against the key of each of these rows.
constexpr std::array<WeaponTypeInfo, 6> kWeaponInfo{{
    {"sword", "sword", "images/weapon/Icon_Sword.png"},
    {"catalyst", "catalyst", "images/weapon/Icon_Catalyst.png"},
    {"claymore", "claymore", "images/weapon/Icon_Claymore.png"},
    {"bow", "bow", "images/weapon/Icon_Bow.png"},
    {"pole", "pole", "images/weapon/Icon_Polearm.png"},
    {"diy", "diy", ""},
}};

constexpr std::array<ArtifactType, 5> kArtifactTypes{ArtifactType::flower, ArtifactType::plume, ArtifactType::sands,
                                                     ArtifactType::goblet, ArtifactType::circlet};

// Allowed main stats for each slot, named from that slot's row in kArtifactTypeInfo below.
constexpr std::array<ArtifactAttr, 1> kFlowerMains{A::hp};
constexpr std::array<ArtifactAttr, 1> kPlumeMains{A::atk};
constexpr std::array<ArtifactAttr, 5> kSandsMains{A::hpPercent, A::atkPercent, A::defPercent, A::em, A::erPercent};
constexpr std::array<ArtifactAttr, 12> kGobletMains{A::hpPercent,   A::atkPercent, A::defPercent, A::em,
                                                    A::physicalDmg, A::pyroDmg,    A::hydroDmg,   A::cryoDmg,
                                                    A::electroDmg,  A::anemoDmg,   A::geoDmg,     A::dendroDmg};
constexpr std::array<ArtifactAttr, 7> kCircletMains{A::hpPercent, A::atkPercent, A::defPercent,  A::em,
                                                    A::crPercent, A::cdPercent,  A::healingBonus};

// Rows in ArtifactType order, one per slot, each pointing at its slot's main-stat list above.
const std::array<ArtifactTypeInfo, 5> kArtifactTypeInfo{{
    {"flower", 1, "Flower", "images/Icon_Flower_of_Life.png", kFlowerMains, "bracer"},
    {"plume", 2, "Plume", "images/Icon_Plume_of_Death.png", kPlumeMains, "necklace"},
    {"sands", 3, "Sands", "images/Icon_Sands_of_Eon.png", kSandsMains, "shoes"},
    {"goblet", 4, "Goblet", "images/Icon_Goblet_of_Eonothem.png", kGobletMains, "ring"},
    {"circlet", 5, "Circlet", "images/Icon_Circlet_of_Logos.png", kCircletMains, "dress"},
}};

// Attribute values listed in the same order as the kArtifactAttrInfo rows that info() indexes.
constexpr std::array<ArtifactAttr, 19> kArtifactAttrs{
    A::atkPercent, A::hpPercent, A::defPercent, A::crPercent,   A::cdPercent,   A::em,       A::erPercent,
    A::hp,         A::atk,       A::def,        A::physicalDmg, A::pyroDmg,     A::hydroDmg, A::cryoDmg,
    A::electroDmg, A::anemoDmg,  A::geoDmg,     A::dendroDmg,   A::healingBonus};

constexpr std::array<ArtifactAttrInfo, 19> kArtifactAttrInfo{{
    {"atkPercent", "ATK", true, 34.8, false, "atkpercent"},
    {"hpPercent", "HP", true, 34.8, false, "hppercent"},
    {"defPercent", "DEF", true, 43.8, false, "defpercent"},
    {"crPercent", "Critical Rate", true, 23.4, false, "CRpercent"},
    {"cdPercent", "Critical Damage", true, 46.8, false, "CDpercent"},
    {"em", "Elemental Mastery", false, 138, false, "EM"},
    {"erPercent", "Energy Recharge", true, 39, false, "ERpercent"},
    {"hp", "HP", false, 1794, false, "hp"},
    {"atk", "ATK", false, 114, false, "atk"},
    {"def", "DEF", false, 138, false, "def"},
    {"physicalDmg", "Physical Damage", true, -1, true, ""},
    {"pyroDmg", "Pyro Damage", true, -1, true, ""},
    {"hydroDmg", "Hydro Damage", true, -1, true, ""},
    {"cryoDmg", "Cryo Damage", true, -1, true, ""},
    {"electroDmg", "Electro Damage", true, -1, true, ""},
    {"anemoDmg", "Anemo Damage", true, -1, true, ""},
    {"geoDmg", "Geo Damage", true, -1, true, ""},
    {"dendroDmg", "Dendro Damage", true, -1, true, ""},
    {"healingBonus", "Healing Bonus", true, -1, true, ""},
}};

// Builds all 29 set values by casting 0 through 28, so ArtifactSet must number its enumerators
// contiguously from 0; evaluated at compile time.
constexpr std::array<ArtifactSet, 29> kArtifactSets = [] {
  std::array<ArtifactSet, 29> a{};
  for (int i = 0; i < 29; ++i) a[i] = static_cast<ArtifactSet>(i);
  return a;
}();

// Every key here also appears in artifactSetIconByKey, though in a different order; icon lookups
// go by key, not by position.
constexpr std::array<ArtifactSetInfo, 29> kArtifactSetInfo{{
    {"blizzard", "Blizzard Strayer"},
    {"troupe", "Troupe's Dawnlight"},
    {"royal", "Noblesse Oblige"},
    {"gladiator", "Gladiator's Finale"},
    {"maiden", "Maiden Beloved"},
    {"thunderbird", "Thundering Fury"},
    {"thundersoother", "Thundersoother"},
    {"reminiscenceofshime", "Reminiscence of Shime"},
    {"tsuba", "Emblem of Severed Fate"},
    {"witch", "Crimson Witch of Flames"},
    {"echo", "Echoes of an Offering"},
    {"vermillion", "Vermillion Hereafter"},
    {"pale", "Pale Flame"},
    {"husk", "Husk of Opulent Dreams"},
    {"blood", "Bloodstained Chivalry"},
    {"viridescent", "Viridescent Venerer"},
    {"archaic", "Archaic Petra"},
    {"tenacity", "Tenacity of the Millelith"},
    {"bolide", "Retracing Bolide"},
    {"heartofdepth", "Heart of Depth"},
    {"oceanhued", "Ocean-Hued Clam"},
    {"glideddream", "Gilded Dreams"},
    {"deepwood", "Deepwood Memories"},
    {"desert", "Desert Pavilion Chronicle"},
    {"flower", "Flower of Paradise Lost"},
    {"nymph", "Nymph\u2019s Dream"},
    {"glow", "Vourukasha\u2019s Glow"},
    {"marechaussee", "Marechaussee Hunter"},
    {"golden", "Golden Troupe"},
}};

// Uses the enum's underlying value as the row index. A value at or beyond N throws
// std::out_of_range instead of reading past the table; for the 9 element rows, a value of 9
// throws.
template <class E, std::size_t N, class Info>
const Info& lookup(const std::array<Info, N>& table, E v) {
  const auto i = static_cast<std::size_t>(v);
  if (i >= N) throw std::out_of_range("enumeration value out of range");
  return table[i];
}

}  // namespace

// Each overload picks its table by argument type, and all share lookup's range check.
const ElementTypeInfo& info(ElementType v) { return lookup(kElementInfo, v); }
const WeaponTypeInfo& info(WeaponType v) { return lookup(kWeaponInfo, v); }
const ArtifactTypeInfo& info(ArtifactType v) { return lookup(kArtifactTypeInfo, v); }
const ArtifactAttrInfo& info(ArtifactAttr v) { return lookup(kArtifactAttrInfo, v); }
const ArtifactSetInfo& info(ArtifactSet v) { return lookup(kArtifactSetInfo, v); }

// Spans over namespace-level arrays, so they stay valid after the call and list values in the
// arrays' declared order.
template <>
std::span<const ElementType> allValues<ElementType>() {
  return kElementTypes;
}
template <>
std::span<const WeaponType> allValues<WeaponType>() {
  return kWeaponTypes;
}
template <>
std::span<const ArtifactType> allValues<ArtifactType>() {
  return kArtifactTypes;
}
template <>
std::span<const ArtifactAttr> allValues<ArtifactAttr>() {
  return kArtifactAttrs;
}
template <>
std::span<const ArtifactSet> allValues<ArtifactSet>() {
  return kArtifactSets;
}

// Prefixes the enum's type name, so a value whose name() is "wind" prints as "ElementType.wind".
std::string toString(ElementType v) { return "ElementType." + std::string(name(v)); }
std::string toString(WeaponType v) { return "WeaponType." + std::string(name(v)); }
std::string toString(ArtifactType v) { return "ArtifactType." + std::string(name(v)); }
std::string toString(ArtifactAttr v) { return "ArtifactAttr." + std::string(name(v)); }
std::string toString(ArtifactSet v) { return "ArtifactSet." + std::string(name(v)); }

// An unknown name gives diy rather than an error.
ElementType elementTypeFromName(std::string_view n) { return enumFromName<ElementType>(n).value_or(ElementType::diy); }

WeaponType weaponTypeFromName(std::string_view n) { return enumFromName<WeaponType>(n).value_or(WeaponType::diy); }

// Linear scan over the weapon rows; with no match the result is diy.
WeaponType weaponTypeFromKey(std::string_view key) {
  for (WeaponType v : kWeaponTypes) {
    if (info(v).key == key) return v;
  }
  return WeaponType::diy;
}

// Matches slots without regard to case: the input is lowercased, the first "equip_" (6 characters)
// is removed, and the rest must equal a slot's outer type whole. "Equip_Foo" becomes "foo"; no
// match gives nullopt.
std::optional<ArtifactType> artifactTypeFromOuterType(std::string_view word) {
  std::string lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (const auto at = lower.find("equip_"); at != std::string::npos) lower.erase(at, 6);
  for (ArtifactType v : kArtifactTypes) {
    if (info(v).outerType == lower) return v;
  }
  return std::nullopt;
}

std::string_view toOuterType(ArtifactType v) { return info(v).outerType; }

// Unlike the element and weapon variants, an unknown name throws std::out_of_range with the name
// in the message.
ArtifactAttr artifactAttrFromName(std::string_view n) {
  if (auto v = enumFromName<ArtifactAttr>(n)) return *v;
  throw std::out_of_range("No element: ArtifactAttr." + std::string(n));
}

// Exact, case-sensitive comparison, so FIGHT_PROP_HP never matches FIGHT_PROP_HP_PERCENT and row
// order does not matter; each ArtifactAttr has exactly one tag here.
std::optional<ArtifactAttr> artifactAttrFromOuterTag(std::string_view tag) {
  static constexpr std::array<std::pair<std::string_view, ArtifactAttr>, 19> kTags{{
      {"FIGHT_PROP_HP_PERCENT", A::hpPercent},
      {"FIGHT_PROP_DEFENSE_PERCENT", A::defPercent},
      {"FIGHT_PROP_ATTACK_PERCENT", A::atkPercent},
      {"FIGHT_PROP_ELEMENT_MASTERY", A::em},
      {"FIGHT_PROP_CHARGE_EFFICIENCY", A::erPercent},
      {"FIGHT_PROP_PHYSICAL_ADD_HURT", A::physicalDmg},
      {"FIGHT_PROP_FIRE_ADD_HURT", A::pyroDmg},
      {"FIGHT_PROP_WATER_ADD_HURT", A::hydroDmg},
      {"FIGHT_PROP_ICE_ADD_HURT", A::cryoDmg},
      {"FIGHT_PROP_ELEC_ADD_HURT", A::electroDmg},
      {"FIGHT_PROP_WIND_ADD_HURT", A::anemoDmg},
      {"FIGHT_PROP_ROCK_ADD_HURT", A::geoDmg},
      {"FIGHT_PROP_GRASS_ADD_HURT", A::dendroDmg},
      {"FIGHT_PROP_HP", A::hp},
      {"FIGHT_PROP_ATTACK", A::atk},
      {"FIGHT_PROP_DEFENSE", A::def},
      {"FIGHT_PROP_CRITICAL", A::crPercent},
      {"FIGHT_PROP_CRITICAL_HURT", A::cdPercent},
      {"FIGHT_PROP_HEAL_ADD", A::healingBonus},
  }};
  for (const auto& [t, v] : kTags) {
    if (t == tag) return v;
  }
  return std::nullopt;
}

// Built once on the first call and kept for the program's life, so the returned views stay valid.
const std::vector<std::pair<std::string_view, std::string_view>>& artifactSetIconByKey() {
  static const std::vector<std::pair<std::string_view, std::string_view>> kIcons{
      {"blizzard", "images/Item_Snowswept_Memory.png"},
      {"troupe", "images/Item_Troupes_Dawnlight.png"},
      {"royal", "images/Item_Royal_Flora.png"},
      {"gladiator", "images/Item_Gladiator_Nostalgia.png"},
      {"maiden", "images/Item_Maiden's_Distant_Love.png"},
      {"thunderbird", "images/Item_Thunderbird's_Mercy.png"},
      {"thundersoother", "images/Item_Thundersoother's_Heart.png"},
      {"reminiscenceofshime", "images/Item_Reminiscence_of_Shime.png"},
      {"tsuba", "images/Item_Magnificent_Tsuba.png"},
      {"witch", "images/Item_Witch's_Flower_of_Blaze.png"},
      {"pale", "images/Item_Stainless_Bloom.png"},
      {"husk", "images/Item_Bloom_Times.png"},
      {"blood", "images/Item_Bloodstained_Flower_of_Iron.png"},
      {"viridescent", "images/Item_In_Remembrance_of_Viridescent_Fields.png"},
      {"archaic", "images/Item_Flower_of_Creviced_Cliff.png"},
      {"tenacity", "images/Item_Flower_of_Accolades.png"},
      {"bolide", "images/Item_Summer_Night_Bloom.png"},
      {"echo", "images/Item_Echoes_of_an_Offering.png"},
      {"vermillion", "images/Item_Vermillion_Hereafter.png"},
      {"heartofdepth", "images/Item_Gilded_Corsage.png"},
      {"oceanhued", "images/Item_Sea-Dyed_Blossom.png"},
      {"glideddream", "images/Item_Gilded_Dreams.png"},
      {"deepwood", "images/Item_Deepwood_Memories.png"},
      {"desert", "images/UI_RelicIcon_15027_4.png"},
      {"flower", "images/UI_RelicIcon_15028_4.png"},
      {"nymph", "images/UI_RelicIcon_15029_4.png"},
      {"glow", "images/UI_RelicIcon_15030_4.png"},
      {"marechaussee", "images/UI_RelicIcon_15031_4.png"},
      {"golden", "images/UI_RelicIcon_15032_4.png"},
      {"", "images/diy.png"},
  };
  return kIcons;
}

// Linear scan by exact key; a key with no row gives nullopt.
std::optional<std::string_view> artifactSetIcon(std::string_view key) {
  for (const auto& [k, icon] : artifactSetIconByKey()) {
    if (k == key) return icon;
  }
  return std::nullopt;
}

}  // namespace talmora
