#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

class QPainter;

namespace talmora {

// A slider's dot (a tick, the thumb, its halo): a disc of `radius` at `centre`,
// antialiased, as drawEllipse paints it with no pen. Where the painter only shifts by whole
// pixels, a disc drawn before at the same fraction of a pixel in the same colour is copied
// from an image of it, which blends to the same pixels.
void drawDot(QPainter& p, QPointF centre, double radius, const QColor& colour);
// A slider's track: a rounded rect with ends as round as it is high, as drawRoundedRect
// paints it, copied in the same way.
void drawPill(QPainter& p, const QRectF& box, const QColor& colour);

// A horizontal slider from min to max. With d divisions it stops at
// min + k·(max − min)/d for k = 0..d; with 0 divisions it is continuous.
// The shown value may be any number (it sits at its proportional place); only
// the user's drags, taps and keys snap to the stops. valueChanged() is emitted
// for user changes only, once per stop reached, never for setValue().
class StopSlider : public QWidget {
  Q_OBJECT
public:
  StopSlider(double min, double max, int divisions, QWidget* parent = nullptr);

  void setRange(double min, double max, int divisions);
  double minimum() const { return min_; }
  double maximum() const { return max_; }
  int divisions() const { return divisions_; }

  // Value of stop k (k = 0..divisions); the last stop is max exactly.
  double stopValue(int k) const;
  // The value the user reaches at a fraction 0..1 of the track.
  double valueAtFraction(double fraction) const;
  // The snapped value nearest to v (v itself, clamped, when continuous).
  double snap(double v) const;

  double value() const { return value_; }
  // Shows a value; emits nothing.
  void setValue(double value);

  // Text shown in the bubble over the thumb while the user drags; empty shows the value.
  void setValueLabel(const QString& text);
  QString valueLabel() const { return label_; }

  void setActiveColor(const QColor& color);
  void setInactiveColor(const QColor& color);
  QColor activeColor() const { return active_; }
  QColor inactiveColor() const { return inactive_; }

  // A change made by the user to v (snapped); emits when the snapped value
  // differs from the shown one. Keys and tests come through here.
  void applyUserValue(double v);
  bool isDragging() const { return dragging_; }

  // The thumb's centre for a value, in widget coordinates.
  QPointF thumbCenter(double value) const;
  // The widget x of stop k.
  int stopX(int k) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void valueChanged(double value);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  double trackLeft() const;
  double trackRight() const;
  double trackY() const;
  double fractionOf(double value) const;
  void dragTo(double x);
  void stepBy(int steps);

  double min_;
  double max_;
  int divisions_;
  double value_;
  double lastReached_ = 0;
  bool dragging_ = false;
  int wheelRest_ = 0;
  QString label_;
  QColor active_;
  QColor inactive_;
};

}  // namespace talmora
