/*
 * Renders a drop-shadowed picture into an image. makeDropShadow() builds the Qt effect,
 * shadowBounds() asks a throwaway effect how far the shadow spreads, and castShadow() draws the
 * caller's painting through the effect on a hidden host sized to those bounds.
 */
#include "platform/cast_shadow.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QWidget>

namespace talmora {

namespace {

class PaintedSource : public QWidget {
public:
  PaintedSource(QWidget* parent, const std::function<void(QPainter&)>& paint) : QWidget(parent), paint_(paint) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p);
  }

private:
  const std::function<void(QPainter&)>& paint_;
};

}  // namespace

QGraphicsDropShadowEffect* makeDropShadow(const ShadowLook& look, QObject* parent) {
  auto* effect = new QGraphicsDropShadowEffect(parent);
  effect->setBlurRadius(look.blur);
  effect->setOffset(look.offset);
  effect->setColor(look.color);
  return effect;
}

QRect shadowBounds(QSize size, const ShadowLook& look) {
  // The effect has no parent and is deleted right after use; toAlignedRect() rounds the float
  // bounds outward to whole pixels.
  QGraphicsDropShadowEffect* effect = makeDropShadow(look, nullptr);
  const QRect bounds = effect->boundingRectFor(QRectF(QPointF(0, 0), size)).toAlignedRect();
  delete effect;
  return bounds;
}

QImage castShadow(QSize size, qreal dpr, const ShadowLook& look, const std::function<void(QPainter&)>& paint) {
  const QRect bounds = shadowBounds(size, look);
  // A host of its own: the effect walks the window of its source before each drawing.
  QWidget host;
  host.resize(bounds.size());
  auto* source = new PaintedSource(&host, paint);
  // Bounds usually start left of and above the origin. If they start at (-12,-8), the source sits
  // at (12,8), so the shadow's overhang lands inside the host.
  source->setGeometry(QRect(-bounds.topLeft(), size));
  source->setGraphicsEffect(makeDropShadow(look, source));
  // Size in device pixels: a 40x30 bounds at dpr 2 gives 80x60. The ratio set below keeps painting
  // in logical units.
  QImage image(bounds.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  // DrawChildren without DrawWindowBackground paints only the source and its shadow onto the
  // transparent fill.
  host.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

}  // namespace talmora
