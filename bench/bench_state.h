#pragma once

// The shipped catalogue, loaded once per benchmark program, and a fresh state for one
// character.

#include <string>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/logging.h"

namespace talmora::bench {

inline void freshBuild(const char* character) {
  static const bool loaded = [] {
    logging::logger().setSink([](const std::string&) {});
    resetValues();
    GlobalState::instance().reset();
    initData();
    return true;
  }();
  (void)loaded;
  resetValues();
  GlobalState& gs = GlobalState::instance();
  gs.reset();
  vals().currentcharacter = character;
  if (std::string(character) != "diy") gs.setCurrentCharacter(character);
}

}  // namespace talmora::bench
