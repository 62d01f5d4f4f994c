// The stat engine installed as the composition root installs it, for tests whose
// state changes should run it.
#pragma once

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/variables.h"

#include <gtest/gtest.h>

namespace talmora::enginetest {

inline void installEngine() { GlobalState::instance().setEngine(buildcalc); }

// A fresh, loaded state whose engine only counts its runs.
class CountingEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    resetValues();
    GlobalState& gs = GlobalState::instance();
    gs.reset();
    gs.setEngine([this] { ++engineRuns; });
    gs.setCharacterLoaded(true);
    gs.setWeaponLoaded(true);
    gs.setArtifactLoaded(true);
    engineRuns = 0;
  }
  void TearDown() override {
    GlobalState::instance().reset();
    resetValues();
  }

  int engineRuns = 0;
};

}  // namespace talmora::enginetest
