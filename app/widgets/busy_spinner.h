/*
 * Declares a 36 × 36 spinner that draws an arc in one colour; angle_ is the state the animation
 * writes and paintEvent reads.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace talmora {

// An indeterminate circular progress indicator.
class BusySpinner : public QWidget {
  Q_OBJECT
public:
  explicit BusySpinner(const QColor& color, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(36, 36); }

protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

private:
  QColor color_;
  double angle_ = 0;
  QVariantAnimation* anim_;
};

}  // namespace talmora
