#pragma once

namespace talmora {

// Registers the builders of the main frame's panels and of the full pages.
// Every panel or page that is ready adds its one line here.
void installPanels();

// The three input panels of the first column alone (tests install just these).
void registerInputPanels();

}  // namespace talmora
