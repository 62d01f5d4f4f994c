#pragma once

#include <QFrame>
#include <QPointer>

#include <array>
#include <optional>
#include <vector>

#include "catalogue/artifact_attribute.h"
#include "catalogue/enums.h"
#include "components/substat_dialog.h"
#include "widgets/slider_row.h"
#include "widgets/tap_card.h"

class QBoxLayout;
class QComboBox;
class QLabel;

namespace talmora {

class ArtifactSetRow;
class ImageView;
class StopSlider;

// One artifact slot: its icon and label, its main stat (fixed text or a drop-down),
// star and level sliders, and the sub-stat summary that opens the sub-stat dialog.
class ArtifactSlotRow : public QWidget {
  Q_OBJECT
public:
  ArtifactSlotRow(ArtifactType slot, QWidget* parent = nullptr);

  ArtifactType slot() const { return slot_; }
  void refresh();
  SubstatDialog* showSubstatDialog();
  SubstatDialog* substatDialog() const { return dialog_; }

  TapCard* iconCard() const { return iconCard_; }
  QLabel* slotLabel() const { return label_; }
  // The fixed main stat of a slot with one choice; nullptr otherwise.
  QLabel* mainText() const { return mainText_; }
  // The main-stat drop-down of a slot with several choices; nullptr otherwise.
  QComboBox* mainCombo() const { return mainCombo_; }
  QLabel* starText() const { return sliders_[0].text(); }
  StopSlider* starSlider() const { return sliders_[0].slider(); }
  QLabel* levelText() const { return sliders_[1].text(); }
  StopSlider* levelSlider() const { return sliders_[1].slider(); }
  TapCard* summaryCard() const { return summaryCard_; }
  QLabel* summary() const { return summary_; }
  // Whether the summary sits below the other parts (too narrow for one line).
  bool isStacked() const;
  // Whether star and level sit below the icon and main stat (too narrow beside them).
  bool isHeadStacked() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  ArtifactType slot_;
  QBoxLayout* row_;
  QBoxLayout* headRow_;
  QLayout* headTop_;     // icon and main stat
  QLayout* headLevels_;  // star and level
  QWidget* head_;
  TapCard* iconCard_;
  QLabel* label_;
  QLabel* mainText_ = nullptr;
  QComboBox* mainCombo_ = nullptr;
  std::vector<SliderRow> sliders_;  // star, level
  TapCard* summaryCard_;
  QLabel* summary_;
  QPointer<SubstatDialog> dialog_;
  // What the texts were last set from: the slot's stats and the translation tables.
  struct Shown {
    ArtifactAttribute stats;
    quint64 tables = 0;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
};

// The set pickers above the five slot rows, in one box.
class ArtifactPanel : public QFrame {
  Q_OBJECT
public:
  explicit ArtifactPanel(QWidget* parent = nullptr);

  void refresh();
  ArtifactSetRow* setRow() const { return setRow_; }
  ArtifactSlotRow* slotRow(ArtifactType slot) const { return rows_[static_cast<std::size_t>(position(slot))]; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ArtifactSetRow* setRow_;
  std::array<ArtifactSlotRow*, 5> rows_{};
};

}  // namespace talmora
