/*
 * Spins a 270° arc once a second while the widget is shown. The endlessly looping animation runs
 * from 0 to 360; each value sets angle_ and schedules a repaint. Show and hide start and stop it.
 */
#include "widgets/busy_spinner.h"

#include <QPainter>
#include <QVariantAnimation>

namespace talmora {

BusySpinner::BusySpinner(const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color), anim_(new QVariantAnimation(this)) {
  setFixedSize(36, 36);
  anim_->setStartValue(0.0);
  anim_->setEndValue(360.0);
  anim_->setDuration(1000);
  anim_->setLoopCount(-1);
  connect(anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    angle_ = v.toDouble();
    update();
  });
}

void BusySpinner::showEvent(QShowEvent*) { anim_->start(); }
void BusySpinner::hideEvent(QHideEvent*) { anim_->stop(); }

void BusySpinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPen pen(color_, 4);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
  // Qt arc angles are sixteenths of a degree, counterclockwise; negating turns the arc clockwise.
  p.drawArc(r, static_cast<int>(-angle_ * 16), 270 * 16);
}

}  // namespace talmora
