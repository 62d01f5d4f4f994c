/*
 * Animates a stack of bars, each with its own length and colour, drawn over one another from the
 * left edge. Each layer pairs a BarMotion with its own 0-to-1 animation. setLayer sets the new
 * target and either plays the eased animation or jumps straight to it. Each animation frame calls
 * step, which moves the layer, resizes the widget to its widest layer and repaints.
 */
#include "widgets/animated_bar.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace talmora {

namespace {

// An invalid colour stands for no fill: the other end's colour, fully transparent.
QColor solid(const QColor& c, const QColor& other) {
  if (c.isValid()) return c;
  QColor t = other.isValid() ? other : QColor(Qt::black);
  // A fade between no fill and a colour then changes only alpha, not the hue.
  t.setAlpha(0);
  return t;
}

}  // namespace

QColor barColourAt(const QColor& from, const QColor& to, double p) {
  // This also keeps two invalid colours invalid.
  if (from == to) return to;
  const QColor a = solid(from, to), b = solid(to, from);
  // Red from 0 to 255 at p = 0.5 is 127.5, rounded to 128.
  auto lerp = [p](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * p)); };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                lerp(a.alpha(), b.alpha()));
}

bool BarMotion::retarget(double to, const QColor& toC, bool running) {
  // NaN, infinite and negative lengths become 0.
  if (!std::isfinite(to) || to < 0) to = 0;
  // While running it always restarts from the current length and colour, so a change mid-way goes
  // on from where the bar is.
  if (!running && length == to && colour == toC) return false;
  fromLength = length;
  fromColour = colour;
  toLength = to;
  toColour = toC;
  return true;
}

void BarMotion::step(double p) {
  // At p ≥ 1 the targets are taken as they are, so the end is exact and an invalid target colour
  // stays invalid rather than becoming transparent.
  length = p >= 1.0 ? toLength : fromLength + (toLength - fromLength) * p;
  colour = p >= 1.0 ? toColour : barColourAt(fromColour, toColour, p);
}

QEasingCurve barEasingCurve() {
  // Cubic (0.42, 0, 1, 1).
  QEasingCurve c(QEasingCurve::BezierSpline);
  // Control points (0.42, 0) and (1, 1) give a slow start that speeds up to the end.
  c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
  return c;
}

AnimatedBarStack::AnimatedBarStack(int layers, QWidget* parent) : QWidget(parent) {
  // A negative count gives no layers.
  layers_.resize(static_cast<std::size_t>(std::max(layers, 0)));
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    auto* anim = new QVariantAnimation(this);
    anim->setDuration(kDurationMs);
    anim->setEasingCurve(barEasingCurve());
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    connect(anim, &QVariantAnimation::valueChanged, this,
            [this, i](const QVariant& v) { step(layers_[i], v.toDouble()); });
    layers_[i].anim = anim;
  }
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Width starts at 0; fitWidth widens it as layers grow.
  setFixedSize(0, kHeight);
}

void AnimatedBarStack::setLayer(int index, double length, const QColor& color, bool animate) {
  if (index < 0 || index >= layerCount()) return;
  Layer& l = layers_[static_cast<std::size_t>(index)];
  if (!l.retarget(length, color, l.anim->state() == QAbstractAnimation::Running)) return;
  l.anim->stop();
  // A hidden widget, or a layer that moves() rejects, jumps to its target at once.
  if (animate && l.moves() && isVisible()) {
    // Rewinds to time 0 so the whole eased curve runs from the current length.
    l.anim->setCurrentTime(0);
    l.anim->start();
  } else {
    step(l, 1.0);
  }
}

void AnimatedBarStack::step(Layer& l, double p) {
  l.BarMotion::step(p);
  fitWidth();
  update();
}

void AnimatedBarStack::fitWidth() {
  double widest = 0;
  for (const Layer& l : layers_) widest = std::max(widest, l.length);
  const int w = static_cast<int>(std::ceil(widest));
  // Rounded up so a fractional length is not cut: 120.2 gives 121.
  if (w != width()) setFixedWidth(w);
}

double AnimatedBarStack::length(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].length : 0.0;
}

double AnimatedBarStack::target(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].toLength : 0.0;
}

QColor AnimatedBarStack::color(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].colour : QColor();
}

bool AnimatedBarStack::isAnimating() const {
  return std::any_of(layers_.begin(), layers_.end(),
                     [](const Layer& l) { return l.anim->state() == QAbstractAnimation::Running; });
}

QSize AnimatedBarStack::sizeHint() const { return QSize(width(), kHeight); }
QSize AnimatedBarStack::minimumSizeHint() const { return sizeHint(); }

void AnimatedBarStack::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (const Layer& l : layers_) {
    // Later layers paint over earlier ones; empty or fully transparent layers are skipped.
    if (l.length <= 0 || !l.colour.isValid() || l.colour.alpha() == 0) continue;
    p.fillRect(QRectF(0, 0, l.length, kHeight), l.colour);
  }
}

}  // namespace talmora
