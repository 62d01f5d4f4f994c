#include "platform/scroll_bar_style.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionSlider>

#include <algorithm>

namespace talmora {

namespace {

// Everything the base style reads when it draws a scroll bar.
QString barKey(const QStyleOptionSlider& o, qreal dpr) {
  QString key = QStringLiteral("talmora-scrollbar:");
  const qint64 fields[] = {o.rect.width(),
                           o.rect.height(),
                           static_cast<qint64>(o.state),
                           static_cast<qint64>(o.subControls),
                           static_cast<qint64>(o.activeSubControls),
                           o.orientation,
                           o.direction,
                           o.minimum,
                           o.maximum,
                           o.sliderPosition,
                           o.sliderValue,
                           o.singleStep,
                           o.pageStep,
                           o.upsideDown ? 1 : 0,
                           static_cast<qint64>(o.palette.currentColorGroup()),
                           static_cast<qint64>(dpr * 100)};
  for (qint64 f : fields) {
    key += QString::number(f);
    key += QLatin1Char(',');
  }
  // The bar's own colours; a brush other than a plain colour keys the whole palette.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (QPalette::ColorRole r : ScrollBarCacheStyle::kBarRoles) {
      const QBrush& b = o.palette.brush(g, r);
      if (b.style() != Qt::SolidPattern) {
        key += QLatin1Char('p') + QString::number(o.palette.cacheKey());
        return key;
      }
      key += QString::number(b.color().rgba64(), 16);
      key += QLatin1Char(',');
    }
  }
  return key;
}

}  // namespace

const QPalette::ColorRole ScrollBarCacheStyle::kBarRoles[3] = {QPalette::Window, QPalette::WindowText,
                                                               QPalette::Button};

ScrollBarCacheStyle::ScrollBarCacheStyle() = default;

void ScrollBarCacheStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar || option->rect.isEmpty() ||
      baseStyle()->styleHint(SH_ScrollBar_Transient, option, widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  const QString key = barKey(*bar, dpr);
  QPixmap image;
  if (!QPixmapCache::find(key, &image)) {
    image = QPixmap(option->rect.size() * dpr);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QStyleOptionSlider at(*bar);
    at.rect.moveTopLeft(QPoint(0, 0));
    // A tall bar is drawn a strip at a time, each on an image of its own: the raster
    // engine hands a fill of many rows to worker threads, and waking them costs more
    // than the fill. (A sideways bar is drawn whole: cut across, its antialiased ends
    // would not come out the same.)
    const int rows = image.height();
    if (rows <= kPaintStripRows) {
      QPainter p(&image);
      p.setFont(painter->font());
      QProxyStyle::drawComplexControl(control, &at, &p, widget);
    } else {
      QPainter whole(&image);
      whole.setCompositionMode(QPainter::CompositionMode_Source);
      QImage strip(image.width(), kPaintStripRows, QImage::Format_ARGB32_Premultiplied);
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
