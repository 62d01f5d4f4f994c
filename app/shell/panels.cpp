#include "shell/panels.h"

#include "components/main_frame.h"
#include "components/skill_damage.h"
#include "shell/navigation.h"

namespace talmora {

void installPanels() {
  setPanelFactory(PanelSlot::skillDamage, [](const PanelContext& ctx, QWidget* parent) {
    auto* panel = new SkillDamage(ctx.frame ? ctx.frame->panelHeight() : 800.0, parent);
    if (ctx.frame) QObject::connect(ctx.frame, &MainFrame::panelHeightChanged, panel, &SkillDamage::setColumnHeight);
    return panel;
  });
  // Example, once a panel exists:
  //   setPanelFactory(PanelSlot::skillDamage, [](const PanelContext& ctx, QWidget* parent) {
  //     return new SkillDamage(ctx.frame->panelHeight(), parent);
  //   });
  //   setPageFactory(PageId::wiki, [](QWidget* parent) { return new WikiPage(parent); });
  // Slots without a builder show a titled placeholder.
}

}  // namespace talmora
