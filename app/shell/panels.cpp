#include "shell/panels.h"

#include "components/footer_panel.h"
#include "components/input_panels.h"
#include "components/main_frame.h"
#include "components/skill_damage.h"
#include "components/uid_import_dialog.h"
#include "shell/navigation.h"

namespace talmora {

void installPanels() {
  registerInputPanels();
  setPanelFactory(PanelSlot::skillDamage, [](const PanelContext& ctx, QWidget* parent) {
    auto* panel = new SkillDamage(ctx.frame ? ctx.frame->panelHeight() : 800.0, parent);
    if (ctx.frame) QObject::connect(ctx.frame, &MainFrame::panelHeightChanged, panel, &SkillDamage::setColumnHeight);
    return panel;
  });
  setPanelFactory(PanelSlot::footerPanel, [](const PanelContext& ctx, QWidget* parent) {
    return new FooterPanel(ctx.onImportUid, parent);
  });
  installUidImport();
  // Slots without a builder show a titled placeholder.
}

}  // namespace talmora
