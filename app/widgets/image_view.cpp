/*
 * Shows one picture from a local asset or a web address, falling back to a name tile or a neutral
 * placeholder while no picture is loaded. Local assets load through a process-wide cache. Remote
 * pictures arrive asynchronously and are kept only if no newer source was set meanwhile. Painting
 * can be cached in an image when blitting it gives the same pixels as drawing: each setter,
 * resize, font or direction change forgets that image. The first paint after a change draws
 * directly, and later paints blit the kept image.
 */
#include "widgets/image_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextLayout>
#include <QUrl>

#include <cmath>

#include "platform/http_client.h"
#include "platform/image_palette.h"
#include "platform/theme.h"
#include "widgets/paint/card_frame.h"
#include "widgets/paint/shaped_text.h"

namespace talmora {

namespace {

QStringList imageRoots() {
  // The search roots are computed once: the assets folder beside the binary, then the binary's own
  // folder.
  static const QStringList roots = [] {
    QStringList r;
    const QString app = QCoreApplication::applicationDirPath();
    r << app + "/assets" << app;
    return r;
  }();
  return roots;
}

}  // namespace

QString resolveImageFile(const QString& path) {
  if (path.isEmpty()) return {};
  // An absolute path is returned as given when it exists, without searching the roots.
  if (QFileInfo(path).isAbsolute()) return QFileInfo::exists(path) ? path : QString();
  for (const QString& root : imageRoots()) {
    const QString candidate = QDir(root).filePath(path);
    if (QFileInfo(candidate).isFile()) return candidate;
  }
  return {};
}

QPixmap loadAssetPixmap(const QString& path) {
  // Failures are cached too, as null pixmaps, so a missing file is not searched again; entries are
  // never removed.
  static QHash<QString, QPixmap> cache;
  auto it = cache.constFind(path);
  if (it != cache.constEnd()) return *it;
  QPixmap pm;
  const QString file = resolveImageFile(path);
  if (!file.isEmpty()) pm.load(file);
  cache.insert(path, pm);
  return pm;
}

void paintImagePlaceholder(QPainter& p, const QRectF& box, bool round) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xE0, 0xE0, 0xE0));
  if (round) {
    p.drawEllipse(box);
  } else {
    p.drawRoundedRect(box, 4, 4);
  }
  // A plain silhouette: a circle above a shoulder arc.
  const double s = std::min(box.width(), box.height());
  // Below 12 pixels only the background shape is drawn.
  if (s >= 12) {
    const QPointF c = box.center();
    p.setBrush(QColor(0xBD, 0xBD, 0xBD));
    p.drawEllipse(QPointF(c.x(), c.y() - s * 0.1), s * 0.16, s * 0.16);
    QPainterPath body;
    body.addEllipse(QPointF(c.x(), c.y() + s * 0.3), s * 0.28, s * 0.2);
    QPainterPath clip;
    if (round)
      clip.addEllipse(box);
    else
      clip.addRect(box);
    // The body ellipse reaches past the box's lower edge; intersecting with the box or circle cuts
    // it off at the border.
    p.drawPath(body.intersected(clip));
  }
  p.restore();
}

QString nameTileLines(const QString& name, const QFont& font, const QSizeF& box) {
  const QFontMetricsF fm(font);
  // Lines that fit the height, never fewer than one: a 40-pixel box with 15-pixel line spacing
  // holds 2.
  const int most = std::max(1, static_cast<int>(box.height() / fm.lineSpacing()));
  QTextLayout layout(name, font);
  QTextOption wrap;
  wrap.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(wrap);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(box.width());
    // The last line that fits takes the rest of the name.
    const bool last = static_cast<int>(lines.size()) + 1 == most;
    // The last allowed line takes all remaining text, which the elision below then cuts to the
    // width.
    const QString part = last ? name.mid(line.textStart()) : name.mid(line.textStart(), line.textLength());
    lines << fm.elidedText(part.trimmed(), Qt::ElideRight, box.width());
    if (last) break;
  }
  layout.endLayout();
  return lines.join(QLatin1Char('\n'));
}

void paintNameTile(QPainter& p, const QRectF& box, bool round, const QString& name, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  if (round) {
    p.drawEllipse(box);
  } else {
    paintRoundedCard(p, box, 6, color, QRegion(box.toAlignedRect()));
  }
  const double s = std::min(box.width(), box.height());
  // Tiles smaller than 24 pixels show only the colour.
  if (!name.isEmpty() && s >= 24) {
    QFont f = p.font();
    f.setBold(true);
    // Font grows with the tile, one seventh of its side, kept within 9 to 20 pixels: side 70 gives
    // 10, side 49 gives 9.
    f.setPixelSize(std::clamp(static_cast<int>(s / 7), 9, 20));
    p.setFont(f);
    p.setPen(readableOn(QColor(0x21, 0x21, 0x21), color));
    const double inset = round ? s * 0.15 : 6;
    const QRectF r = box.adjusted(inset, inset, -inset, -inset);
    // The shape comes from those kept for every holder: a tile is painted often, its name
    // shaped once.
    ShapedText text;
    text.set(name, f, p.device(), r.width());
    // When the wrapped name does not fit, the elided lines from nameTileLines are drawn instead.
    if (text.height() <= r.height() && text.width() <= r.width())
      text.draw(p, r, Qt::AlignCenter | Qt::TextWordWrap);
    else
      p.drawText(r, Qt::AlignCenter, nameTileLines(name, f, r.size()));
  }
  p.restore();
}

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ImageView::setSource(const QString& path, bool remote) {
  // A local path equal to the current one is ignored, but a remote one is always fetched again.
  if (path == source_ && !remote) return;
  source_ = path;
  // Bumping the generation makes any fetch still in flight discard its answer.
  ++generation_;
  pixmap_ = QPixmap();
  if (remote) {
    if (!path.isEmpty()) fetchRemote(path);
  } else {
    pixmap_ = loadAssetPixmap(path);
  }
  repaintContent();
}

void ImageView::fetchRemote(const QString& url) {
  const QUrl u(url);
  // Only http and https addresses are fetched; others leave the placeholder.
  if (!u.isValid() || (u.scheme() != "http" && u.scheme() != "https")) return;
  const int gen = generation_;
  imageHttpClient().get(
      u, {},
      [this, gen](const HttpResponse& r) {
        // Dropped when the source changed since the request, or on a non-200, oversized or
        // undecodable answer.
        if (gen != generation_ || r.status != 200 || r.tooLarge()) return;
        QPixmap pm;
        if (pm.loadFromData(r.body)) {
          pixmap_ = pm;
          repaintContent();
        }
      },
      this);
}

void ImageView::setNameTile(const QString& name, const QColor& color) {
  if (name == tileName_ && color == tileColor_) return;
  tileName_ = name;
  tileColor_ = color;
  setToolTip(name);
  setAccessibleName(name);
  repaintContent();
}

void ImageView::setFit(ImageFit fit) {
  fit_ = fit;
  repaintContent();
}

void ImageView::setAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  repaintContent();
}

void ImageView::setRound(bool round) {
  round_ = round;
  repaintContent();
}

void ImageView::setImageSize(double width, double height) {
  const int w = static_cast<int>(width);
  // A height of 0 or less takes the width, giving a square.
  const int h = static_cast<int>(height > 0 ? height : width);
  setFixedSize(w, h);
}

QSize ImageView::sizeHint() const { return QSize(48, 48); }

void ImageView::forgetPainted() {
  painted_ = QImage();
  paintedOnce_ = false;
}

void ImageView::repaintContent() {
  forgetPainted();
  update();
}

void ImageView::resizeEvent(QResizeEvent* event) {
  forgetPainted();
  QWidget::resizeEvent(event);
}

void ImageView::changeEvent(QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::FontChange || t == QEvent::LayoutDirectionChange) forgetPainted();
  QWidget::changeEvent(event);
}

QRectF ImageView::pictureRect() const {
  const QRectF box = rect();
  QSizeF size = pixmap_.size();
  switch (fit_) {
    // Example: a 200 by 200 picture in a 100 by 50 box under cover scales to 100 by 100, centred
    // at y -25 so it overflows top and bottom.
    case ImageFit::cover: size.scale(box.size(), Qt::KeepAspectRatioByExpanding); break;
    case ImageFit::contain: size.scale(box.size(), Qt::KeepAspectRatio); break;
    case ImageFit::fill: size = box.size(); break;
  }
  double x = box.left() + (box.width() - size.width()) / 2;
  double y = box.top() + (box.height() - size.height()) / 2;
  // An alignment flag pins that edge instead of centring on that axis.
  if (alignment_ & Qt::AlignLeft) x = box.left();
  if (alignment_ & Qt::AlignRight) x = box.right() - size.width();
  if (alignment_ & Qt::AlignTop) y = box.top();
  if (alignment_ & Qt::AlignBottom) y = box.bottom() - size.height();
  return QRectF(QPointF(x, y), size);
}

bool ImageView::keepsPainted() const {
  // Content drawn over pixels that are only partly covered (a circle's rim, a see-through
  // tile, a picture's edge between pixels) blends with the backdrop a unit differently when
  // drawn from an image.
  if (pixmap_.isNull()) return !round_ && (!tileColor_.isValid() || tileColor_.alpha() == 255);
  const QRectF r = pictureRect();
  auto whole = [](qreal v) { return v == std::floor(v); };
  // A picture qualifies only when its rectangle lies on whole pixels and is not clipped to a
  // circle.
  return !round_ && whole(r.left()) && whole(r.top()) && whole(r.width()) && whole(r.height());
}

void ImageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!onWholeDevicePixels(p) || !keepsPainted()) {
    paintContent(p);
    return;
  }
  // Content painted once after a change is often not painted again before the next
  // change (a new weapon's tile): an image pays from the second paint on.
  const bool kept = !painted_.isNull() && painted_.size() == size();
  // The first paint after a change draws directly and only marks it, so content painted once costs
  // no image.
  if (!kept && !paintedOnce_) {
    paintedOnce_ = true;
    paintContent(p);
    return;
  }
  if (!kept) {
    painted_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    painted_.fill(Qt::transparent);
    QPainter content(&painted_);
    // The image's painter takes the widget's font and direction so the name tile renders as it
    // would on screen.
    content.setFont(font());
    content.setLayoutDirection(layoutDirection());
    paintContent(content);
  }
  p.drawImage(0, 0, painted_);
}

void ImageView::paintContent(QPainter& p) const {
  const QRectF box = rect();
  if (pixmap_.isNull()) {
    // A valid tile colour chooses the name tile over the grey placeholder.
    if (tileColor_.isValid())
      paintNameTile(p, box, round_, tileName_, tileColor_);
    else
      paintImagePlaceholder(p, box, round_);
    return;
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (round_) {
    QPainterPath clip;
    clip.addEllipse(box);
    // Round views clip the picture to the ellipse of the whole box.
    p.setClipPath(clip);
  }
  p.drawPixmap(pictureRect(), pixmap_, pixmap_.rect());
}

}  // namespace talmora
