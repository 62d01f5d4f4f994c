/*
 * Declares the catalogue records that entities.cpp reads from and writes to JSON. They cover
 * characters, weapons and artifacts, with level rows, talents, constellations, refinements and set
 * bonuses as nested records. Fields default to zero or empty, and those defaults stay when a key
 * is absent on read. Fields wrapped in Required<T> are read as a plain T and unwrapped with get()
 * on write. Map-backed records hold an OrderedMap instead of named fields, and kTypeName spells
 * each record's own name as used in map-reader errors and in the conversion registry.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/enums.h"
#include "catalogue/json_convert.h"
#include "catalogue/ordered_map.h"

namespace talmora {

// Fields shared by the three top records.
struct BaseEntity {
  // Read from "id"; the three names below come from the keys "ENname", "CNname" and "JAname".
  std::string id;
  std::string eNname;
  std::string cNname;
  std::string jAname;
  std::string imageurl;

  // "en", "zh" or "ja" (exact); any other code gives "".
  std::string getName(std::string_view languageCode) const;
};

struct CharacterLeveldata {
  static constexpr const char* kTypeName = "CharacterLeveldata";
  // A string here, unlike the integer level of talent multipliers and constellations.
  std::string level;
  // Each stat defaults to 0.0; a present value must be finite, or reading throws JsonTypeError.
  double baseHp = 0.0;
  double baseAttack = 0.0;
  double baseDefense = 0.0;
  double chargeEfficiency = 0.0;
  double elementMastery = 0.0;
  double healAdd = 0.0;
  double criticalHurt = 0.0;
  double defensePercent = 0.0;
  // Read from "critical", while criticalHurt above comes from "critical_hurt".
  double critical = 0.0;
  double attackPercent = 0.0;
  double physicalAddHurt = 0.0;
  double rockAddHurt = 0.0;
  double fireAddHurt = 0.0;
  double windAddHurt = 0.0;
  double grassAddHurt = 0.0;
  double waterAddHurt = 0.0;
  double iceAddHurt = 0.0;
  double elecAddHurt = 0.0;
  double hpPercent = 0.0;

  static CharacterLeveldata fromJson(const Json& json);
  Json toJson() const;
};

struct CharacterTalentdataLevelmultiplier {
  static constexpr const char* kTypeName = "CharacterTalentdataLevelmultiplier";
  std::int64_t level = 0;
  // The JSON key is "DescriptionEN", set by the visitor, not by the string passed to this
  // constructor.
  Required<std::vector<std::string>> descriptionEN{"descriptionEN"};
  Required<std::vector<std::string>> descriptionCN{"descriptionCN"};
  Required<std::vector<std::string>> descriptionJP{"descriptionJP"};
  // Every element must be a finite number; one bad element throws for the whole list.
  Required<std::vector<double>> params{"params"};

  static CharacterTalentdataLevelmultiplier fromJson(const Json& json);
  Json toJson() const;
};

// Carries the same id, name and image fields as BaseEntity without deriving from it; the shared
// visitor depends only on the member names.
struct CharacterTalentdata {
  static constexpr const char* kTypeName = "CharacterTalentdata";
  std::string id;
  std::string eNname;
  std::string cNname;
  std::string jAname;
  std::string imageurl;
  std::string descriptionEN;
  std::string descriptionCN;
  std::string descriptionJP;
  std::int64_t cooldown = 0;
  std::int64_t cost = 0;
  std::string type;
  std::string ttype;
  std::int64_t maxlevel = 0;
  // One nested record per level, each element converted on its own by the list reader.
  Required<std::vector<CharacterTalentdataLevelmultiplier>> levelmultiplier{"levelmultiplier"};

  static CharacterTalentdata fromJson(const Json& json);
  Json toJson() const;
};

struct CharacterConstellation {
  static constexpr const char* kTypeName = "CharacterConstellation";
  std::int64_t level = 0;
  std::string eNname;
  std::string cNname;
  std::string jAname;
  std::string imageurl;
  std::string descriptionEN;
  std::string descriptionCN;
  std::string descriptionJP;

  static CharacterConstellation fromJson(const Json& json);
  Json toJson() const;
};

// toJson writes the BaseEntity keys first, then these fields in declaration order.
struct CharacterEntity : BaseEntity {
  static constexpr const char* kTypeName = "CharacterEntity";
  std::string imagelargeurl;
  std::string element;
  std::string weapon;
  std::int64_t rarity = 0;
  // Read as a list of integers; a non-null value that is not an array throws.
  Required<std::vector<std::int64_t>> birthday{"birthday"};
  std::int64_t release = 0;
  // A null or absent value leaves this empty; a non-array value throws.
  std::vector<CharacterLeveldata> leveldata;
  std::vector<CharacterTalentdata> talentdata;
  std::vector<CharacterConstellation> constellation;

  static CharacterEntity fromJson(const Json& json);
  Json toJson() const;
};

struct WeaponLeveldata {
  static constexpr const char* kTypeName = "WeaponLeveldata";
  // Level text as in CharacterLeveldata; the weapon row has no base HP or defense.
  std::string level;
  double baseAttack = 0.0;
  double critical = 0.0;
  double chargeEfficiency = 0.0;
  double elementMastery = 0.0;
  double healAdd = 0.0;
  double criticalHurt = 0.0;
  double defensePercent = 0.0;
  double attackPercent = 0.0;
  double physicalAddHurt = 0.0;
  double rockAddHurt = 0.0;
  double fireAddHurt = 0.0;
  double windAddHurt = 0.0;
  double grassAddHurt = 0.0;
  double waterAddHurt = 0.0;
  double iceAddHurt = 0.0;
  double elecAddHurt = 0.0;
  double hpPercent = 0.0;

  static WeaponLeveldata fromJson(const Json& json);
  Json toJson() const;
};

// A passive's text per refinement rank, keyed "0".."4".
struct WeaponRefinementUpgrade {
  static constexpr const char* kTypeName = "WeaponRefinementUpgrade";
  // Keys are kept as the JSON spells them; pairs whose value fails to convert are dropped on read.
  OrderedMap<std::string, std::string> refinement;

  static WeaponRefinementUpgrade fromJson(const Json& json);
  Json toJson() const;
  // JSON text of toJson().
  std::string toString() const;
};

struct WeaponRefinementDesc {
  static constexpr const char* kTypeName = "WeaponRefinementDesc";
  std::string id;
  std::string name;
  // Read from "upgrade" and written back through WeaponRefinementUpgrade::toJson.
  Required<WeaponRefinementUpgrade> upgrade{"upgrade"};

  static WeaponRefinementDesc fromJson(const Json& json);
  Json toJson() const;
};

// Passive texts by language code ("chs", "en", "jp").
struct WeaponRefinement {
  static constexpr const char* kTypeName = "WeaponRefinement";
  // Keyed by the JSON's own keys; entries whose value fails to convert are skipped on read.
  OrderedMap<std::string, WeaponRefinementDesc> desc;

  static WeaponRefinement fromJson(const Json& json);
  Json toJson() const;
};

struct WeaponEntity : BaseEntity {
  static constexpr const char* kTypeName = "WeaponEntity";
  std::string type;
  std::int64_t rarity = 0;
  std::vector<WeaponLeveldata> leveldata;
  // Read from "refinement" and written back through WeaponRefinement::toJson.
  Required<WeaponRefinement> refinement{"refinement"};

  static WeaponEntity fromJson(const Json& json);
  Json toJson() const;
};

struct ArtifactSetSkill {
  static constexpr const char* kTypeName = "ArtifactSetSkill";
  std::string descriptionEN;
  std::string descriptionCN;
  std::string descriptionJP;

  static ArtifactSetSkill fromJson(const Json& json);
  Json toJson() const;
};

// Set bonuses by piece count ("2", "4").
struct ArtifactSkill {
  static constexpr const char* kTypeName = "ArtifactSkill";
  // Keys kept as in the JSON; pairs whose value fails to convert are dropped.
  OrderedMap<std::string, ArtifactSetSkill> setSkill;

  static ArtifactSkill fromJson(const Json& json);
  Json toJson() const;
};

struct ArtifactSuitProp {
  static constexpr const char* kTypeName = "ArtifactSuitProp";
  std::string eNname;
  std::string cNname;
  std::string jAname;
  std::string descriptionEN;
  std::string descriptionCN;
  std::string descriptionJP;
  std::string imageurl;
  // Read from "maxLevel", spelled exactly as the field is.
  std::int64_t maxLevel = 0;

  static ArtifactSuitProp fromJson(const Json& json);
  Json toJson() const;
};

// The pieces of a set by slot.
struct ArtifactSuit {
  static constexpr const char* kTypeName = "ArtifactSuit";
  // Keyed by slot rather than text: JSON keys naming no slot are dropped on read, and keys are
  // written back from the slot's outer type.
  OrderedMap<ArtifactType, ArtifactSuitProp> suitProp;

  static ArtifactSuit fromJson(const Json& json);
  Json toJson() const;
};

struct ArtifactEntity : BaseEntity {
  static constexpr const char* kTypeName = "ArtifactEntity";
  // A list of integers read from "level"; a null value keeps it empty.
  std::vector<std::int64_t> level;
  Required<ArtifactSkill> skill{"skill"};
  // Read from "suit" and written back through ArtifactSuit::toJson.
  Required<ArtifactSuit> suit{"suit"};

  static ArtifactEntity fromJson(const Json& json);
  Json toJson() const;
};

// Free conversion functions, one pair per record.
CharacterEntity characterEntityFromJson(const Json& json);
Json characterEntityToJson(const CharacterEntity& e);
CharacterLeveldata characterLeveldataFromJson(const Json& json);
Json characterLeveldataToJson(const CharacterLeveldata& e);
CharacterTalentdata characterTalentdataFromJson(const Json& json);
Json characterTalentdataToJson(const CharacterTalentdata& e);
CharacterTalentdataLevelmultiplier characterTalentdataLevelmultiplierFromJson(const Json& json);
Json characterTalentdataLevelmultiplierToJson(const CharacterTalentdataLevelmultiplier& e);
CharacterConstellation characterConstellationFromJson(const Json& json);
Json characterConstellationToJson(const CharacterConstellation& e);
WeaponEntity weaponEntityFromJson(const Json& json);
Json weaponEntityToJson(const WeaponEntity& e);
WeaponLeveldata weaponLeveldataFromJson(const Json& json);
Json weaponLeveldataToJson(const WeaponLeveldata& e);
WeaponRefinement weaponRefinementFromJson(const Json& json);
Json weaponRefinementToJson(const WeaponRefinement& e);
WeaponRefinementDesc weaponRefinementDescFromJson(const Json& json);
Json weaponRefinementDescToJson(const WeaponRefinementDesc& e);
WeaponRefinementUpgrade weaponRefinementUpgradeFromJson(const Json& json);
Json weaponRefinementUpgradeToJson(const WeaponRefinementUpgrade& e);
ArtifactEntity artifactEntityFromJson(const Json& json);
Json artifactEntityToJson(const ArtifactEntity& e);
ArtifactSkill artifactSkillFromJson(const Json& json);
Json artifactSkillToJson(const ArtifactSkill& e);
ArtifactSetSkill artifactSetSkillFromJson(const Json& json);
Json artifactSetSkillToJson(const ArtifactSetSkill& e);
ArtifactSuit artifactSuitFromJson(const Json& json);
Json artifactSuitToJson(const ArtifactSuit& e);
ArtifactSuitProp artifactSuitPropFromJson(const Json& json);
Json artifactSuitPropToJson(const ArtifactSuitProp& e);

}  // namespace talmora
