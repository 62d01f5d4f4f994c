#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

#include "lines/analysis.h"
#include "widgets/tappable.h"

namespace talmora {

// What an analysis option shows besides its model: the character's picture (or, while
// it is missing, its name on a coloured tile) and the colour of a pair row's second half.
struct AnalysisOptionLook {
  QPixmap avatar;
  QString avatarName;
  QColor avatarColor;
  QColor pairColor;
};

// Draws one option of the panel analysis as its model gives it: a column spread evenly
// over the option's box (the picture card, the target line, the subtitle and the rows;
// or the picture card and the no-analysis message), scaled down, never up, to a width.
// The whole option is one button.
class AnalysisOptionView : public Tappable {
  Q_OBJECT
public:
  AnalysisOptionView(lines::AnalysisOption option, AnalysisOptionLook look, QWidget* parent = nullptr);

  const lines::AnalysisOption& option() const { return option_; }
  // Fits the box into this width (scale ≤ 1).
  void setMaxWidth(int width);
  // Fits the box into this width and height (scale ≤ 1).
  void setMaxSize(QSizeF size);
  double scale() const { return scale_; }

  // The texts as drawn, in the interface language.
  QString targetLine() const;
  QStringList rowTexts(int row) const;  // label, gain[, label, gain]
  // Where the last paint drew each row's second pair, in the view's pixels (empty rects
  // for rows with one pair).
  std::vector<QRectF> secondPairRects() const;
  // Where the last paint drew a row's texts, in the view's pixels; empty before.
  QRectF drawnRowRect(int row) const;
  // Where a row's texts are drawn, in the view's pixels; empty for a row it lacks.
  QRectF rowRect(int row) const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The heights of the column's children, top to bottom, in the box's own units: the
  // picture card (when shown), the target line, then the subtitle and the rows.
  std::vector<double> childHeights() const;
  // Their tops, spread evenly over the box.
  std::vector<double> childTops(const std::vector<double>& heights) const;
  // A row's texts as they fit the box's width (by fitText): their size, and each one's
  // box from the row's top, in the box's own units; the pairs flow onto lines of their own
  // where the row is too wide at a readable size.
  struct RowShape {
    int px = 0;
    std::vector<QRectF> boxes;
    double height = 0;
  };
  const RowShape& rowShape(int row) const;

  lines::AnalysisOption option_;
  AnalysisOptionLook look_;
  double scale_ = 1.0;
  mutable std::vector<RowShape> shapes_;  // for shapedFont_
  mutable QFont shapedFont_;
  std::vector<std::vector<QRectF>> drawn_;  // each row's texts, as last painted
};

}  // namespace talmora
