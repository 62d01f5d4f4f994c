#pragma once

// The talent step of the stat engine: the current character's block looks its talent
// table up at the talent levels and writes the talent values. A block writes only its
// own slots; every other value keeps what an earlier run left there.

#include <string_view>

#include "calc/variables.h"

namespace talmora {

// Runs the block of vals().currentcharacter at the talent levels of GlobalState.
// A character without a block ("diy", unknown ids) writes nothing.
void applyTalentChain();

// The same step on explicit inputs. Levels outside 1..15 read the nearest end of each
// row; values.yaeSesshouSakuraLv outside 1..4 reads the nearest of its four entries.
void applyTalentChain(std::string_view characterId, Int natkLv, Int eskillLv, Int eburstLv, Values& values);

// Whether the chain has a block for this character id.
bool hasTalentBlock(std::string_view characterId);

}  // namespace talmora
