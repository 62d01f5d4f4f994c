/*
 * Recognises a drawn shape as ordered straight strokes within one left-button drag.
 * CustomGestureDetector watches mouse events application-wide, keeps those inside its area and
 * turns successive global positions into movement deltas for GestureSequence. The sequence feeds
 * each delta to the current stroke and advances when that stroke completes. It calls back true
 * after the last stroke, or false on a release while still tracking. GestureLine is the stroke: it
 * accumulates movement until it starts, then measures travel along its direction and drift across
 * it.
 */
#include "services/gestures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace talmora {

GestureLine::GestureLine(AxisDirection dir) : direction(dir) { reset(); }

void GestureLine::reset() {
  gestureX_ = 0;
  gestureY_ = 0;
  started = false;
  completed = false;
  failed = false;
}

bool GestureLine::counterAxisIsVertical() const {
  return direction == AxisDirection::left || direction == AxisDirection::right;
}

bool GestureLine::startReached() const {
  switch (direction) {
    case AxisDirection::left: return gestureX_ <= -startDistance;
    case AxisDirection::right: return gestureX_ >= startDistance;
    case AxisDirection::up: return gestureY_ <= -startDistance;
    case AxisDirection::down: return gestureY_ >= startDistance;
  }
  return false;
}

bool GestureLine::completeReached() const {
  switch (direction) {
    case AxisDirection::left: return gestureX_ < -distance;
    case AxisDirection::right: return gestureX_ > distance;
    case AxisDirection::up: return gestureY_ < -distance;
    case AxisDirection::down: return gestureY_ > distance;
  }
  return false;
}

void GestureLine::update(QPointF delta) {
  if (!started) {
    gestureX_ += delta.x();
    gestureY_ += delta.y();
    // Example: a right stroke is fed 10 px steps. After the third step x is 30, which is at least
    // 25, so the stroke starts. The totals are cleared and that third step is added again, leaving
    // x at 10.
    if (!startReached()) return;
    started = true;
    gestureX_ = 0;
    gestureY_ = 0;
    // The movement that started the stroke counts again below.
  }
  if (failed) return;
  gestureX_ += delta.x();
  gestureY_ += delta.y();
  // Drift is measured on the other axis, y for a left or right stroke. At 40 px or more the stroke
  // fails and ignores all later movement. Completion needs strictly more than 100 px, while
  // starting needs only 25 px.
  const double drift = counterAxisIsVertical() ? gestureY_ : gestureX_;
  if (std::abs(drift) >= tolerance) {
    failed = true;
    return;
  }
  if (completeReached()) completed = true;
}

GestureSequence::GestureSequence(std::vector<std::shared_ptr<Gesture>> gestures, std::function<void(bool)> callback)
    : gestures_(std::move(gestures)), callback_(std::move(callback)) {}

void GestureSequence::dragStart() {
  tracking_ = true;
  index_ = 0;
  for (auto& g : gestures_) g->reset();
}

void GestureSequence::dragUpdate(QPointF delta) {
  if (!tracking_ || gestures_.empty()) return;
  Gesture& current = *gestures_[static_cast<size_t>(index_)];
  current.update(delta);
  // Until the next stroke starts, movement still counts against the stroke just completed. If its
  // accumulated drift grows too large, tracking stops with no callback, and the release then
  // reports nothing either.
  if (!current.started && index_ > 0) {
    Gesture& previous = *gestures_[static_cast<size_t>(index_ - 1)];
    previous.update(delta);
    if (previous.failed) tracking_ = false;
    return;
  }
  // A failed current stroke never completes, so tracking continues and the release calls back
  // false.
  if (current.completed) {
    ++index_;
    if (index_ == static_cast<int>(gestures_.size())) {
      tracking_ = false;
      if (callback_) callback_(true);
    }
  }
}

void GestureSequence::dragEnd() {
  if (!tracking_) return;
  tracking_ = false;
  if (callback_) callback_(false);
}

CustomGestureDetector::CustomGestureDetector(QWidget* area, std::vector<std::shared_ptr<Gesture>> gestures,
                                             std::function<void(bool)> callback, QObject* parent)
    : QObject(parent), area_(area), sequence_(std::move(gestures), std::move(callback)) {
  // An application-wide filter sees events sent to any child of the area, which a filter installed
  // on the area alone would not.
  qApp->installEventFilter(this);
}

CustomGestureDetector::~CustomGestureDetector() {
  // qApp can already be gone when this detector is destroyed.
  if (qApp) qApp->removeEventFilter(this);
}

bool CustomGestureDetector::inside(QObject* watched) const {
  if (!area_ || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  return w == area_ || area_->isAncestorOf(w);
}

bool CustomGestureDetector::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::LeftButton && inside(watched)) {
        dragging_ = true;
        // Global positions keep the deltas consistent while the pointer crosses child widgets
        // whose local coordinates differ.
        last_ = me->globalPosition();
        sequence_.dragStart();
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (dragging_ && (me->buttons() & Qt::LeftButton)) {
        const QPointF pos = me->globalPosition();
        const QPointF delta = pos - last_;
        last_ = pos;
        // A zero movement, such as a repeated event at the same position, is not fed to the
        // sequence.
        if (!delta.isNull()) sequence_.dragUpdate(delta);
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (dragging_ && me->button() == Qt::LeftButton) {
        dragging_ = false;
        sequence_.dragEnd();
      }
      break;
    }
    default: break;
  }
  return false;
}

}  // namespace talmora
