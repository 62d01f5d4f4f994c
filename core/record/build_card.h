#pragma once

// The build cards of the build browser: one table row per kind of card, and the
// evaluator that turns a build into what a card shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/build_list.h"

namespace talmora {

enum class BuildCardKind { verified, shared, saved };
enum class CardAction { openLink, copyPanel, deletePanel };

// What sets one kind of card apart.
struct BuildCardSpec {
  BuildCardKind kind;
  int stripHeight;     // height of the strip that holds these cards
  bool numberIsIndex;  // "#" + stored index, else "#" + id
  bool titleAndNote;   // title bar and note box
  bool badges;         // verified badge, gear when official
  bool needsSetIcons;  // no card when a set key has no icon
  bool filteredHere;   // the character filter applies here, not on the server
  std::vector<CardAction> actions;
};

const BuildCardSpec& buildCardSpec(BuildCardKind kind);

inline constexpr int kBuildCardWidth = 300;
// The refinement stands on a tag of white at 80 % over the weapon picture, which may be
// dark anywhere.
inline constexpr std::uint32_t kRefinementTag = 0xCCFFFFFF;

// What one card shows. Picture paths are "" when the catalogue has none (the renderer
// draws a placeholder).
struct BuildCardModel {
  BuildCardKind kind = BuildCardKind::shared;
  bool readable = true;            // false: a bare card of an unreadable saved entry
  std::string consText;            // "C2"
  std::string numberText;          // "#57"
  std::uint32_t color = 0x9E9E9E;  // card colour, RGB
  std::string characterId;
  std::string characterImage;
  std::string weaponId;
  std::string weaponImage;
  std::string refinementText;  // "R1"
  // RGB: the card colour, deepened where it would not read as large text on its tag.
  std::uint32_t refinementColor = 0;
  std::string setIconA;
  std::string setIconB;
  std::string_view setNameA;  // translation keys, "" for an unknown set
  std::string_view setNameB;
  bool titleAndNote = false;
  std::string title;
  std::string note;
  bool verifiedBadge = false;
  bool officialBadge = false;
  std::vector<CardAction> actions;
  // For the actions.
  std::string id;
  int storedIndex = -1;
  std::string buildinfo;
};

// The names a card shows on its pictures' stand-ins: the character's and weapon's in a
// language ("en", "zh", "ja"; "" when the catalogue lacks them), the sets' as translation keys.
struct BuildCardNames {
  std::string character;
  std::string weapon;
  std::string_view setA;
  std::string_view setB;
};
BuildCardNames buildCardNames(const BuildCardModel& card, const std::string& language);

// The card of a server build, or nothing when the card rule leaves it out.
std::optional<BuildCardModel> serverCard(BuildCardKind kind, const DBuild& build);
// The card of a saved entry under `filter` ("ALL" or a character id), or nothing.
// An unreadable entry gives a bare Delete-only card, shown under "ALL" only.
std::optional<BuildCardModel> savedCard(const SavedEntry& entry, std::string_view filter);
// The saved strip's slots that get a card, newest first: stored indices into `entries`.
std::vector<int> savedSlots(const std::vector<SavedEntry>& entries, std::string_view filter);

}  // namespace talmora
