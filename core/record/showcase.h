#pragma once

// Import of one character from a player-showcase answer: the avatar record is read
// into a ShowcaseImport (no side effects), which is then written to the state.
//
// The whole record is read before anything is written: one that lacks its level, its
// talent levels or a weapon of a known type, or holds an artifact whose star rating or
// level the slots cannot take, is refused and changes nothing. Anything
// else that is missing, ill typed or unknown is skipped or falls back, and every
// value is held to the range the input panels allow.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/variables.h"
#include "catalogue/enums.h"
#include "record/user_actions.h"

namespace talmora {

// Showcase set id (the third "_" part of an artifact icon name) -> set key, 29 rows.
const std::vector<std::pair<std::string_view, std::string_view>>& artifactSetKeyByShowcaseId();
// The set key of a showcase set id; "" when the table lacks it.
std::string_view setKeyForShowcaseId(std::string_view id);
// The stat of one of the ten sub-stat tags; nothing for any other tag.
std::optional<ArtifactAttr> subStatFromTag(std::string_view tag);

// Set keys A and B from the slots' set keys in slot order: a key held 4 or more
// times gives A = B = that key; keys held 2 or 3 times fill A, then B, in the order
// they first occur. Unfilled keys are "".
std::pair<std::string, std::string> deriveSetKeys(const std::vector<std::string>& keys);

// What the import asks of the catalogue.
struct ShowcaseCatalogue {
  // Whether the weapon catalogue has this id.
  std::function<bool(const std::string& weaponId)> hasWeapon;
  // The weapon-type key ("sword", ...) whose custom weapon stands in for a weapon
  // the catalogue lacks.
  std::function<std::string(const std::string& characterId)> fallbackWeapon;

  // Both answered by the catalogue managers.
  static ShowcaseCatalogue fromManagers();
};

struct ShowcaseTalents {
  Int natk = 1;
  Int eskill = 1;
  Int eburst = 1;
  bool operator==(const ShowcaseTalents&) const = default;
};

struct ShowcaseWeapon {
  std::string id;                 // catalogue id, or a weapon-type key
  std::optional<Int> level;       // absent: keep the current one
  std::optional<Int> refinement;  // absent: keep the current one
  bool fallback = false;          // the record's weapon is missing or unknown
};

struct ShowcaseArtifact {
  ArtifactType slot = ArtifactType::flower;
  std::string setKey;                    // "" when the set is not in the table
  std::optional<int> star;               // absent: keep the slot's star rating
  std::optional<int> level;              // a level of the main-stat table; absent: keep the slot's
  std::optional<ArtifactAttr> mainAttr;  // absent: keep the slot's main stat
  std::vector<std::pair<ArtifactAttr, double>> subStats;
};

// Why a record is refused.
enum class ShowcaseFault { none, noLevel, fewTalents, noWeapon, artifactRank };

struct ShowcaseImport {
  std::string character;  // the target id
  std::optional<Int> level;
  std::optional<Int> cons;
  std::optional<ShowcaseTalents> talents;  // with the constellation bonus
  // Why the record is refused (none when it applies); stopReason says it for the log.
  ShowcaseFault fault = ShowcaseFault::none;
  std::string stopReason;

  ShowcaseWeapon weapon;
  std::vector<ShowcaseArtifact> artifacts;  // the slots that have a record, in slot order
  std::vector<std::string> setKeys;         // one key per present slot, in slot order
  std::string setA;
  std::string setB;

  bool complete() const { return fault == ShowcaseFault::none; }
};

// Reads one avatar record for the target character id ("diy" or a catalogue id).
ShowcaseImport mapShowcaseRecord(const nlohmann::ordered_json& avatar, const std::string& target,
                                 const ShowcaseCatalogue& catalogue = ShowcaseCatalogue::fromManagers());

// avatarInfoList[index] of a showcase answer (an empty record when there is none).
const nlohmann::ordered_json& showcaseAvatar(const nlohmann::ordered_json& answer, std::size_t index);

// The weapon type of a showcase weapon id by its leading digits (11 sword, 12 claymore,
// 13 polearm, 14 catalyst, 15 bow); nothing for any other id.
std::optional<WeaponType> weaponTypeOfShowcaseId(std::string_view id);

// The character ids of an answer's avatars, in list order: the avatarId as decimal
// text, or "diy" when a record has none. Empty without avatarInfoList.
std::vector<std::string> showcaseAvatarIds(const nlohmann::ordered_json& answer);

// The user imports a showcase character: writes an import into GlobalState and the
// top-level values: the character (switchCharacter: its detail and theme through the
// hooks), then level, constellation, talents, weapon and its passives, the five slots,
// the set keys and their switches, and finally the stat engine. An import that is not
// complete writes nothing and gives false.
bool applyShowcaseImport(const ShowcaseImport& import, const ActionHooks& hooks = {});

}  // namespace talmora
