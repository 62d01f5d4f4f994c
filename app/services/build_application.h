#pragma once

#include "record/build_apply.h"

namespace talmora {

// The program's one build application. Its theme hook switches the window's
// theme; the options panel sets the rebuild and field hooks when it is built.
BuildApplication& sharedBuildApplication();

}  // namespace talmora
