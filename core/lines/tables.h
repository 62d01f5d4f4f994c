#pragma once

// The line tables of the skill damage panel.

#include <string_view>
#include <vector>

#include "lines/line_table.h"

namespace talmora::lines {

// The tables of a character id ("diy" for the custom character); nullptr when the
// character has no lines.
const CharacterLines* findCharacterLines(std::string_view id);

// The weapon lines that end the normal-attack panel.
const Block& weaponLines();

// The entries of the reactions panel.
const std::vector<ReactionEntry>& reactionEntries();

// One function per character file.
CharacterLines ganyuLines();
CharacterLines yoimiyaLines();
CharacterLines ayakaLines();
CharacterLines diyLines();

}  // namespace talmora::lines
