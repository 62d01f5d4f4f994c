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
CharacterLines raidenLines();
CharacterLines hutaoLines();
CharacterLines ittoLines();
CharacterLines eulaLines();
CharacterLines xiaoLines();
CharacterLines zhongliLines();
CharacterLines yaeLines();
CharacterLines jeanLines();
CharacterLines ayatoLines();
CharacterLines xianglingLines();
CharacterLines xingqiuLines();
CharacterLines yelanLines();
CharacterLines tartagliaLines();
CharacterLines kokomiLines();
CharacterLines tighnariLines();
CharacterLines nilouLines();
CharacterLines cynoLines();
CharacterLines nahidaLines();
CharacterLines keqingLines();
CharacterLines fischlLines();
CharacterLines wandererLines();
CharacterLines baizhuLines();
CharacterLines alhaithamLines();
CharacterLines noelleLines();
CharacterLines dehyaLines();
CharacterLines neuvilletteLines();
CharacterLines lyneyLines();
CharacterLines furinaLines();
CharacterLines wriothesleyLines();

}  // namespace talmora::lines
