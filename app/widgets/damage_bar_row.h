#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <array>

#include "lines/panel_model.h"
#include "widgets/h_scroll_row.h"
#include "widgets/paint/row_text.h"

namespace talmora {

class AnimatedBarStack;
class RowCanvas;

// One hit: title, "Non-Crit:" value "Expectation:" value "Crit:" value, and three
// stacked bars (crit under expectation under non-crit), painted on one body. Updated
// in place by setRow; a new title starts the row at its left edge. The value line is
// scaled down and a long title elided to stay within the row's width in view; only
// bars longer than that scroll.
class DamageBarRow : public HScrollRow {
  Q_OBJECT
public:
  explicit DamageBarRow(const lines::DamageRow& row, RowText text = RowText::selectable, QWidget* parent = nullptr);
  // New texts, colours and bar widths; the bars animate from where they stand.
  void setRow(const lines::DamageRow& row, bool animate = true);
  void retranslate();

  QString title() const;
  // 0 non-crit, 1 expectation, 2 crit.
  QString valueText(int mode) const;
  QString captionText(int mode) const;  // "Non-Crit:" in the interface language
  QColor valueColor(int mode) const;
  // Where a value stands in the row's viewport (moved by the sideways scroll).
  QRect valueRect(int mode) const;
  RowCanvas* canvas() const { return canvas_; }
  // The bar of a mode (the value's layer in the stack).
  double barLength(int mode) const;
  double barTarget(int mode) const;
  AnimatedBarStack* bars() const { return bars_; }

protected:
  void visibleWidthChanged(int width) override;

private:
  void showTitle();  // the captions stay until the language changes

  lines::DamageRow row_;
  bool labelled_ = false;
  RowCanvas* canvas_;
  int title_ = 0;
  std::array<int, 3> captions_{};
  std::array<int, 3> values_{};
  AnimatedBarStack* bars_;
};

}  // namespace talmora
