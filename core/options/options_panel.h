#pragma once

// The options panel's sections in display order and its model.

#include <vector>

#include "options/options_model.h"
#include "options/section_keys.h"

namespace talmora::options {

// "Character", "Weapon", "Artifact", "Usual Buffs", "Manual Adjusts" and, for the
// custom character, "diy".
const std::vector<Section>& optionsPanelSections();

// The tiles of typed values (manual.cpp).
Section manualSection();
Section customSection();

OptionsModel buildOptionsModel(const lines::PanelContext& ctx);
// The model for the running program's state.
OptionsModel buildOptionsModel();

// The model of the sections the card draws itself: every section but the character
// and usual buffs tiles, which their own components draw from buildCharacterOptions()
// and buildUsualBuffs().
OptionsModel buildCardModel(const lines::PanelContext& ctx);
OptionsModel buildCardModel();

}  // namespace talmora::options
