#pragma once

#include "record/user_actions.h"

namespace talmora {

// The hooks of the program's user actions (selectCharacter, applyBuild, the showcase
// import). The theme hook switches the window's theme and the detail hook reads a
// character's detail; the options panel sets the rebuild and field hooks when it is
// built.
ActionHooks& userActionHooks();

}  // namespace talmora
