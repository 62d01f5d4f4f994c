// The stat engine installed as the composition root installs it, for tests whose
// state changes should run it.
#pragma once

#include "calc/buildcalc.h"
#include "calc/global_state.h"

namespace talmora::enginetest {

inline void installEngine() { GlobalState::instance().setEngine(buildcalc); }

}  // namespace talmora::enginetest
