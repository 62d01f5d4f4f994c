#include "widgets/paint/card_frame.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPaintEngine>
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

// The colour `colour` gives painted over the opaque `backdrop` on an image of `format`.
QColor paintedOver(const QColor& backdrop, const QColor& colour, QImage::Format format) {
  struct Entry {
    QRgb backdrop, colour;
    QImage::Format format;
    QColor result;
  };
  static std::vector<Entry> cache;
  for (const Entry& e : cache) {
    if (e.backdrop == backdrop.rgba() && e.colour == colour.rgba() && e.format == format) return e.result;
  }
  if (cache.size() >= 16) cache.erase(cache.begin());
  QImage pixel(1, 1, format);
  pixel.fill(backdrop);
  QPainter p(&pixel);
  p.fillRect(QRect(0, 0, 1, 1), colour);
  p.end();
  cache.push_back({backdrop.rgba(), colour.rgba(), format, pixel.pixelColor(0, 0)});
  return cache.back().result;
}

// The format of the image a painter paints on; invalid for other devices.
QImage::Format imageFormat(const QPainter& p) {
  const QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
  return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device)->format()
                                                         : QImage::Format_Invalid;
}

// Whether a shown sibling stacked below `w` overlaps it: it paints between the parent and `w`.
bool coveredFromBelow(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (!parent) return false;
  for (const QObject* o : parent->children()) {
    if (o == w) return false;
    if (!o->isWidgetType()) continue;
    const auto* sibling = static_cast<const QWidget*>(o);
    if (!sibling->isWindow() && !sibling->isHidden() && sibling->geometry().intersects(w->geometry())) return true;
  }
  return false;
}

}  // namespace

QColor solidBackdrop(const QWidget* widget) {
  // A background of its own, or an effect's image of its own, hides the parents' colour.
  if (widget->graphicsEffect() || widget->autoFillBackground() || widget->testAttribute(Qt::WA_StyledBackground))
    return QColor();
  if (coveredFromBelow(widget)) return QColor();
  QColor found;
  bool filled = false;
  for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
    // A style sheet anywhere above may paint any widget below it.
    if (!w->styleSheet().isEmpty()) return QColor();
    if (filled) continue;
    if (w->testAttribute(Qt::WA_StyledBackground)) return QColor();
    if (w->autoFillBackground()) {
      const QBrush& b = w->palette().brush(w->backgroundRole());
      if (b.style() != Qt::SolidPattern || b.color().alpha() != 255) return QColor();
      found = b.color();
      filled = true;
      continue;
    }
    if (w->isWindow() || w->graphicsEffect()) return QColor();
    // Seen through: plain containers and frameless scroll areas only.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
    const bool paintsNothing =
        w->metaObject() == &QWidget::staticMetaObject || (area && area->frameShape() == QFrame::NoFrame);
    if (!paintsNothing || coveredFromBelow(w)) return QColor();
  }
  return found;
}

bool drawsNoFrame(const QFrame& frame) {
  return frame.frameShape() == QFrame::NoFrame && !frame.testAttribute(Qt::WA_StyleSheet);
}

bool onWholeDevicePixels(const QPainter& p) {
  const QTransform t = p.deviceTransform();
  return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

bool blitsExactly(const QPainter& p) {
  return onWholeDevicePixels(p) && p.opacity() == 1 && p.compositionMode() == QPainter::CompositionMode_SourceOver &&
         p.testRenderHint(QPainter::Antialiasing);
}

void paintRoundedCard(QPainter& p, const QRectF& box, qreal radius, const QBrush& brush, const QRegion& dirty,
                      const QColor& backdrop) {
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
  // The middle over a known backdrop: one opaque colour, the same pixels as blending.
  QColor middle;
  if (cachedEnds && backdrop.isValid() && backdrop.alpha() == 255 && brush.color().alpha() < 255) {
    if (const QImage::Format format = imageFormat(p); format != QImage::Format_Invalid)
      middle = paintedOver(backdrop, brush.color(), format);
  }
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
      if (middle.isValid())
        p.fillRect(QRectF(box.left(), y, box.width(), end - y), middle);
      else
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
  paintRoundedCard(p, QRectF(rect()), 10, colour_, event->region(), solidBackdrop(this));
}

}  // namespace talmora
