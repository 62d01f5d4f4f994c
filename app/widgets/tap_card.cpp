#include "widgets/tap_card.h"

#include <QPainter>

namespace talmora {

TapCard::TapCard(QWidget* parent, int radius) : Tappable(parent), radius_(radius) {}

void TapCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
  // A soft shadow under the card.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  p.drawRoundedRect(box.translated(0, 1.5), radius_, radius_);
  p.setBrush(Qt::white);
  p.drawRoundedRect(box, radius_, radius_);
  if (isHovered() || hasFocus()) {
    p.setBrush(QColor(33, 150, 243, 30));
    p.drawRoundedRect(box, radius_, radius_);
  }
}

}  // namespace talmora
