#include "widgets/card_frame.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <vector>

#include "platform/scroll_bar_style.h"

namespace talmora {

namespace {

// The rows of one rounded end of a card as `drawRoundedRect` paints them on a transparent
// image. Blitted over the backdrop, they give the same pixels as the rounded rect itself:
// the rasterizer's coverage does not change with a shift by whole pixels.
struct EndRows {
  qreal width;
  qreal radius;
  QRgb colour;
  qreal edge;  // the card's top (or bottom) edge, relative to the first row
  int rows;
  bool bottom;
  QImage image;
};

const QImage& endRows(const QRectF& box, qreal radius, QRgb colour, int firstRow, int rows, bool bottom) {
  static std::vector<EndRows> cache;
  constexpr std::size_t kMaxEntries = 48;
  const qreal edge = (bottom ? box.bottom() : box.top()) - firstRow;
  for (const EndRows& e : cache) {
    if (e.width == box.width() && e.radius == radius && e.colour == colour && e.edge == edge && e.rows == rows &&
        e.bottom == bottom)
      return e.image;
  }
  if (cache.size() >= kMaxEntries) cache.erase(cache.begin());
  QImage image(static_cast<int>(box.width()), rows, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(colour));
  p.drawRoundedRect(box.translated(-box.left(), -firstRow), radius, radius);
  p.end();
  cache.push_back({box.width(), radius, colour, edge, rows, bottom, std::move(image)});
  return cache.back().image;
}

// Whether an image drawn at whole logical pixels lands on whole device pixels, unblended
// with anything but the backdrop, as the antialiased rounded rect would.
bool blitsExactly(const QPainter& p) {
  return onWholeDevicePixels(p) && p.opacity() == 1 && p.compositionMode() == QPainter::CompositionMode_SourceOver &&
         p.testRenderHint(QPainter::Antialiasing);
}

}  // namespace

bool onWholeDevicePixels(const QPainter& p) {
  const QTransform t = p.deviceTransform();
  return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

void paintRoundedCard(QPainter& p, const QRectF& box, qreal radius, const QBrush& brush, const QRegion& dirty) {
  const QRect area = dirty.boundingRect();
  if (box.isEmpty() || area.isEmpty()) return;
  const int top = std::max(static_cast<int>(std::floor(box.top())), area.top());
  const int bottom = std::min(static_cast<int>(std::ceil(box.bottom())), area.bottom() + 1);
  // Rows clear of the curves; the sides cover whole pixels there only when they sit on pixel edges.
  const bool straightSides = box.left() == std::floor(box.left()) && box.right() == std::floor(box.right());
  const int straightTop = straightSides ? static_cast<int>(std::ceil(box.top() + radius)) : bottom;
  const int straightBottom = straightSides ? static_cast<int>(std::floor(box.bottom() - radius)) : bottom;
  // The rounded ends come from images when each end's rows hold one curve only.
  const bool cachedEnds =
      straightSides && straightTop <= straightBottom && brush.style() == Qt::SolidPattern && blitsExactly(p);
  const int firstRow = static_cast<int>(std::floor(box.top()));
  const int lastRow = static_cast<int>(std::ceil(box.bottom()));
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(brush);
  for (int y = top; y < bottom;) {
    const bool straight = y >= straightTop && y < straightBottom;
    const int end =
        std::min({y + kPaintStripRows, bottom, straight ? straightBottom : (y < straightTop ? straightTop : bottom)});
    const QRect strip(area.left(), y, area.width(), end - y);
    if (straight) {
      p.fillRect(QRectF(box.left(), y, box.width(), end - y), brush);
    } else if (cachedEnds) {
      const bool atBottom = y >= straightBottom;
      const int from = atBottom ? straightBottom : firstRow;
      const QImage& image =
          endRows(box, radius, brush.color().rgba(), from, (atBottom ? lastRow : straightTop) - from, atBottom);
      const QRect target = strip & QRect(static_cast<int>(box.left()), from, image.width(), image.height());
      if (!target.isEmpty())
        p.drawImage(target.topLeft(), image, target.translated(-static_cast<int>(box.left()), -from));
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
  paintRoundedCard(p, QRectF(rect()), 10, colour_, event->region());
}

}  // namespace talmora
