#pragma once

// The "Artifact" and "Usual Buffs" tiles of the options panel: their tables and their
// models (one section each). apply() (character_tile.h) runs a control's handler.

#include "options/options_model.h"

namespace talmora::options {

// The chosen sets' effects (section key "artifact").
Section artifactSection();
OptionsModel buildArtifactOptions(const lines::PanelContext& ctx);

// Resonances and the rest of the party (section key "usual"), closed at start.
Section usualSection();
OptionsModel buildUsualBuffs(const lines::PanelContext& ctx);

}  // namespace talmora::options
