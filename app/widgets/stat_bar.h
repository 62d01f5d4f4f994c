#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QScrollArea;

namespace talmora {

// Easing of every animated bar: slow start, fast end.
QEasingCurve barEasingCurve();

// A solid bar whose length animates to each new target over 500 ms.
class AnimatedBar : public QWidget {
  Q_OBJECT
  Q_PROPERTY(double length READ length WRITE setLength)
public:
  explicit AnimatedBar(const QColor& color, QWidget* parent = nullptr);

  // Target length in logical pixels; animates unless `animate` is false.
  void setTarget(double length, bool animate = true);
  double target() const { return target_; }
  double length() const { return length_; }
  void setLength(double length);
  void setColor(const QColor& color);
  QColor color() const { return color_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QColor color_;
  double length_ = 0;
  double target_ = 0;
  QPropertyAnimation* anim_;
};

// A full-width line: a selectable label above one bar, value / 50 × dmgScale / 10
// long, scrolling sideways when wider than the space. It follows the damage-bar
// scale by itself and is updated in place through setValue / setLabel.
class StatBar : public QWidget {
  Q_OBJECT
public:
  StatBar(const QString& label, const QColor& color, double value, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setValue(double value);
  void setColor(const QColor& color);
  double value() const { return value_; }
  QString label() const;
  AnimatedBar* bar() const { return bar_; }

  // The bar length for a value at a damage-bar scale.
  static double barLength(double value, double dmgScale);

private:
  void refresh(bool animate);

  QLabel* label_;
  AnimatedBar* bar_;
  double value_;
};

}  // namespace talmora
