#pragma once

#include <QString>

#include "lines/panel_model.h"
#include "widgets/h_scroll_row.h"
#include "widgets/paint/row_text.h"

namespace talmora {

class AnimatedBarStack;
class RowCanvas;

// A label row above one bar (value lines and stat bars), painted on one body. A title
// longer than the row's width in view is elided, its full text a tooltip.
class ValueBarRow : public HScrollRow {
  Q_OBJECT
public:
  explicit ValueBarRow(const lines::BarRow& row, RowText text = RowText::selectable, QWidget* parent = nullptr);
  void setRow(const lines::BarRow& row, bool animate = true);
  void retranslate();

  QString title() const;
  AnimatedBarStack* bar() const { return bar_; }

protected:
  void visibleWidthChanged(int width) override;

private:
  lines::BarRow row_;
  bool labelled_ = false;
  RowCanvas* canvas_;
  int title_ = 0;
  AnimatedBarStack* bar_;
};

}  // namespace talmora
