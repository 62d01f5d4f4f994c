// Inputs and values shared by the stat engine tests.
#pragma once

#include <cstdint>
#include <memory>

#include "calc/stat_totals.h"
#include "calc/variables.h"

namespace talmora::stattest {

// Start values with the switches that start on and reach every character switched off,
// and a character that no table or rule names.
inline std::unique_ptr<Values> neutralValues() {
  auto v = std::make_unique<Values>();
  v->blizzard2pOn = v->blizzard4pCryoOn = v->blizzard4pFrozenOn = false;
  v->amos1On = v->amos2On = v->khajFullStackOn = false;
  v->currentcharacter = "diy";
  return v;
}

// A level 80 character with a level 80 weapon; the base HP is the caller's.
inline StatInputs plainInputs(std::int64_t characterBaseHp) {
  StatInputs in;
  in.level = 80;
  in.eskillLv = 8;
  in.eburstLv = 8;
  in.weaponLv = 80;
  in.refinement = 1;
  in.characterBaseHp = characterBaseHp;
  in.characterBaseAtk = 300;
  in.characterBaseDef = 600;
  in.weaponAtk = 500;
  return in;
}

}  // namespace talmora::stattest
