#include "shell/panels.h"

#include "components/main_frame.h"
#include "shell/navigation.h"

namespace talmora {

void installPanels() {
  // Example, once a panel exists:
  //   setPanelFactory(PanelSlot::skillDamage, [](const PanelContext& ctx, QWidget* parent) {
  //     return new SkillDamage(ctx.frame->panelHeight(), parent);
  //   });
  //   setPageFactory(PageId::wiki, [](QWidget* parent) { return new WikiPage(parent); });
  // Slots without a builder show a titled placeholder.
}

}  // namespace talmora
