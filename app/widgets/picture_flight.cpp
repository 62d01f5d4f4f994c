/*
 * Animates a pixmap between two rectangles over a covered widget, following both ends as they
 * move. over() finds or makes the one flight child of that widget. fly() stores the two ends as
 * Place functions and starts a 0-to-1 eased animation. Each value calls step(), which asks both
 * ends afresh and sets the widget's geometry to their blend. paintEvent draws the picture cropped
 * to that box, and when the animation finishes the widget hides and drops its picture.
 */
#include "widgets/picture_flight.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include <memory>

namespace talmora {

namespace {

// Each edge is blended linearly: t 0 gives a and t 1 gives b. For example, left edges 0 and 100 at
// t 0.5 give 50.
QRectF between(const QRectF& a, const QRectF& b, double t) {
  const auto mix = [t](double x, double y) { return x + (y - x) * t; };
  return QRectF(QPointF(mix(a.left(), b.left()), mix(a.top(), b.top())),
                QPointF(mix(a.right(), b.right()), mix(a.bottom(), b.bottom())));
}

}  // namespace

PictureFlight::PictureFlight(QWidget* covered) : QWidget(covered), animation_(new QVariantAnimation(this)) {
  setObjectName("pictureFlight");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  animation_->setDuration(kDurationMs);
  // Fast out, slow in: cubic (0.4, 0, 0.2, 1).
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
  animation_->setEasingCurve(curve);
  animation_->setStartValue(0.0);
  animation_->setEndValue(1.0);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { step(v.toDouble()); });
  connect(animation_, &QVariantAnimation::finished, this, [this] {
    hide();
    picture_ = QPixmap();
  });
}

PictureFlight* PictureFlight::over(QWidget* covered) {
  // An existing direct child is reused, so one covered widget never gets two flights.
  if (auto* flight = covered->findChild<PictureFlight*>(QString(), Qt::FindDirectChildrenOnly)) return flight;
  return new PictureFlight(covered);
}

PictureFlight::Place PictureFlight::placeOf(QWidget* widget, std::function<QRect()> part) const {
  QPointer<QWidget> covered = parentWidget();
  QPointer<QWidget> w = widget;
  // The last known box is shared by every call of this Place, so it outlives the widget. It starts
  // empty, so a widget never seen gives an empty box, which paintEvent skips.
  auto last = std::make_shared<QRectF>();
  return [covered, w, part = std::move(part), last] {
    // Only a live widget inside the covered one is measured, so mapTo yields covered coordinates.
    if (w && covered && (w == covered || covered->isAncestorOf(w))) {
      const QRect local = part ? part() : w->rect();
      // An empty rect keeps the previous box rather than collapsing the picture.
      if (!local.isEmpty()) *last = QRectF(QRect(w->mapTo(covered, local.topLeft()), local.size()));
    }
    return *last;
  };
}

void PictureFlight::fly(const QPixmap& picture, Place from, Place to) {
  if (flying()) {
    // The new flight starts from the picture's current box, frozen as a constant, so the picture
    // does not jump back to the old start.
    const QRectF here = place_;
    from = [here] { return here; };
  }
  animation_->stop();
  picture_ = picture;
  from_ = std::move(from);
  to_ = std::move(to);
  raise();
  // The geometry is set to the start box before show, so the first frame is not drawn at the old
  // place.
  step(0);
  show();
  animation_->start();
}

bool PictureFlight::flying() const { return animation_->state() != QAbstractAnimation::Stopped; }

void PictureFlight::step(double t) {
  if (!from_ || !to_) return;
  place_ = between(from_(), to_(), t);
  // Only the picture's box: the pages under it repaint what it leaves and what it covers.
  setGeometry(place_.toAlignedRect());
}

void PictureFlight::paintEvent(QPaintEvent*) {
  if (picture_.isNull() || place_.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // place_ is in covered coordinates; subtracting pos() turns it into this widget's own
  // coordinates.
  const QRectF box = place_.translated(-QPointF(pos()));
  p.setClipRect(box);
  // As the picture fills a box of any shape: scaled to cover it, centred.
  QSizeF size = picture_.deviceIndependentSize();
  // Scaled to cover the box, e.g. a 200x100 picture in a 100x100 box becomes 200x100; after
  // centring, the clip shows its middle 100 columns.
  size.scale(box.size(), Qt::KeepAspectRatioByExpanding);
  p.drawPixmap(QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size), picture_, picture_.rect());
}

}  // namespace talmora
