#pragma once

// Shared set-up of the input panel tests: the shipped catalogue loaded once and a
// fresh calculation state with the engine installed as the application installs it and
// the three loaded flags raised.

#include <QCoreApplication>

#include <functional>
#include <string>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "services/state_bridge.h"

namespace talmora::inputtest {

inline void freshState() {
  static bool catalogue = false;
  if (!catalogue) {
    initData();
    catalogue = true;
  }
  GlobalState& gs = GlobalState::instance();
  gs.reset();
  gs.setEngine(buildcalc);
  resetValues();
  gs.setCharacterLoaded(true);
  gs.setWeaponLoaded(true);
  gs.setArtifactLoaded(true);
  StateBridge::instance().attach();
  QCoreApplication::processEvents();
}

// Lets the coalesced refresh and what it posts run.
inline void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Makes a character the current one, as picking it does, and lets the panels refresh.
inline void chooseCharacter(const std::string& id) {
  vals().currentcharacter = id;
  GlobalState::instance().setCurrentCharacter(id);
  settle();
}

// How many times the state notifies while the action runs.
inline int countNotifications(const std::function<void()>& action) {
  int n = 0;
  GlobalState& gs = GlobalState::instance();
  const auto id = gs.addListener([&] { ++n; });
  action();
  gs.removeListener(id);
  return n;
}

}  // namespace talmora::inputtest
