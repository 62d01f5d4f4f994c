#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "catalogue/enums.h"
#include "record/user_actions.h"
#include "widgets/picker_dialog.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace talmora {

class StopSlider;

namespace substats {

// The ten stats an artifact can roll as sub-stats, in declaration order.
const std::vector<ArtifactAttr>& kinds();
// v with one fractional digit, an exact half going away from zero (the actions' own).
using talmora::roundToOneDecimal;
// The label translated, then "%" for a percent stat ("Critical Rate%").
QString displayName(ArtifactAttr attr);
// The summary lines of a slot: one "name:value" per sub-stat that is on, or the
// single prompt when none is on.
QStringList summaryLines(ArtifactType slot);

}  // namespace substats

// "Set artifact stats:" for one slot: per sub-stat a check box, the value between
// two arrows, and a slider. Every control writes the state at once and the
// dialog redraws in place.
class SubstatDialog : public PickerDialog {
  Q_OBJECT
public:
  struct Line {
    QWidget* row = nullptr;
    QCheckBox* check = nullptr;
    QToolButton* left = nullptr;
    QLabel* text = nullptr;
    QToolButton* right = nullptr;
    StopSlider* slider = nullptr;
  };

  SubstatDialog(QWidget* anchor, ArtifactType slot);

  ArtifactType slot() const { return slot_; }
  const Line& line(ArtifactAttr attr) const { return lines_.at(attr); }
  void refresh();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void addLine(ArtifactAttr attr);

  ArtifactType slot_;
  std::map<ArtifactAttr, Line> lines_;
};

}  // namespace talmora
