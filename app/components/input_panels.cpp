/*
 * Registers builders for three of the main frame's slots. The character panel starts at the
 * frame's panel height and follows it through the frame's height signal. The weapon and artifact
 * builders ignore the context.
 */
#include "components/input_panels.h"

#include "components/artifact_panel.h"
#include "components/character_panel.h"
#include "components/main_frame.h"
#include "components/weapon_panel.h"

namespace talmora {

void registerInputPanels() {
  setPanelFactory(PanelSlot::characterBasic, [](const PanelContext& ctx, QWidget* parent) -> QWidget* {
    // Without a frame the panel starts at 800, the floor that panelHeightFor gives.
    auto* panel = new CharacterBasic(ctx.frame ? ctx.frame->panelHeight() : 800, parent);
    if (ctx.frame) {
      QObject::connect(ctx.frame, &MainFrame::panelHeightChanged, panel, &CharacterBasic::setPanelHeight);
    }
    return panel;
  });
  setPanelFactory(PanelSlot::weaponPanel,
                  [](const PanelContext&, QWidget* parent) -> QWidget* { return new WeaponPanel(parent); });
  setPanelFactory(PanelSlot::artifactPanel,
                  [](const PanelContext&, QWidget* parent) -> QWidget* { return new ArtifactPanel(parent); });
}

}  // namespace talmora
