#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace talmora {

// A named colour: its palette name and its primary colour as 0xRRGGBB.
struct NamedColour {
  std::string_view name;
  std::uint32_t primary;
  bool operator==(const NamedColour&) const = default;
};

namespace swatches {
inline constexpr NamedColour green{"green", 0x4CAF50};
inline constexpr NamedColour brown{"brown", 0x795548};
inline constexpr NamedColour lightBlue{"lightBlue", 0x03A9F4};
inline constexpr NamedColour red{"red", 0xF44336};
inline constexpr NamedColour blue{"blue", 0x2196F3};
inline constexpr NamedColour purple{"purple", 0x9C27B0};
inline constexpr NamedColour lightGreen{"lightGreen", 0x8BC34A};
inline constexpr NamedColour grey{"grey", 0x9E9E9E};
inline constexpr NamedColour indigo{"indigo", 0x3F51B5};
}  // namespace swatches

enum class ElementType { wind, rock, ice, fire, water, electric, grass, physical, diy };
enum class WeaponType { sword, catalyst, claymore, bow, pole, diy };
enum class ArtifactType { flower, plume, sands, goblet, circlet };
enum class ArtifactAttr {
  atkPercent,
  hpPercent,
  defPercent,
  crPercent,
  cdPercent,
  em,
  erPercent,
  hp,
  atk,
  def,
  physicalDmg,
  pyroDmg,
  hydroDmg,
  cryoDmg,
  electroDmg,
  anemoDmg,
  geoDmg,
  dendroDmg,
  healingBonus,
};
enum class ArtifactSet {
  blizzard,
  troupe,
  royal,
  gladiator,
  maiden,
  thunderbird,
  thundersoother,
  reminiscenceofshime,
  tsuba,
  witch,
  echo,
  vermillion,
  pale,
  husk,
  blood,
  viridescent,
  archaic,
  tenacity,
  bolide,
  heartofdepth,
  oceanhued,
  glideddream,
  deepwood,
  desert,
  flower,
  nymph,
  glow,
  marechaussee,
  golden,
};

struct ElementTypeInfo {
  std::string_view name;
  std::string_view elementKey;
  std::string_view icon;
  // The colour of grounds filled in the element (tiles, wiki pages) under white text;
  // geo is brown here and yellow in its texts (colour::elementTextSwatch).
  NamedColour groundSwatch;
  int themeId;
};

struct WeaponTypeInfo {
  std::string_view name;
  std::string_view key;
  std::string_view icon;
};

struct ArtifactTypeInfo {
  std::string_view name;
  int slotNumber;
  std::string_view label;
  std::string_view icon;
  std::span<const ArtifactAttr> allowedMainAttrs;
  std::string_view outerType;
};

struct ArtifactAttrInfo {
  std::string_view name;
  std::string_view label;
  bool isPercent;
  double maxSubValue;
  bool mainOnly;
  std::string_view exportKey;
};

struct ArtifactSetInfo {
  std::string_view name;
  std::string_view setName;
};

// Descriptor of a value.
const ElementTypeInfo& info(ElementType v);
const WeaponTypeInfo& info(WeaponType v);
const ArtifactTypeInfo& info(ArtifactType v);
const ArtifactAttrInfo& info(ArtifactAttr v);
const ArtifactSetInfo& info(ArtifactSet v);

// Every value of an enumeration, in declaration order.
template <class E>
std::span<const E> allValues();
template <>
std::span<const ElementType> allValues<ElementType>();
template <>
std::span<const WeaponType> allValues<WeaponType>();
template <>
std::span<const ArtifactType> allValues<ArtifactType>();
template <>
std::span<const ArtifactAttr> allValues<ArtifactAttr>();
template <>
std::span<const ArtifactSet> allValues<ArtifactSet>();

// 0-based position in declaration order.
template <class E>
requires std::is_enum_v<E>
constexpr int position(E v) { return static_cast<int>(v); }

// The value's identifier ("wind", "cdPercent").
template <class E>
requires requires(E v) { info(v).name; }
std::string_view name(E v) { return info(v).name; }

// "ElementType.wind", "ArtifactSet.glow", ...
std::string toString(ElementType v);
std::string toString(WeaponType v);
std::string toString(ArtifactType v);
std::string toString(ArtifactAttr v);
std::string toString(ArtifactSet v);

// The first value whose name equals `text` exactly, if any.
template <class E>
std::optional<E> enumFromName(std::string_view text) {
  for (E v : allValues<E>()) {
    if (info(v).name == text) return v;
  }
  return std::nullopt;
}

// Unknown names give diy.
ElementType elementTypeFromName(std::string_view name);
WeaponType weaponTypeFromName(std::string_view name);
WeaponType weaponTypeFromKey(std::string_view key);

// Outside slot words ("EQUIP_BRACER", "ring", ...).
std::optional<ArtifactType> artifactTypeFromOuterType(std::string_view word);
std::string_view toOuterType(ArtifactType v);

// Throws std::out_of_range (no such element) for an unknown name.
ArtifactAttr artifactAttrFromName(std::string_view name);
// Showcase property tag; nothing for a tag the table lacks.
std::optional<ArtifactAttr> artifactAttrFromOuterTag(std::string_view tag);

// Set key -> icon path, including "" -> the placeholder icon.
const std::vector<std::pair<std::string_view, std::string_view>>& artifactSetIconByKey();
std::optional<std::string_view> artifactSetIcon(std::string_view key);

}  // namespace talmora
