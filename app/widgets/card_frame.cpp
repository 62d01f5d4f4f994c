#include "widgets/card_frame.h"

#include <QPainter>

namespace talmora {

void CardFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 204));
  p.drawRoundedRect(QRectF(rect()), 10, 10);
}

}  // namespace talmora
