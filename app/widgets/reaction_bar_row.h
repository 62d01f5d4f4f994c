#pragma once

#include <QString>

#include <vector>

#include "lines/panel_model.h"
#include "widgets/h_scroll_row.h"
#include "widgets/paint/row_text.h"

namespace talmora {

class AnimatedBarStack;
class RowCanvas;

// A reaction entry: its label, then per value a "key: value" row above its bar, painted
// on one body. The number of values is fixed for the widget's life. Within the row's
// width in view, the title is elided and the value lines scaled down.
class ReactionBarRow : public HScrollRow {
  Q_OBJECT
public:
  explicit ReactionBarRow(const lines::ReactionRow& row, RowText text = RowText::selectable, QWidget* parent = nullptr);
  // Takes a row with as many values as the widget was made with.
  void setRow(const lines::ReactionRow& row, bool animate = true);
  void retranslate();

  QString title() const;
  int valueCount() const { return static_cast<int>(parts_.size()); }
  QString keyText(int i) const;
  QString valueText(int i) const;
  AnimatedBarStack* bar(int i) const;

protected:
  void visibleWidthChanged(int width) override;

private:
  struct Part {
    int key = 0;
    int value = 0;
    AnimatedBarStack* bar = nullptr;
  };
  lines::ReactionRow row_;
  bool labelled_ = false;
  RowCanvas* canvas_;
  int title_ = 0;
  std::vector<Part> parts_;
};

}  // namespace talmora
