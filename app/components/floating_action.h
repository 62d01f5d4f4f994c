#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "components/analysis_dialog.h"
#include "platform/action_menu.h"

namespace talmora {

class MainFrame;

// Opens the character damage card over `from`. The shell sets it; until then the menu's
// "Character Damage Card" entry does nothing.
void setDamageCardOpener(std::function<void(QWidget* from)> opener);

// The main page's floating action menu: the damage card, Reset Buffs, the panel analysis,
// Paste Build, the scroll entries while the window is narrower than 1200, and the UID
// import. The entries are rebuilt from the window width and the language.
class FloatingAction : public ActionMenu {
  Q_OBJECT
public:
  FloatingAction(MainFrame* frame, std::function<void()> onImportUid, QWidget* host);

  // Opens the panel analysis of the current state (over a DismissCover, non-blocking).
  AnalysisDialog* showAnalysis();
  AnalysisDialog* analysisDialog() const { return analysis_; }
  void resetBuffs();
  void pasteBuild();

private:
  void rebuild();
  void applyTheme();

  QPointer<MainFrame> frame_;
  std::function<void()> onImportUid_;
  QPointer<AnalysisDialog> analysis_;
};

}  // namespace talmora
