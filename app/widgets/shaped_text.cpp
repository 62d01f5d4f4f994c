#include "widgets/shaped_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <utility>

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
  Shape(const QString& text, const QFont& font, QPaintDevice* device) : layout(text, font, device) {}
};

namespace {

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

// The shapes made last, most recent first; a shape leaves when more newer ones come.
template <typename Shape>
class ShapeCache {
public:
  static constexpr std::size_t kCapacity = 2048;

  std::shared_ptr<const Shape> find(const ShapeKey& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
  }

  void add(ShapeKey key, std::shared_ptr<const Shape> shape) {
    order_.emplace_front(std::move(key), std::move(shape));
    index_[order_.front().first] = order_.begin();
    if (order_.size() > kCapacity) {
      index_.erase(order_.back().first);
      order_.pop_back();
    }
  }

private:
  std::list<std::pair<ShapeKey, std::shared_ptr<const Shape>>> order_;
  std::unordered_map<ShapeKey, typename decltype(order_)::iterator, ShapeKeyHash> index_;
};

}  // namespace

ShapedText::ShapedText() = default;
ShapedText::~ShapedText() = default;
ShapedText::ShapedText(ShapedText&&) noexcept = default;
ShapedText& ShapedText::operator=(ShapedText&&) noexcept = default;

qreal ShapedText::width() const { return shape_ ? shape_->width : 0; }

qreal ShapedText::advance() const { return shape_ ? shape_->advance : 0; }

qreal ShapedText::height() const { return shape_ ? shape_->height : 0; }

void ShapedText::set(const QString& text, const QFont& font, QPaintDevice* device, qreal wrapWidth) {
  if (wrapWidth < 0) wrapWidth = -1;
  if (made_ && text == text_ && font == font_ && wrapWidth == wrapWidth_) return;
  made_ = true;
  text_ = text;
  font_ = font;
  wrapWidth_ = wrapWidth;
  shape_.reset();
  if (text.isEmpty() || leftToPainter(text)) return;
  static ShapeCache<Shape> cache;
  ShapeKey key{text, font, wrapWidth, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0};
  if ((shape_ = cache.find(key))) return;
  auto shape = std::make_shared<Shape>(text, font, device);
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
  for (int i = 0; i < lines; ++i) {
    const QTextLine line = layout.lineAt(i);
    line.draw(&p, QPointF(r.x() + along(line.horizontalAdvance()), r.y() + y));
  }
  if (clip) p.restore();
}

}  // namespace talmora
