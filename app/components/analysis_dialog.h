#pragma once

#include <QDialog>
#include <QString>

#include <vector>

#include "lines/analysis.h"

namespace talmora {

class AnalysisOptionView;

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

}  // namespace talmora
