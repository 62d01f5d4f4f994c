/*
 * Paints an on/off switch at a fixed 40 x 24 size. Each paint reads the checked state and the
 * theme's shown primary colour, and a change to the shown colours asks for a repaint.
 */
#include "widgets/toggle_switch.h"

#include <QPainter>

#include "platform/theme.h"

namespace talmora {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, qOverload<>(&QWidget::update));
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor primary = ThemeSwitcher::instance().shownColors().primary;
  const QRectF track(3, 6, width() - 6, 12);
  QColor trackColour = isChecked() ? primary : QColor(0, 0, 0, 60);
  if (isChecked()) trackColour.setAlphaF(0.5f);
  p.setPen(Qt::NoPen);
  p.setBrush(trackColour);
  p.drawRoundedRect(track, 6, 6);
  const double d = 20;
  // The thumb sits against the right or left end; at width 40 and d = 20, on gives x = 19 and off
  // gives x = 1.
  const double x = isChecked() ? width() - d - 1 : 1;
  // A faint copy one pixel lower than the thumb acts as its shadow.
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawEllipse(QRectF(x, 3, d, d));
  p.setBrush(isChecked() ? primary : QColor(0xFA, 0xFA, 0xFA));
  p.drawEllipse(QRectF(x, 2, d, d));
}

}  // namespace talmora
