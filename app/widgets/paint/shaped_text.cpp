#include "widgets/paint/shaped_text.h"

#include <QCache>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "widgets/paint/recent_cache.h"

namespace talmora {

namespace {

// What the painter lays out over several lines or with tab stops.
bool leftToPainter(const QString& text) {
  for (QChar c : text) {
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator)
      return true;
  }
  return false;
}

}  // namespace

struct ShapedText::Shape {
  QTextLayout layout;
  qreal width = 0;
  qreal advance = 0;
  qreal height = 0;
  quint64 id;  // names the shape's line pictures
  Shape(const QString& text, const QFont& font, QPaintDevice* device) : layout(text, font, device) {
    static quint64 made = 0;
    id = ++made;
  }
};

namespace {
// A line drawn again and again in one pen at one fraction of a pixel is kept as the
// premultiplied picture its glyphs leave on a clear image, and blended from it: where no
// two glyphs share a pixel, blending the picture is the same arithmetic, pixel for pixel,
// as blending the glyphs one by one. A picture is made only after a line has been seen a
// few times, and kept only when that holds for every pixel and when the line drawn on the
// device left what the picture leaves.
constexpr int kSightingsBeforePicture = 3;
constexpr int kFailuresBeforeDirect = 2;
constexpr qsizetype kPictureBytes = 6 * 1024 * 1024;
constexpr qsizetype kSightingBytes = 64;

struct PictureKey {
  quint64 shape;
  int line;
  quint64 pen;
  int fx, fy;  // the origin's fraction of a device pixel, in 4096ths
  int hints;
  int format;
  bool operator==(const PictureKey&) const = default;
};

size_t qHash(const PictureKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.shape, k.line, k.pen, k.fx, k.fy, k.hints, k.format);
}

struct Picture {
  int sightings = 0;
  int failures = 0;
  bool made = false;
  QImage image;  // null: the line leaves nothing
  QPoint at;     // its top-left from the whole device pixel of the line's origin
};

// Pictures are made in spare time: in all, a tenth of the time that passes, and at most
// half a millisecond of it at once, so that no frame waits long for them.
class MakingTime {
public:
  MakingTime() { clock_.start(); }
  bool left() {
    const qint64 now = clock_.nsecsElapsed();
    credit_ = std::min(kMost, credit_ + (now - last_) / 10);
    last_ = now;
    return credit_ > 0;
  }
  void spend(qint64 ns) { credit_ -= ns; }

private:
  static constexpr qint64 kMost = 500'000;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 credit_ = kMost;
};

QCache<PictureKey, Picture>& pictures() {
  static QCache<PictureKey, Picture> cache(kPictureBytes);
  return cache;
}

// What a picture stands in for a line on: the painter's image, how far the painter moves
// onto it and the pen, read once for all the lines of a text.
struct PictureTarget {
  QImage* device;
  QPointF shift;
  quint64 pen;
};

// The target when a picture can stand for a line drawn with the painter: the raster engine
// on a plain image, only moved, fully opaque, blending over, in a solid pen.
std::optional<PictureTarget> pictureTarget(QPainter& p, const QFont& font) {
  QPaintEngine* engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return std::nullopt;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
    return std::nullopt;
  const QTransform t = p.deviceTransform();
  if (image->devicePixelRatio() != 1.0 || t.type() > QTransform::TxTranslate) return std::nullopt;
  if (p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver) return std::nullopt;
  const QPen& pen = p.pen();
  if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern) return std::nullopt;
  if (font.underline() || font.overline() || font.strikeOut()) return std::nullopt;
  return PictureTarget{image, QPointF(t.dx(), t.dy()), pen.color().rgba64()};
}

// Where a line's picture is drawn: the line's box with room around it for ink that
// reaches past it, in device pixels from the whole pixel of the line's origin.
QRect pictureFrame(const QTextLine& line) {
  const int pad = int(std::ceil(line.ascent() / 3)) + 2;
  return QRect(int(line.x()) - pad, int(line.y()) - pad, int(std::ceil(line.naturalTextWidth())) + 2 * pad,
               int(std::ceil(line.ascent() + line.descent())) + 2 * pad);
}

// The line's picture, checked against its glyphs drawn apart in four sets by turns: it
// stands for the line only when no pixel takes ink from two sets and every pixel is the
// one its set left. Glyphs three apart or nearer never share a pixel then. The picture
// and the four sets are drawn one under the other on one image.
std::optional<Picture> makePicture(const QTextLine& line, const QPainter& p, qreal fx, qreal fy) {
  if (line.x() != std::floor(line.x()) || line.y() != std::floor(line.y())) return std::nullopt;
  constexpr int kSets = 4;
  const QRect frame = pictureFrame(line);
  const int w = frame.width(), h = frame.height();
  QImage image(w, h * (1 + kSets), QImage::Format_ARGB32_Premultiplied);
  image.fill(0);
  {
    QPainter q(&image);
    q.setRenderHints(p.renderHints());
    q.setPen(p.pen());
    const QPointF origin(fx - frame.x(), fy - frame.y());
    line.draw(&q, origin);
    const QList<QGlyphRun> runs = line.glyphRuns();
    for (int k = 0; k < kSets; ++k) {
      int n = 0;
      for (const QGlyphRun& run : runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> someGlyphs;
        QList<QPointF> somePositions;
        for (qsizetype i = 0; i < glyphs.size(); ++i, ++n) {
          if (n % kSets != k) continue;
          someGlyphs.push_back(glyphs[i]);
          somePositions.push_back(positions[i]);
        }
        if (someGlyphs.isEmpty()) continue;
        QGlyphRun some = run;
        some.setGlyphIndexes(someGlyphs);
        some.setPositions(somePositions);
        q.drawGlyphRun(origin + QPointF(0, h * (1 + k)), some);
      }
    }
  }
  int left = w, top = h, right = -1, bottom = -1;  // the ink's box
  for (int y = 0; y < h; ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const auto* s0 = reinterpret_cast<const QRgb*>(image.constScanLine(y + h));
    const auto* s1 = reinterpret_cast<const QRgb*>(image.constScanLine(y + 2 * h));
    const auto* s2 = reinterpret_cast<const QRgb*>(image.constScanLine(y + 3 * h));
    const auto* s3 = reinterpret_cast<const QRgb*>(image.constScanLine(y + 4 * h));
    for (int x = 0; x < w; ++x) {
      const QRgb any = s0[x] | s1[x] | s2[x] | s3[x];
      if (any != a[x]) return std::nullopt;
      if (any == 0) continue;
      if ((s0[x] != 0) + (s1[x] != 0) + (s2[x] != 0) + (s3[x] != 0) > 1) return std::nullopt;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  Picture picture;
  picture.made = true;
  if (right < 0) return picture;
  // Ink on the edge may have been cut off.
  if (left == 0 || top == 0 || right == w - 1 || bottom == h - 1) return std::nullopt;
  const QRect ink(QPoint(left, top), QPoint(right, bottom));
  picture.image = image.copy(ink);
  picture.at = ink.topLeft() + frame.topLeft();
  return picture;
}

// Whether the line drawn on the device over `before` (at `box`) left what the picture,
// placed at `pictureAt`, leaves there within the same clip (device pixels).
bool leftThePicture(const QImage& device, const QRect& box, QImage before, const QImage& picture,
                    const QPoint& pictureAt, const std::optional<QRegion>& clip) {
  {
    QPainter q(&before);
    if (clip) q.setClipRegion(clip->translated(-box.topLeft()));
    q.drawImage(pictureAt - box.topLeft(), picture);
  }
  for (int y = 0; y < box.height(); ++y) {
    const auto* d = reinterpret_cast<const QRgb*>(device.constScanLine(box.top() + y)) + box.left();
    const auto* b = reinterpret_cast<const QRgb*>(before.constScanLine(y));
    if (!std::equal(b, b + box.width(), d)) return false;
  }
  return true;
}

// The clip the painter draws within, in device pixels; none when it draws everywhere.
std::optional<QRegion> deviceClip(QPainter& p) {
  std::optional<QRegion> clip;
  if (const QRegion system = p.paintEngine()->systemClip(); !system.isEmpty()) clip = system;
  if (p.hasClipping()) {
    const QRegion own = p.deviceTransform().map(p.clipRegion());
    clip = clip ? *clip & own : own;
  }
  return clip;
}

// Draws line `index` of `shape` with its origin at `origin`, from its picture when it has one.
void drawTextLine(QPainter& p, const std::optional<PictureTarget>& target, const QTextLayout& layout, quint64 shape,
                  int index, const QPointF& origin) {
  const QTextLine line = layout.lineAt(index);
  if (!target) {
    line.draw(&p, origin);
    return;
  }
  QImage* device = target->device;
  const QPointF shift = target->shift;
  const QPointF at = origin + shift;
  const qreal ix = std::floor(at.x()), iy = std::floor(at.y());
  const qreal fx = (at.x() - ix) * 4096, fy = (at.y() - iy) * 4096;
  if (fx != std::floor(fx) || fy != std::floor(fy)) {
    line.draw(&p, origin);
    return;
  }
  const PictureKey key{shape, index, target->pen, int(fx), int(fy), int(p.renderHints()), int(device->format())};
  QCache<PictureKey, Picture>& cache = pictures();
  Picture* picture = cache.object(key);
  if (!picture) {
    picture = new Picture;
    if (!cache.insert(key, picture, kSightingBytes)) picture = nullptr;
  }
  if (picture && picture->made) {
    if (!picture->image.isNull()) p.drawImage(QPointF(ix, iy) + picture->at - shift, picture->image);
    return;
  }
  if (!picture || picture->failures >= kFailuresBeforeDirect || ++picture->sightings < kSightingsBeforePicture) {
    line.draw(&p, origin);
    return;
  }
  // Made only for a line that shows: it is checked against what the line leaves on the device.
  const QPoint whole{int(ix), int(iy)};
  static MakingTime making;
  if (!making.left()) {
    line.draw(&p, origin);
    return;
  }
  const QRect lineBox = QRectF(at + line.position(), QSizeF(line.naturalTextWidth(), line.height())).toAlignedRect();
  const std::optional<QRegion> clip = deviceClip(p);
  if (!device->rect().intersects(lineBox) || (clip && !clip->intersects(lineBox))) {
    line.draw(&p, origin);
    return;
  }
  QElapsedTimer spent;
  spent.start();
  std::optional<Picture> made = makePicture(line, p, fx / 4096, fy / 4096);
  making.spend(spent.nsecsElapsed());
  if (!made) {
    picture->failures = kFailuresBeforeDirect;
    line.draw(&p, origin);
    return;
  }
  const QRect box = QRect(whole + made->at, made->image.size()) & device->rect();
  if (!made->image.isNull() && (box.isEmpty() || (clip && !clip->intersects(box)))) {
    line.draw(&p, origin);  // nothing of it shows to check it by
    return;
  }
  QImage before = made->image.isNull() ? QImage() : device->copy(box);
  line.draw(&p, origin);
  // Handed over: the check paints the picture on it.
  if (!before.isNull() && !leftThePicture(*device, box, std::move(before), made->image, whole + made->at, clip)) {
    ++picture->failures;
    return;
  }
  auto* kept = new Picture(std::move(*made));
  cache.insert(key, kept, std::max(kSightingBytes, kept->image.sizeInBytes()));
}

struct ShapeKey {
  QString text;
  QFont font;
  qreal wrapWidth;
  int dpiX, dpiY;
  bool operator==(const ShapeKey& o) const {
    return wrapWidth == o.wrapWidth && dpiX == o.dpiX && dpiY == o.dpiY && text == o.text && font == o.font;
  }
};

struct ShapeKeyHash {
  std::size_t operator()(const ShapeKey& k) const { return qHashMulti(0, k.text, k.font, k.wrapWidth, k.dpiX, k.dpiY); }
};

}  // namespace

ShapedText::ShapedText() = default;
ShapedText::~ShapedText() = default;
ShapedText::ShapedText(ShapedText&&) noexcept = default;
ShapedText& ShapedText::operator=(ShapedText&&) noexcept = default;

qreal ShapedText::width() const { return shape_ ? shape_->width : 0; }

qreal ShapedText::advance() const { return shape_ ? shape_->advance : 0; }

qreal ShapedText::height() const { return shape_ ? shape_->height : 0; }

ShapedText::Device::Device(QPaintDevice* d)
    : device(d), dpiX(d ? d->logicalDpiX() : 0), dpiY(d ? d->logicalDpiY() : 0) {}

void ShapedText::set(const QString& text, const QFont& font, QPaintDevice* device, qreal wrapWidth) {
  if (unchanged(text, font, wrapWidth < 0 ? -1 : wrapWidth)) return;
  set(text, font, Device(device), wrapWidth);
}

void ShapedText::set(const QString& text, const QFont& font, const Device& device, qreal wrapWidth) {
  if (wrapWidth < 0) wrapWidth = -1;
  if (unchanged(text, font, wrapWidth)) return;
  made_ = true;
  text_ = text;
  font_ = font;
  wrapWidth_ = wrapWidth;
  shape_.reset();
  if (text.isEmpty() || leftToPainter(text)) return;
  // Kept for a while after the last holder lets a shape go.
  static RecentCache<ShapeKey, std::shared_ptr<const Shape>, ShapeKeyHash> cache(2048);
  ShapeKey key{text, font, wrapWidth, device.dpiX, device.dpiY};
  if (const auto* kept = cache.find(key)) {
    shape_ = *kept;
    return;
  }
  auto shape = std::make_shared<Shape>(text, font, device.device);
  // Laid out as the painter lays out a text in a rectangle: lines a leading apart,
  // each on a whole pixel.
  QTextLayout& layout = shape->layout;
  QTextOption option;
  option.setAlignment(Qt::AlignLeft);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  const qreal lineWidth = wrapWidth < 0 ? qreal(0x01000000) : wrapWidth;
  const qreal leading = QFontMetricsF(font).leading();
  qreal y = -leading;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(lineWidth);
    y = std::ceil(y + leading);
    line.setPosition(QPointF(0, y));
    y += line.ascent() + line.descent();
    shape->width = std::max(shape->width, line.naturalTextWidth());
    shape->advance = std::max(shape->advance, line.horizontalAdvance());
  }
  layout.endLayout();
  shape->height = y;
  cache.add(std::move(key), shape);
  shape_ = std::move(shape);
}

void ShapedText::draw(QPainter& p, const QRectF& r, int flags) const {
  if (!shape_) {
    if (!text_.isEmpty()) p.drawText(r, flags, text_);
    return;
  }
  const QTextLayout& layout = shape_->layout;
  // The painter stops at the first line that reaches the box's bottom: the lines it
  // lays out place the text in the box.
  int lines = 0;
  qreal width = 0, height = 0;
  for (const int n = layout.lineCount(); lines < n;) {
    const QTextLine line = layout.lineAt(lines++);
    height = line.y() + line.ascent() + line.descent();
    width = std::max(width, line.naturalTextWidth());
    if (height >= r.height()) break;
  }
  qreal y = 0;
  if (flags & Qt::AlignBottom)
    y = r.height() - height;
  else if (flags & Qt::AlignVCenter)
    y = (r.height() - height) / 2;
  // The box's place follows the widest natural width, a line's its advance (they
  // differ by trailing spaces).
  auto along = [&](qreal w) {
    if (flags & Qt::AlignRight) return r.width() - w;
    if (flags & Qt::AlignHCenter) return (r.width() - w) / 2;
    return qreal(0);
  };
  // A text larger than its box is clipped to it, as the painter does.
  const bool clip = !r.contains(QRectF(r.x() + along(width), r.y() + y, width, height));
  if (clip) {
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
  }
  const std::optional<PictureTarget> target = pictureTarget(p, layout.font());
  for (int i = 0; i < lines; ++i) {
    const QTextLine line = layout.lineAt(i);
    drawTextLine(p, target, layout, shape_->id, i, QPointF(r.x() + along(line.horizontalAdvance()), r.y() + y));
  }
  if (clip) p.restore();
}

}  // namespace talmora
