#include "platform/scroll_bar_style.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionSlider>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/theme.h"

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

QPixmap ScrollBarCacheStyle::picture(const QStyleOptionSlider& bar, qreal dpr, const QFont& font,
                                     const QWidget* widget) const {
  const QString key = barKey(bar, dpr, serial_);
  QPixmap image;
  if (QPixmapCache::find(key, &image)) return image;
  // A see-through bar is drawn in place each time: blended from a picture, its
  // antialiased edges would round differently.
  const QString seeThrough = key + QLatin1Char('~');
  QPixmap mark;
  if (QPixmapCache::find(seeThrough, &mark)) return QPixmap();
  QImage drawn(bar.rect.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  drawn.setDevicePixelRatio(dpr);
  drawn.fill(Qt::transparent);
  QStyleOptionSlider at(bar);
  at.rect.moveTopLeft(QPoint(0, 0));
  // A tall bar is drawn a strip at a time, each on an image of its own: the raster
  // engine hands a fill of many rows to worker threads, and waking them costs more
  // than the fill. (A sideways bar is drawn whole: cut across, its antialiased ends
  // would not come out the same.)
  const int rows = drawn.height();
  if (rows <= kPaintStripRows) {
    QPainter p(&drawn);
    p.setFont(font);
    QProxyStyle::drawComplexControl(CC_ScrollBar, &at, &p, widget);
  } else {
    QPainter whole(&drawn);
    whole.setCompositionMode(QPainter::CompositionMode_Source);
    QImage strip(drawn.width(), kPaintStripRows, QImage::Format_ARGB32_Premultiplied);
    strip.setDevicePixelRatio(dpr);
    for (int y = 0; y < rows; y += kPaintStripRows) {
      strip.fill(Qt::transparent);
      QPainter p(&strip);
      p.setFont(font);
      p.translate(0, -y / dpr);
      QProxyStyle::drawComplexControl(CC_ScrollBar, &at, &p, widget);
      p.end();
      whole.drawImage(QPointF(0, y / dpr), strip);
    }
  }
  // The pixmap of an opaque picture has no alpha channel: it is copied rather than blended.
  image = QPixmap::fromImage(drawn);
  if (image.hasAlphaChannel()) {
    QPixmapCache::insert(seeThrough, QPixmap(1, 1));
    return QPixmap();
  }
  image.setDevicePixelRatio(dpr);
  QPixmapCache::insert(key, image);
  return image;
}

namespace {

// Copies a bar's picture (a pixmap or an image), a tall one in strips.
template <class Picture>
void copyBar(QPainter* painter, const QRect& at, const Picture& image, qreal dpr) {
  constexpr bool pixmap = std::is_same_v<Picture, QPixmap>;
  if (dpr != 1.0 || at.height() <= kPaintStripRows) {
    if constexpr (pixmap)
      painter->drawPixmap(at.topLeft(), image);
    else
      painter->drawImage(at.topLeft(), image);
    return;
  }
  for (int y = 0; y < at.height(); y += kPaintStripRows) {
    const int rows = std::min(kPaintStripRows, at.height() - y);
    const QRect target(at.left(), at.top() + y, at.width(), rows), source(0, y, at.width(), rows);
    if constexpr (pixmap)
      painter->drawPixmap(target, image, source);
    else
      painter->drawImage(target, image, source);
  }
}

// Two opaque pictures of one size mixed, a share `t` (0 to 1) of the way from `from` to
// `to`, channel by channel; kept in one image that the next mix reuses.
const QImage& mixed(const QImage& from, const QImage& to, double t) {
  static QImage mix;
  if (mix.size() != from.size()) mix = QImage(from.size(), QImage::Format_RGB32);
  mix.setDevicePixelRatio(from.devicePixelRatio());
  const QImage a = from.convertToFormat(QImage::Format_RGB32), b = to.convertToFormat(QImage::Format_RGB32);
  const quint32 w = static_cast<quint32>(std::lround(std::clamp(t, 0.0, 1.0) * 256));
  const int width = mix.width(), height = mix.height();
  for (int y = 0; y < height; ++y) {
    const auto* __restrict pa = reinterpret_cast<const quint32*>(a.constScanLine(y));
    const auto* __restrict pb = reinterpret_cast<const quint32*>(b.constScanLine(y));
    auto* __restrict out = reinterpret_cast<quint32*>(mix.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const quint32 rb = ((pa[x] & 0xff00ff) * (256 - w) + (pb[x] & 0xff00ff) * w) >> 8;
      const quint32 g = ((pa[x] & 0xff00) * (256 - w) + (pb[x] & 0xff00) * w) >> 8;
      out[x] = 0xff000000 | (rb & 0xff00ff) | (g & 0xff00);
    }
  }
  return mix;
}

// The bar as drawn at each end of the theme blend that runs, when its colours are the
// blend's: nothing otherwise.
std::optional<std::pair<QStyleOptionSlider, QStyleOptionSlider>> blendEnds(const QStyleOptionSlider& bar) {
  const ThemeSwitcher& theme = ThemeSwitcher::instance();
  if (theme.blendShare() >= 1) return std::nullopt;
  std::pair<QStyleOptionSlider, QStyleOptionSlider> ends{bar, bar};
  bool blends = false;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (QPalette::ColorRole r : ScrollBarCacheStyle::kBarRoles) {
      const QBrush& b = bar.palette.brush(g, r);
      if (b.style() != Qt::SolidPattern) return std::nullopt;
      const auto colours = theme.blendEnds(b.color());
      if (!colours) return std::nullopt;
      if (colours->first == colours->second) continue;
      ends.first.palette.setColor(g, r, colours->first);
      ends.second.palette.setColor(g, r, colours->second);
      blends = true;
    }
  }
  if (!blends) return std::nullopt;
  return ends;
}

}  // namespace

void ScrollBarCacheStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                             QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar || option->rect.isEmpty() ||
      baseStyle()->styleHint(SH_ScrollBar_Transient, option, widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  // While the theme blends, a bar in its colours fades from its picture in the colours it
  // blends from into the one in the colours it blends to: each frame's colours would draw
  // (and keep) a picture of their own.
  if (const auto ends = blendEnds(*bar)) {
    const QPixmap from = picture(ends->first, dpr, painter->font(), widget);
    const QPixmap to = picture(ends->second, dpr, painter->font(), widget);
    if (!from.isNull() && !to.isNull()) {
      copyBar(painter, option->rect, mixed(from.toImage(), to.toImage(), ThemeSwitcher::instance().blendShare()), dpr);
      return;
    }
  }
  const QPixmap image = picture(*bar, dpr, painter->font(), widget);
  if (image.isNull()) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  copyBar(painter, option->rect, image, dpr);
}

}  // namespace talmora
