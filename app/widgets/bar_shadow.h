#pragma once

#include <QImage>
#include <QWidget>

namespace talmora {

// The shadow a bar casts on the content scrolled under it: the rows below a bar of its
// width as a drop shadow effect draws them, kept until the width changes. The strip is a
// sibling of the bar that lies over the content and follows the bar's geometry; an effect
// on the bar itself would draw its shadow under the content, and draw the whole bar again
// through the effect at every change inside it. Hidden until shown.
class BarShadow : public QWidget {
public:
  static constexpr int kBlur = 6;
  static constexpr int kOffset = 2;
  static constexpr int kDepth = kBlur + kOffset;

  // Made after the content it falls on, so that it lies above it.
  explicit BarShadow(QWidget* bar);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QImage castBelow(int width, qreal dpr) const;

  QWidget* bar_;
  QImage shadow_;
};

}  // namespace talmora
