#pragma once

#include <chrono>

#include "record/user_actions.h"

class QWidget;

namespace talmora {

// The hooks of the program's user actions (selectCharacter, applyBuild, the showcase
// import). The theme hook switches the window's theme and the detail hook reads a
// character's detail; the options panel sets the rebuild and field hooks when it is
// built.
ActionHooks& userActionHooks();

// How long the bar saying a build was applied stays.
inline constexpr std::chrono::seconds kAppliedMessageDuration{4};
// Says, in the theme's colour and where `from` can read it, that a build was applied; it
// replaces whatever bar was up (a failure of an earlier try, say).
void reportBuildApplied(QWidget* from);

}  // namespace talmora
