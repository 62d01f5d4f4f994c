#include "platform/scroll_bar_style.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionSlider>

#include <algorithm>
#include <array>
#include <atomic>

namespace talmora {

namespace {

// Everything the base style reads when it draws a scroll bar, as raw numbers: the key
// is built on every repaint of a bar.
QString barKey(const QStyleOptionSlider& o, qreal dpr, quint64 style) {
  std::array<quint64, 26> fields{style,
                                 static_cast<quint64>(o.rect.width()),
                                 static_cast<quint64>(o.rect.height()),
                                 static_cast<quint64>(o.state),
                                 static_cast<quint64>(o.subControls),
                                 static_cast<quint64>(o.activeSubControls),
                                 static_cast<quint64>(o.orientation),
                                 static_cast<quint64>(o.direction),
                                 static_cast<quint64>(o.minimum),
                                 static_cast<quint64>(o.maximum),
                                 static_cast<quint64>(o.sliderPosition),
                                 static_cast<quint64>(o.sliderValue),
                                 static_cast<quint64>(o.singleStep),
                                 static_cast<quint64>(o.pageStep),
                                 o.upsideDown ? 1u : 0u,
                                 static_cast<quint64>(o.palette.currentColorGroup()),
                                 static_cast<quint64>(dpr * 100)};
  // The bar's own colours; a brush other than a plain colour keys the whole palette.
  std::size_t n = 17;
  const auto colours = [&] {
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      for (QPalette::ColorRole r : ScrollBarCacheStyle::kBarRoles) {
        const QBrush& b = o.palette.brush(g, r);
        if (b.style() != Qt::SolidPattern) return false;
        fields[n++] = b.color().rgba64();
      }
    }
    return true;
  };
  if (!colours()) {
    fields[17] = o.palette.cacheKey();
    n = 18;
  }
  static_assert(sizeof(QChar) * 4 == sizeof(quint64));
  // A key of plain colours is 26 numbers long, one of a whole palette 18.
  QString key = QStringLiteral("talmora-scrollbar:");
  key.append(reinterpret_cast<const QChar*>(fields.data()), static_cast<qsizetype>(n * 4));
  return key;
}

}  // namespace

const QPalette::ColorRole ScrollBarCacheStyle::kBarRoles[3] = {QPalette::Window, QPalette::WindowText,
                                                               QPalette::Button};

ScrollBarCacheStyle::ScrollBarCacheStyle()
    : serial_([] {
        static std::atomic<quint64> next{0};
        return ++next;
      }()) {}

void ScrollBarCacheStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar || option->rect.isEmpty() ||
      baseStyle()->styleHint(SH_ScrollBar_Transient, option, widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QString key = barKey(*bar, dpr, serial_);
  QPixmap image;
  if (!QPixmapCache::find(key, &image)) {
    // A see-through bar is drawn in place each time: blended from a picture, its
    // antialiased edges would round differently.
    const QString seeThrough = key + QLatin1Char('~');
    QPixmap mark;
    if (QPixmapCache::find(seeThrough, &mark)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    QImage drawn(option->rect.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(dpr);
    drawn.fill(Qt::transparent);
    QStyleOptionSlider at(*bar);
    at.rect.moveTopLeft(QPoint(0, 0));
    // A tall bar is drawn a strip at a time, each on an image of its own: the raster
    // engine hands a fill of many rows to worker threads, and waking them costs more
    // than the fill. (A sideways bar is drawn whole: cut across, its antialiased ends
    // would not come out the same.)
    const int rows = drawn.height();
    if (rows <= kPaintStripRows) {
      QPainter p(&drawn);
      p.setFont(painter->font());
      QProxyStyle::drawComplexControl(control, &at, &p, widget);
    } else {
      QPainter whole(&drawn);
      whole.setCompositionMode(QPainter::CompositionMode_Source);
      QImage strip(drawn.width(), kPaintStripRows, QImage::Format_ARGB32_Premultiplied);
      strip.setDevicePixelRatio(dpr);
      for (int y = 0; y < rows; y += kPaintStripRows) {
        strip.fill(Qt::transparent);
        QPainter p(&strip);
        p.setFont(painter->font());
        p.translate(0, -y / dpr);
        QProxyStyle::drawComplexControl(control, &at, &p, widget);
        p.end();
        whole.drawImage(QPointF(0, y / dpr), strip);
      }
    }
    // The pixmap of an opaque picture has no alpha channel: it is copied rather than blended.
    image = QPixmap::fromImage(drawn);
    if (image.hasAlphaChannel()) {
      QPixmapCache::insert(seeThrough, QPixmap(1, 1));
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    image.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, image);
  }
  // A tall picture is copied in strips.
  const QRect at = option->rect;
  if (dpr != 1.0 || at.height() <= kPaintStripRows) {
    painter->drawPixmap(at.topLeft(), image);
    return;
  }
  for (int y = 0; y < at.height(); y += kPaintStripRows) {
    const int rows = std::min(kPaintStripRows, at.height() - y);
    painter->drawPixmap(QRect(at.left(), at.top() + y, at.width(), rows), image, QRect(0, y, at.width(), rows));
  }
}

}  // namespace talmora
