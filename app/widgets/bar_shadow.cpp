/*
 * Keeps a shadow strip kDepth pixels high under its bar, and paints it from a cached image. The
 * event filter moves the strip whenever the bar moves or resizes. paintEvent rebuilds the image
 * only when its device size or pixel ratio no longer matches. It does so by casting a white bar's
 * shadow and copying only the rows just below the bar.
 */
#include "widgets/bar_shadow.h"

#include <QEvent>
#include <QPainter>

#include "platform/cast_shadow.h"

namespace talmora {

BarShadow::BarShadow(QWidget* bar) : QWidget(bar->parentWidget()), bar_(bar) {
  setObjectName("appBarShadow");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  bar->installEventFilter(this);
  hide();
}

bool BarShadow::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
    setGeometry(bar_->x(), bar_->y() + bar_->height(), bar_->width(), kDepth);
  // Returning false lets the bar still handle every event itself.
  return false;
}

void BarShadow::paintEvent(QPaintEvent*) {
  const qreal dpr = devicePixelRatioF();
  if (shadow_.size() != size() * dpr || shadow_.devicePixelRatio() != dpr) shadow_ = castBelow(width(), dpr);
  QPainter(this).drawImage(0, 0, shadow_);
}

QImage BarShadow::castBelow(int width, qreal dpr) const {
  const QSize bar(width, bar_->height());
  const ShadowLook look{kBlur, QPointF(0, kOffset), QColor(0, 0, 0, 120)};
  const QImage cast = castShadow(bar, dpr, look, [&](QPainter& p) { p.fillRect(QRect(QPoint(), bar), Qt::white); });
  // The bar's top left inside the cast image, which is grown by the shadow's blur and offset.
  const QPoint origin = -shadowBounds(bar, look).topLeft();
  QImage below = cast.copy(qRound(origin.x() * dpr), qRound((origin.y() + bar.height()) * dpr), qRound(width * dpr),
                           qRound(kDepth * dpr));
  below.setDevicePixelRatio(dpr);
  return below;
}

}  // namespace talmora
