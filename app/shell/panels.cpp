/*
 * Registers, once at start, the builders that the frame and the page stack call later for each
 * panel slot and each full page, plus the damage card and UID import handlers. Builders that find
 * a frame in the context size their panel by its panel height and follow its layout through
 * panelLayoutChanged. Without a frame they use a height of 800 and keep their own layout. The buff
 * panel is built inside the attribute panel as its options panel, not by the frame directly.
 */
#include "shell/panels.h"

#include "components/artifact_panel.h"
#include "components/attribute_panel.h"
#include "components/buff_panel.h"
#include "components/character_panel.h"
#include "components/damage_card_dialog.h"
#include "components/floating_action.h"
#include "components/footer_panel.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "components/skill_damage.h"
#include "components/uid_import_dialog.h"
#include "components/weapon_panel.h"
#include "pages/donate_page.h"
#include "pages/video_page.h"
#include "pages/vozaz_azed_page.h"
#include "pages/website_page.h"
#include "pages/wiki_page.h"
#include "services/navigation.h"

namespace talmora {

void registerInputPanels() {
  setPanelFactory(PanelSlot::characterBasic, [](const PanelFactoryContext& ctx, QWidget* parent) -> QWidget* {
    // The frame is null where a panel is built outside a main frame.
    auto* panel = new CharacterBasic(ctx.frame ? ctx.frame->panelHeight() : 800, parent);
    if (ctx.frame) {
      // Takes the current layout first, since the signal only reports later changes; with the
      // panel as receiver the connection ends when the panel is destroyed.
      panel->setPanelLayout(ctx.frame->panelLayout());
      QObject::connect(ctx.frame, &MainFrame::panelLayoutChanged, panel, &CharacterBasic::setPanelLayout);
    }
    return panel;
  });
  setPanelFactory(PanelSlot::weaponPanel,
                  [](const PanelFactoryContext&, QWidget* parent) -> QWidget* { return new WeaponPanel(parent); });
  setPanelFactory(PanelSlot::artifactPanel,
                  [](const PanelFactoryContext&, QWidget* parent) -> QWidget* { return new ArtifactPanel(parent); });
}

void installPanels() {
  registerInputPanels();
  setPanelFactory(PanelSlot::skillDamage, [](const PanelFactoryContext& ctx, QWidget* parent) {
    auto* panel = new SkillDamage(ctx.frame ? ctx.frame->panelHeight() : 800.0, parent);
    if (ctx.frame) {
      panel->setPanelLayout(ctx.frame->panelLayout());
      QObject::connect(ctx.frame, &MainFrame::panelLayoutChanged, panel, &SkillDamage::setPanelLayout);
    }
    return panel;
  });
  // The stat panels column, with the options panel as its last child.
  setPanelFactory(PanelSlot::attributePanel, [](const PanelFactoryContext& ctx, QWidget* parent) -> QWidget* {
    auto* panel = new AttributePanel(parent);
    if (ctx.frame) {
      panel->setPanelLayout(ctx.frame->panelLayout());
      QObject::connect(ctx.frame, &MainFrame::panelLayoutChanged, panel, &AttributePanel::setPanelLayout);
    }
    // The buff panel's builder is looked up when this runs, not when this builder is set, so it
    // only has to be registered before an attribute panel is built.
    QWidget* options = createPanel(PanelSlot::buffPanel, ctx, panel);
    panel->setOptionsPanel(options);
    // Registered with the frame under its own slot, so the frame can reach the buff panel although
    // it was built as this panel's child.
    if (ctx.frame) ctx.frame->registerPanel(PanelSlot::buffPanel, options);
    return panel;
  });
  setPanelFactory(PanelSlot::buffPanel,
                  [](const PanelFactoryContext&, QWidget* parent) { return new BuffPanel(parent); });
  setPanelFactory(PanelSlot::footerPanel, [](const PanelFactoryContext& ctx, QWidget* parent) {
    // The footer and the floating menu take the context's UID-import callback and call it
    // themselves.
    return new FooterPanel(ctx.onImportUid, parent);
  });
  // The floating action menu over the page's bottom-right corner.
  setPanelFactory(PanelSlot::floatingAction, [](const PanelFactoryContext& ctx, QWidget* parent) -> QWidget* {
    return new FloatingAction(ctx.frame, ctx.onImportUid, parent);
  });
  // Its "Character Damage Card" entry.
  setDamageCardOpener([](QWidget* from) { openDamageCard(from); });
  // "Import from uid" on the home page opens the UID dialog.
  setImportUidHandler([](QWidget* home) { showImportUidDialog(home); });
  // Pages get only a parent: they neither size themselves by a frame nor follow its layout.
  setPageFactory(PageId::vozazAzed, [](QWidget* parent) -> QWidget* { return new VozazAzedPage(parent); });
  setPageFactory(PageId::video, [](QWidget* parent) -> QWidget* { return new VideoPage(parent); });
  setPageFactory(PageId::website, [](QWidget* parent) -> QWidget* { return new WebsitePage(parent); });
  setPageFactory(PageId::donate, [](QWidget* parent) -> QWidget* { return new DonatePage(parent); });
  // The character panel's wiki button.
  setPageFactory(
      PageId::wiki, [](QWidget* parent) -> QWidget* { return new WikiPage(parent); }, "Talmora Wiki");
  // Slots without a builder show a titled placeholder.
}

}  // namespace talmora
