#include "widgets/stop_slider.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/theme.h"
#include "platform/wheel_policy.h"
#include "text/number_text.h"
#include "widgets/paint/card_frame.h"

namespace talmora {

namespace {
constexpr double kThumbRadius = 9;
constexpr double kTickRadius = 1.2;
constexpr double kSidePad = 12;
constexpr int kBubbleHeight = 20;
constexpr int kHeight = 46;

enum class Shape { dot, pill };

// Where a shape falls: its kind and size, and its box's corner's fraction of a pixel.
struct ShapeKey {
  Shape shape;
  double width, height;
  double x, y;
  bool operator==(const ShapeKey&) const = default;
};

size_t qHash(const ShapeKey& k, size_t seed = 0) { return qHashMulti(seed, int(k.shape), k.width, k.height, k.x, k.y); }

struct SpriteKey {
  ShapeKey shape;
  QRgb colour;
  bool operator==(const SpriteKey&) const = default;
};

size_t qHash(const SpriteKey& k, size_t seed = 0) { return qHashMulti(seed, k.shape, k.colour); }

constexpr qsizetype kSpriteBytes = 512 * 1024;  // the sprites kept at most, and the coverages
constexpr qsizetype kSightingBytes = 64;        // what a shape seen once counts

// Paints a shape in the box with the painter's pen: a disc, or a pill with ends as round as
// it is high.
void paintShape(QPainter& p, Shape shape, const QRectF& box, const QColor& colour) {
  p.setBrush(colour);
  if (shape == Shape::dot)
    p.drawEllipse(box);
  else
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

// A shape drawn once more where it was drawn before, at the same fraction of a pixel, is
// copied from a clear image it was drawn on: one layer, blended over what lies under it, it
// gives what painting it there gives. The image is its coverage tinted in the colour, and
// is kept from the second time in that colour: each frame of a theme blend has colours of
// its own. A shape seen once (a thumb's track while it is dragged) is painted.
void drawShape(QPainter& p, Shape shape, const QRectF& box, const QColor& colour) {
  if (!blitsExactly(p) || p.pen().style() != Qt::NoPen || box.isEmpty()) {
    paintShape(p, shape, box, colour);
    return;
  }
  static QHash<ShapeKey, QImage> coverages;  // a null image: seen once
  static QHash<SpriteKey, QImage> sprites;   // a null image: seen once in that colour
  static qsizetype coverageBytes = 0, spriteBytes = 0;
  const double x = std::floor(box.x()), y = std::floor(box.y());
  const ShapeKey where{shape, box.width(), box.height(), box.x() - x, box.y() - y};
  const SpriteKey key{where, colour.rgba()};
  auto it = sprites.find(key);
  if (it != sprites.end() && !it->isNull()) {
    p.drawImage(QPointF(x, y), *it);
    return;
  }
  // Colours of themes long gone and places a thumb was dragged through: dropped in bulk.
  if (spriteBytes >= kSpriteBytes) {
    sprites.clear();
    spriteBytes = 0;
    it = sprites.end();
  }
  if (coverageBytes >= kSpriteBytes) {
    coverages.clear();
    coverageBytes = 0;
  }
  auto coverage = coverages.find(where);
  if (coverage == coverages.end()) {
    coverages.insert(where, QImage());
    coverageBytes += kSightingBytes;
    paintShape(p, shape, box, colour);
    return;
  }
  if (coverage->isNull()) {
    *coverage = coverageOf(
        QSize(static_cast<int>(std::ceil(where.x + where.width)) + 1,
              static_cast<int>(std::ceil(where.y + where.height)) + 1),
        [&](QPainter& q) { paintShape(q, shape, QRectF(where.x, where.y, where.width, where.height), Qt::white); });
    coverageBytes += coverage->sizeInBytes();
  }
  QImage sprite = tinted(*coverage, colour);
  p.drawImage(QPointF(x, y), sprite);
  if (it == sprites.end()) {
    sprites.insert(key, QImage());
    spriteBytes += kSightingBytes;
  } else {
    spriteBytes += sprite.sizeInBytes();
    it.value() = std::move(sprite);
  }
}

}  // namespace

void drawDot(QPainter& p, QPointF centre, double radius, const QColor& colour) {
  drawShape(p, Shape::dot, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), colour);
}

void drawPill(QPainter& p, const QRectF& box, const QColor& colour) { drawShape(p, Shape::pill, box, colour); }

StopSlider::StopSlider(double min, double max, int divisions, QWidget* parent)
    : QWidget(parent), min_(min), max_(max), divisions_(std::max(0, divisions)), value_(min) {
  takeWheelOnlyWhenFocused(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  connect(&ThemeSwitcher::instance(), &ThemeSwitcher::shownColorsChanged, this, [this] {
    if (!active_.isValid() || !inactive_.isValid()) update();  // else no theme colour shows
  });
}

void StopSlider::setRange(double min, double max, int divisions) {
  min_ = min;
  max_ = max;
  divisions_ = std::max(0, divisions);
  update();
}

double StopSlider::stopValue(int k) const {
  if (divisions_ <= 0) return k <= 0 ? min_ : max_;
  k = std::clamp(k, 0, divisions_);
  if (k == divisions_) return max_;
  // k·(max − min) is exact for whole bounds, so a stop that is a whole number is one.
  return min_ + (static_cast<double>(k) * (max_ - min_)) / divisions_;
}

double StopSlider::valueAtFraction(double fraction) const {
  fraction = std::clamp(fraction, 0.0, 1.0);
  if (divisions_ > 0) return stopValue(static_cast<int>(std::lround(fraction * divisions_)));
  if (fraction >= 1.0) return max_;
  return min_ + fraction * (max_ - min_);
}

double StopSlider::snap(double v) const {
  if (max_ <= min_) return min_;
  return valueAtFraction((v - min_) / (max_ - min_));
}

void StopSlider::setValue(double value) {
  if (value == value_) return;
  value_ = value;
  update();
}

void StopSlider::setValueLabel(const QString& text) {
  if (text == label_) return;
  label_ = text;
  if (dragging_) update();
}

void StopSlider::setActiveColor(const QColor& color) {
  if (color == active_) return;
  active_ = color;
  update();
}

void StopSlider::setInactiveColor(const QColor& color) {
  if (color == inactive_) return;
  inactive_ = color;
  update();
}

void StopSlider::applyUserValue(double v) {
  const double snapped = snap(v);
  if (snapped == value_) return;
  value_ = snapped;
  update();
  emit valueChanged(snapped);
}

double StopSlider::trackLeft() const { return kSidePad; }
double StopSlider::trackRight() const { return std::max(trackLeft() + 1, width() - kSidePad); }
double StopSlider::trackY() const { return kBubbleHeight + (height() - kBubbleHeight) / 2.0; }

double StopSlider::fractionOf(double value) const {
  if (max_ <= min_) return 0;
  return std::clamp((value - min_) / (max_ - min_), 0.0, 1.0);
}

QPointF StopSlider::thumbCenter(double value) const {
  return {trackLeft() + fractionOf(value) * (trackRight() - trackLeft()), trackY()};
}

int StopSlider::stopX(int k) const { return static_cast<int>(std::lround(thumbCenter(stopValue(k)).x())); }

QSize StopSlider::sizeHint() const { return {200, kHeight}; }
QSize StopSlider::minimumSizeHint() const { return {static_cast<int>(2 * kSidePad + 20), kHeight}; }

void StopSlider::dragTo(double x) {
  const double fraction = (x - trackLeft()) / (trackRight() - trackLeft());
  const double v = valueAtFraction(fraction);
  if (v == lastReached_) return;
  lastReached_ = v;
  value_ = v;
  update();
  emit valueChanged(v);
}

void StopSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !isEnabled()) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  lastReached_ = value_;
  dragTo(event->position().x());
  update();
  event->accept();
}

void StopSlider::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  dragTo(event->position().x());
  event->accept();
}

void StopSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  dragging_ = false;
  update();
  event->accept();
}

void StopSlider::stepBy(int steps) {
  if (divisions_ > 0) {
    const int k = static_cast<int>(std::lround(fractionOf(value_) * divisions_));
    applyUserValue(stopValue(std::clamp(k + steps, 0, divisions_)));
  } else {
    applyUserValue(std::clamp(value_ + steps * (max_ - min_) / 100.0, min_, max_));
  }
}

void StopSlider::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down: stepBy(-1); break;
    case Qt::Key_Right:
    case Qt::Key_Up: stepBy(1); break;
    case Qt::Key_Home: applyUserValue(min_); break;
    case Qt::Key_End: applyUserValue(max_); break;
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

// Reached only once the slider has focus (until then the wheel scrolls the view around).
void StopSlider::wheelEvent(QWheelEvent* event) {
  const int notches = wheelNotches(event, wheelRest_);
  if (notches != 0) stepBy(notches);
  event->accept();
}

void StopSlider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeColors& theme = ThemeSwitcher::instance().shownColors();
  QColor active = active_.isValid() ? active_ : theme.primary;
  QColor inactive = inactive_.isValid() ? inactive_ : theme.secondary;
  if (!isEnabled()) {
    active = QColor(0x9e, 0x9e, 0x9e);
    inactive = QColor(0xe0, 0xe0, 0xe0);
  }
  const double y = trackY();
  const double left = trackLeft();
  const double right = trackRight();
  const QPointF thumb = thumbCenter(value_);

  QColor faded = inactive;
  faded.setAlpha(std::min(faded.alpha(), 140));
  p.setPen(Qt::NoPen);
  drawPill(p, QRectF(left, y - 2, right - left, 4), faded);
  drawPill(p, QRectF(left, y - 3, thumb.x() - left, 6), active);

  // Tick marks while they are far enough apart to tell.
  if (divisions_ > 0 && (right - left) / divisions_ >= 6) {
    for (int k = 0; k <= divisions_; ++k) {
      const double x = left + (right - left) * k / divisions_;
      QColor tick = x <= thumb.x() ? QColor(255, 255, 255, 160) : active;
      tick.setAlpha(std::min(tick.alpha(), 160));
      drawDot(p, QPointF(x, y), kTickRadius, tick);
    }
  }

  if (hasFocus() || dragging_) {
    QColor halo = active;
    halo.setAlpha(50);
    drawDot(p, thumb, kThumbRadius + 6, halo);
  }
  drawDot(p, thumb, kThumbRadius, active);

  if (dragging_) {
    const QString text = label_.isEmpty() ? QString::fromStdString(formatShown(value_)) : label_;
    QFont f = font();
    f.setPixelSize(12);
    p.setFont(f);
    const double w = std::max(28.0, QFontMetricsF(f).horizontalAdvance(text) + 12);
    QRectF bubble(thumb.x() - w / 2, 0, w, kBubbleHeight - 2);
    bubble.moveLeft(std::clamp(bubble.left(), 0.0, std::max(0.0, width() - w)));
    p.setBrush(active);
    p.drawRoundedRect(bubble, 8, 8);
    p.setPen(Qt::white);
    p.drawText(bubble, Qt::AlignCenter, text);
  }
}

}  // namespace talmora
