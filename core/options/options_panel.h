#pragma once

// The options panel's sections in display order and its model.

#include <vector>

#include "options/options_model.h"

namespace talmora::options {

// Section keys.
inline constexpr std::string_view kCharacterSection = "character";
inline constexpr std::string_view kWeaponSection = "weapon";
inline constexpr std::string_view kArtifactSection = "artifact";
inline constexpr std::string_view kUsualSection = "usual";
inline constexpr std::string_view kManualSection = "manual";
inline constexpr std::string_view kCustomSection = "diy";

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
// tile, which its own component draws from buildCharacterOptions().
OptionsModel buildCardModel(const lines::PanelContext& ctx);
OptionsModel buildCardModel();

}  // namespace talmora::options
