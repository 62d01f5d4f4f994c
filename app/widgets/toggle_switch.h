#pragma once

#include <QAbstractButton>
#include <QColor>

namespace talmora {

// An on/off switch: a rounded track with a round thumb, in the theme's primary
// colour while on.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT
  Q_CLASSINFO("accentRoles", "none")  // paints itself
public:
  explicit ToggleSwitch(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(40, 24); }

protected:
  void paintEvent(QPaintEvent*) override;
};

}  // namespace talmora
