#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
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
  double scale() const { return scale_; }

  // The texts as drawn, in the interface language.
  QString targetLine() const;
  QStringList rowTexts(int row) const;  // label, gain[, label, gain]
  // Where the last paint drew each row's second pair, in the view's pixels (empty rects
  // for rows with one pair).
  const std::vector<QRectF>& secondPairRects() const { return secondPairs_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  lines::AnalysisOption option_;
  AnalysisOptionLook look_;
  double scale_ = 1.0;
  std::vector<QRectF> secondPairs_;
};

}  // namespace talmora
