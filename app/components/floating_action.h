#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "lines/analysis.h"
#include "platform/action_menu.h"

namespace talmora {

class AnalysisOptionView;
class MainFrame;

// Opens the character damage card over `from`. The shell sets it; until then the menu's
// "Character Damage Card" entry does nothing.
void setDamageCardOpener(std::function<void(QWidget* from)> opener);

// The panel analysis dialog: the title and one option per block of the model, one below
// the other. Pressing an option closes the dialog with the result "user1"; it draws the
// model of the moment it was opened and does not follow later changes.
class AnalysisDialog : public QDialog {
  Q_OBJECT
public:
  AnalysisDialog(lines::AnalysisModel model, QWidget* parent = nullptr);

  const lines::AnalysisModel& model() const { return model_; }
  std::vector<AnalysisOptionView*> optionViews() const { return views_; }
  // "user1" once an option was pressed, else empty.
  QString result() const { return result_; }

private:
  lines::AnalysisModel model_;
  std::vector<AnalysisOptionView*> views_;
  QString result_;
};

// The main page's floating action menu: the damage card, Reset Buffs, the panel analysis,
// Paste Build, the scroll entries while the window is narrower than 1200, and the UID
// import. The entries are rebuilt from the window width and the language.
class FloatingAction : public ActionMenu {
  Q_OBJECT
public:
  FloatingAction(MainFrame* frame, std::function<void()> onImportUid, QWidget* host);

  // Opens the panel analysis of the current state (modal, non-blocking).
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
