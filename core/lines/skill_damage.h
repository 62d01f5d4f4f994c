#pragma once

// The skill damage panel's model: the four panels (normal attacks, skill, burst,
// reactions) of the current character, worked out from the line tables.

#include "expr/expr.h"
#include "lines/panel_model.h"

namespace talmora::lines {

// The model for a context: the character is ctx.v.currentcharacter.
SkillDamageModel buildSkillDamageModel(const PanelContext& ctx);

// The model for the running program's state (vals() and GlobalState).
SkillDamageModel buildSkillDamageModel();

}  // namespace talmora::lines
