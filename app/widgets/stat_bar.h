#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace talmora {

class AnimatedBarStack;

// A full-width line: a selectable label above one bar, value / 50 × scale / 10 long,
// scrolling sideways when wider than the space. Fed by its owner: setValue and
// setScale update it in place, and the bar animates to each new length.
class StatBar : public QWidget {
  Q_OBJECT
public:
  StatBar(const QString& label, const QColor& color, double value, double scale = 10, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  void setValue(double value);
  void setScale(double scale);
  void setColor(const QColor& color);
  double value() const { return value_; }
  QString label() const;
  AnimatedBarStack* bar() const { return bar_; }

  // The bar length for a value at a damage-bar scale.
  static double barLength(double value, double dmgScale);

private:
  void refresh(bool animate);

  QLabel* label_;
  AnimatedBarStack* bar_;
  QColor color_;
  double value_;
  double scale_;
};

}  // namespace talmora
