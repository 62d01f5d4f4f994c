/*
 * Paints a TapCard as layered rounded cards within the dirty region: a faint shadow, the white
 * face, then a light blue tint while hovered or focused.
 */
#include "widgets/tap_card.h"

#include <QPaintEvent>
#include <QPainter>

#include "widgets/paint/card_frame.h"

namespace talmora {

TapCard::TapCard(QWidget* parent, int radius) : Tappable(parent), radius_(radius) {}

void TapCard::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset 1 px on each side and 2 px at the bottom, so the shadow shifted down by 1.5 still fits
  // inside the widget.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -2);
  const QRegion& dirty = event->region();
  // A soft shadow under the card.
  paintRoundedCard(p, box.translated(0, 1.5), radius_, QColor(0, 0, 0, 40), dirty);
  paintRoundedCard(p, box, radius_, Qt::white, dirty);
  if (isHovered() || hasFocus()) paintRoundedCard(p, box, radius_, QColor(33, 150, 243, 30), dirty);
}

}  // namespace talmora
