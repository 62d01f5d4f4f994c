#include "platform/scroll_bar_style.h"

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
                           static_cast<qint64>(o.palette.cacheKey()),
                           static_cast<qint64>(dpr * 100)};
  for (qint64 f : fields) {
    key += QString::number(f);
    key += QLatin1Char(',');
  }
  return key;
}

}  // namespace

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
    QPainter p(&image);
    p.setFont(painter->font());
    QProxyStyle::drawComplexControl(control, &at, &p, widget);
    p.end();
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
