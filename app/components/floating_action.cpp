/*
 * Builds the main page's floating action menu from a fixed table of entries. rebuild() turns each
 * table entry into a translated, icon-bearing action. It skips the scroll entries while the frame
 * is wide. It runs again whenever the frame's width class, the language or the theme changes. The
 * damage card entry calls an opener held in a file-wide slot that setDamageCardOpener() fills. The
 * remaining entries call the frame, the analysis dialog or the build actions.
 */
#include "components/floating_action.h"

#include "calc/global_state.h"
#include "calc/snapshot.h"
#include "components/main_frame.h"
#include "options/actions.h"
#include "platform/dismiss_cover.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/paste_build.h"
#include "widgets/glyph_icon.h"

namespace talmora {

namespace {

// A function-local static, so the opener exists before any menu is built and stays empty until
// set.
std::function<void(QWidget*)>& damageCardOpener() {
  static std::function<void(QWidget*)> opener;
  return opener;
}

// Chooses which action rebuild() attaches to an entry.
enum class MenuAction { damageCard, resetBuffs, analysis, paste, scroll, top, importUid };

struct MenuEntry {
  const char* label;  // translation key
  Glyph icon;
  bool narrowOnly;  // shown only while the window is narrower than 1200
  MenuAction action;
  // Read only by MenuAction::scroll entries; the others keep the default.
  PanelSlot slot = PanelSlot::characterBasic;  // MenuAction::scroll
};

// The entries in menu order, first at the top.
constexpr MenuEntry kEntries[] = {
    {"Character Damage Card", Glyph::badge, false, MenuAction::damageCard},
    {"Reset Buffs", Glyph::restart, false, MenuAction::resetBuffs},
    {"Panel Analysis", Glyph::insights, false, MenuAction::analysis},
    {"Paste Build", Glyph::paste, false, MenuAction::paste},
    {"More functions", Glyph::magic, true, MenuAction::scroll, PanelSlot::footerPanel},
    {"DMG Panel", Glyph::pieChart, true, MenuAction::scroll, PanelSlot::skillDamage},
    {"Options Panel", Glyph::attributes, true, MenuAction::scroll, PanelSlot::buffPanel},
    {"Basic Panel", Glyph::barChart, true, MenuAction::scroll, PanelSlot::attributePanel},
    {"Character Stats", Glyph::accountBox, true, MenuAction::top},
    {"Import from uid", Glyph::playList, false, MenuAction::importUid},
};

}  // namespace

void setDamageCardOpener(std::function<void(QWidget* from)> opener) { damageCardOpener() = std::move(opener); }

// ---- FloatingAction ------------------------------------------------------------------

FloatingAction::FloatingAction(MainFrame* frame, std::function<void()> onImportUid, QWidget* host)
    : ActionMenu(host), frame_(frame), onImportUid_(std::move(onImportUid)) {
  setObjectName("floatingAction");
  if (frame) connect(frame, &MainFrame::narrowWindowChanged, this, &FloatingAction::rebuild);
  connect(&Translator::instance(), &Translator::localeChanged, this, &FloatingAction::rebuild);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::themeChanged, this, &FloatingAction::rebuild);
  rebuild();
}

void FloatingAction::rebuild() {
  applyTheme();
  // With no frame, or once the frame is gone, the menu counts as narrow and shows every entry.
  const bool narrow = frame_ ? frame_->narrowWindow() : true;
  const QColor iconColour = ThemeSwitcher::instance().colors().primary;
  std::vector<ActionMenuEntry> entries;
  for (const MenuEntry& e : kEntries) {
    if (e.narrowOnly && !narrow) continue;
    std::function<void()> action;
    switch (e.action) {
      case MenuAction::damageCard:
        // The opener is looked up at click time, not at rebuild, so an opener set after the menu
        // was built still takes effect.
        action = [this] {
          if (damageCardOpener()) damageCardOpener()(this);
        };
        break;
      case MenuAction::resetBuffs: action = [this] { resetBuffs(); }; break;
      case MenuAction::analysis: action = [this] { showAnalysis(); }; break;
      case MenuAction::paste: action = [this] { pasteBuild(); }; break;
      case MenuAction::scroll:
        // The slot is captured by value, because the table entry `e` is only a loop variable.
        action = [this, slot = e.slot] {
          if (frame_) frame_->scrollToSlot(slot);
        };
        break;
      case MenuAction::top:
        action = [this] {
          if (frame_) frame_->scrollToOffset(0);
        };
        break;
      case MenuAction::importUid:
        action = [this] {
          if (onImportUid_) onImportUid_();
        };
        break;
    }
    // Labels are translated here, which is why a locale change needs a rebuild.
    entries.push_back({glyphIcon(e.icon, iconColour), translate(e.label), std::move(action)});
  }
  setEntries(std::move(entries));
}

void FloatingAction::applyTheme() {
  const ThemeColors& t = ThemeSwitcher::instance().colors();
  setColors(t.primary, t.onPrimary);
}

AnalysisDialog* FloatingAction::showAnalysis() {
  // At most one analysis dialog is kept. An open one is closed before a new one is made from a
  // fresh snapshot. The new dialog shows the state as it was when opened.
  if (analysis_) analysis_->close();
  analysis_ = new AnalysisDialog(lines::analysisModel(captureSnapshot(GlobalState::instance())), window());
  analysis_->setAttribute(Qt::WA_DeleteOnClose);
  DismissCover::open(analysis_);
  return analysis_;
}

void FloatingAction::resetBuffs() { options::resetBuffs(); }

void FloatingAction::pasteBuild() { talmora::pasteBuild(this); }

}  // namespace talmora
