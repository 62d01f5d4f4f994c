#include "widgets/paint/card_frame.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/scroll_bar_style.h"

namespace talmora {

namespace {

// The premultiplied pixel the raster engine fills a shape with for `colour`: the colour
// painted on one clear pixel. The last few are kept; a blend frame asks for a handful.
QRgb fillPixel(const QColor& colour) {
  struct Entry {
    QRgba64 colour;
    QRgb pixel;
  };
  static std::array<Entry, 8> kept{};
  static std::size_t count = 0, next = 0;
  const QRgba64 key = colour.rgba64();
  for (std::size_t i = 0; i < count; ++i) {
    if (kept[i].colour == key) return kept[i].pixel;
  }
  QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
  pixel.fill(Qt::transparent);
  QPainter p(&pixel);
  p.fillRect(QRect(0, 0, 1, 1), colour);
  p.end();
  const QRgb value = reinterpret_cast<const QRgb*>(pixel.constScanLine(0))[0];
  kept[next] = {key, value};
  next = (next + 1) % kept.size();
  count = std::max(count, next == 0 ? kept.size() : next);
  return value;
}

// A premultiplied pixel times a coverage, rounded as the raster engine rounds it.
inline QRgb byteMul(QRgb x, uint a) {
  quint64 t = ((quint64(x) | (quint64(x) << 24)) & 0x00ff00ff00ff00ffULL) * a;
  t = (t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8;
  t &= 0x00ff00ff00ff00ffULL;
  return QRgb(t) | QRgb(t >> 24);
}

// One rounded end of a card, as rows of an image: which end, how wide, how round, and
// where its edge falls in the first row.
struct EndShape {
  qreal width;
  qreal radius;
  qreal edge;  // the card's top (or bottom) edge, relative to the first row
  int rows;
  bool bottom;
  bool operator==(const EndShape&) const = default;
};

// The rows of one rounded end of a card as `drawRoundedRect` paints them on a transparent
// image. Blitted over the backdrop, they give the same pixels as the rounded rect itself:
// the rasterizer's coverage does not change with a shift by whole pixels. The ends'
// coverages are kept apart from their colours: a new colour only tints one.
const QImage& endRows(const QRectF& box, qreal radius, QRgb colour, int firstRow, int rows, bool bottom) {
  struct Coverage {
    EndShape shape;
    QImage image;
  };
  struct Tinted {
    EndShape shape;
    QRgb colour;
    QImage image;
  };
  // The least recently used go first: a blend's colours, each used once, pass through
  // without pushing out the ends that every frame draws.
  static std::vector<Coverage> coverages;
  static std::vector<Tinted> cache;
  constexpr std::size_t kMaxEntries = 48;
  const EndShape shape{box.width(), radius, (bottom ? box.bottom() : box.top()) - firstRow, rows, bottom};
  const auto latest = [](auto& entries, auto found) -> auto& {
    std::rotate(found, found + 1, entries.end());
    return entries.back();
  };
  if (auto found = std::find_if(cache.begin(), cache.end(),
                                [&](const Tinted& e) { return e.colour == colour && e.shape == shape; });
      found != cache.end())
    return latest(cache, found).image;
  auto coverage = std::find_if(coverages.begin(), coverages.end(), [&](const Coverage& c) { return c.shape == shape; });
  if (coverage == coverages.end()) {
    if (coverages.size() >= kMaxEntries) coverages.erase(coverages.begin());
    const QRectF local = box.translated(-box.left(), -firstRow);
    coverages.push_back({shape, coverageOf(QSize(static_cast<int>(box.width()), rows),
                                           [&](QPainter& p) { p.drawRoundedRect(local, radius, radius); })});
    coverage = coverages.end() - 1;
  }
  const QImage& ends = latest(coverages, coverage).image;
  if (cache.size() >= kMaxEntries) cache.erase(cache.begin());
  cache.push_back({shape, colour, tinted(ends, QColor::fromRgba(colour))});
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

QImage coverageOf(QSize size, const std::function<void(QPainter&)>& paint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  paint(p);
  return image;
}

QImage tinted(const QImage& coverage, const QColor& colour) {
  // White times a coverage is that coverage in every channel; the raster engine gives a
  // clear pixel under a shape's edge the fill pixel times the coverage, however opaque the colour.
  const QRgb fill = fillPixel(colour);
  QImage image(coverage.size(), QImage::Format_ARGB32_Premultiplied);
  const int width = coverage.width(), height = coverage.height();
  for (int y = 0; y < height; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(coverage.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const uint a = qAlpha(from[x]);
      to[x] = a == 255 ? fill : a == 0 ? 0 : byteMul(fill, a);
    }
  }
  return image;
}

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

QColor cardColour() { return QColor(255, 255, 255, 204); }

void paintCard(QWidget& widget, const QRegion& dirty) {
  QPainter p(&widget);
  p.setRenderHint(QPainter::Antialiasing);
  paintRoundedCard(p, QRectF(widget.rect()), kCardRadius, cardColour(), dirty, solidBackdrop(&widget));
}

CardSurface::CardSurface(QWidget* parent, const QColor& colour, int margin)
    : QWidget(parent), colour_(colour), margin_(margin) {}

void CardSurface::setColour(const QColor& colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void CardSurface::followBackdrop() {
  // Only a backdrop the parent fills itself: a change of it (palette, style) reaches the
  // card as an event before the next paint; one from further up may change unseen.
  const QWidget* parent = parentWidget();
  const QColor backdrop = parent && parent->autoFillBackground() ? solidBackdrop(this) : QColor();
  if (backdrop.isValid()) backdrop_ = backdrop;
  if (testAttribute(Qt::WA_OpaquePaintEvent) != backdrop.isValid())
    setAttribute(Qt::WA_OpaquePaintEvent, backdrop.isValid());
}

bool CardSurface::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::ParentChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ZOrderChange: followBackdrop(); break;
    default: break;
  }
  return QWidget::event(event);
}

void CardSurface::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(margin_, margin_, -margin_, -margin_);
  const QColor backdrop = solidBackdrop(this);
  if (testAttribute(Qt::WA_OpaquePaintEvent)) {
    // Nothing under the card was painted: the backdrop first, where the card leaves
    // pixels uncovered (around it, and the rows of its rounded ends), rect by rect of
    // the dirty region as the parent's own fill would go.
    const int w = width(), h = height();
    const int top = static_cast<int>(std::ceil(box.top() + kCardRadius));
    const int bottom = static_cast<int>(std::floor(box.bottom() - kCardRadius));
    const QColor under = backdrop.isValid() ? backdrop : backdrop_;
    QVarLengthArray<QRect, 4> around{rect()};
    if (backdrop.isValid() && bottom > top)
      around = {QRect(0, 0, w, top), QRect(0, bottom, w, h - bottom), QRect(0, top, margin_, bottom - top),
                QRect(w - margin_, top, margin_, bottom - top)};
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& d : event->region()) {
      for (const QRect& r : around) {
        if (const QRect part = r & d; !part.isEmpty()) p.fillRect(part, under);
      }
    }
    p.setRenderHint(QPainter::Antialiasing);
    // The backdrop is no longer known (nothing told the card): see-through from the next paint.
    if (!backdrop.isValid()) {
      setAttribute(Qt::WA_OpaquePaintEvent, false);
      update();
    }
  }
  if (backdrop.isValid()) backdrop_ = backdrop;
  paintRoundedCard(p, box, kCardRadius, colour_, event->region(), backdrop);
}

}  // namespace talmora
