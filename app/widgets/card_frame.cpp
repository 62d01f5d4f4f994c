#include "widgets/card_frame.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace talmora {

namespace {

// Fewer rows than the raster engine's threshold for splitting a fill across threads.
constexpr int kStripRows = 64;

}  // namespace

void paintRoundedCard(QPainter& p, const QRectF& box, qreal radius, const QBrush& brush, const QRegion& dirty) {
  const QRect area = dirty.boundingRect();
  if (box.isEmpty() || area.isEmpty()) return;
  const int top = std::max(static_cast<int>(std::floor(box.top())), area.top());
  const int bottom = std::min(static_cast<int>(std::ceil(box.bottom())), area.bottom() + 1);
  // Rows clear of the curves; the sides cover whole pixels there only when they sit on pixel edges.
  const bool straightSides = box.left() == std::floor(box.left()) && box.right() == std::floor(box.right());
  const int straightTop = straightSides ? static_cast<int>(std::ceil(box.top() + radius)) : bottom;
  const int straightBottom = straightSides ? static_cast<int>(std::floor(box.bottom() - radius)) : bottom;
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(brush);
  for (int y = top; y < bottom;) {
    const bool straight = y >= straightTop && y < straightBottom;
    const int end =
        std::min({y + kStripRows, bottom, straight ? straightBottom : (y < straightTop ? straightTop : bottom)});
    const QRect strip(area.left(), y, area.width(), end - y);
    if (straight) {
      p.fillRect(QRectF(box.left(), y, box.width(), end - y), brush);
    } else {
      p.save();
      p.setClipRect(strip, Qt::IntersectClip);
      p.drawRoundedRect(box, radius, radius);
      p.restore();
    }
    y = end;
  }
  p.restore();
}

void CardFrame::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintRoundedCard(p, QRectF(rect()), 10, QColor(255, 255, 255, 204), event->region());
}

}  // namespace talmora
