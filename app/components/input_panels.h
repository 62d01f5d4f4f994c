#pragma once

namespace talmora {

// Registers the builders of the character, weapon and artifact panels with the
// main frame's slots.
void registerInputPanels();

}  // namespace talmora
