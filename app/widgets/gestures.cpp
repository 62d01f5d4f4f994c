/*
 * Recognises gestures from left-button drags. GestureLine follows one straight stroke from the
 * movement fed to it. GestureSequence feeds each drag's movement to its strokes in order and
 * reports through a callback. CustomGestureDetector and TabSwipe are application-wide event
 * filters that watch presses, moves and releases inside their widget and skip presses that
 * takesOwnDrag claims. After a swipe, both replace the real release with one far away, so nothing
 * under the drag is clicked.
 */
#include "widgets/gestures.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "widgets/stop_slider.h"

namespace talmora {

GestureLine::GestureLine(AxisDirection dir) : direction(dir) { reset(); }

void GestureLine::reset() {
  gestureX_ = 0;
  gestureY_ = 0;
  started = false;
  completed = false;
  failed = false;
}

// Left and right strokes drift along y; up and down strokes drift along x.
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
  // Before the start, movement in any direction accumulates until the start distance is reached
  // along the stroke's direction; the totals are then cleared.
  if (!started) {
    gestureX_ += delta.x();
    gestureY_ += delta.y();
    if (!startReached()) return;
    started = true;
    gestureX_ = 0;
    gestureY_ = 0;
    // The movement that started the stroke counts again below.
  }
  // A failed stroke stays failed until it is reset.
  if (failed) return;
  gestureX_ += delta.x();
  gestureY_ += delta.y();
  const double drift = counterAxisIsVertical() ? gestureY_ : gestureX_;
  // Drift is the whole counter-axis travel since the start: a rightward stroke fails once y has
  // moved 40 px either way.
  if (std::abs(drift) >= tolerance) {
    failed = true;
    return;
  }
  // Completion needs travel strictly past the distance. A rightward move of 30 px starts the
  // stroke and counts 30 again, so 71 more px complete it.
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
  // Until the next stroke starts, the completed previous stroke keeps being fed. If it drifts off
  // its line, tracking ends with no callback, because dragEnd then returns early.
  if (!current.started && index_ > 0) {
    Gesture& previous = *gestures_[static_cast<size_t>(index_ - 1)];
    previous.update(delta);
    if (previous.failed) tracking_ = false;
    return;
  }
  if (current.completed) {
    ++index_;
    // After the last stroke, tracking stops, so dragEnd reports no failure.
    if (index_ == static_cast<int>(gestures_.size())) {
      tracking_ = false;
      if (callback_) callback_(true);
    }
  }
}

bool GestureSequence::engaged() const { return index_ > 0 || (!gestures_.empty() && gestures_.front()->started); }

void GestureSequence::dragEnd() {
  // Only a drag that is still tracked reports false; a drag that completed or was dropped reports
  // nothing.
  if (!tracking_) return;
  tracking_ = false;
  if (callback_) callback_(false);
}

namespace {

// Ends the press under a swipe with a release far from every widget: what was pressed
// lets go of its press and takes no click.
void releaseNowhere(QObject* receiver, const QMouseEvent* release) {
  // Both the local and the global position are set far outside any widget, so the receiver sees
  // its press end away from itself.
  const QPointF nowhere(-1e6, -1e6);
  QMouseEvent away(QEvent::MouseButtonRelease, nowhere, nowhere, release->button(), release->buttons(),
                   release->modifiers(), release->pointingDevice());
  QCoreApplication::sendEvent(receiver, &away);
}

}  // namespace

bool takesOwnDrag(const QWidget* widget, const QWidget* area) {
  // Walks up from the pressed widget, stopping before `area` and at the top of a window.
  for (const QWidget* w = widget; w && w != area; w = w->parentWidget()) {
    if (qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const StopSlider*>(w) ||
        qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
      return true;
    if (const auto* label = qobject_cast<const QLabel*>(w);
        label && (label->textInteractionFlags() & Qt::TextSelectableByMouse))
      return true;
    if (w->isWindow()) break;
  }
  return false;
}

CustomGestureDetector::CustomGestureDetector(QWidget* area, std::vector<std::shared_ptr<Gesture>> gestures,
                                             std::function<void(bool)> callback, QObject* parent)
    : QObject(parent), area_(area), sequence_(std::move(gestures), std::move(callback)) {
  // The filter is on the whole application, not on the area, because mouse events go to the child
  // under the pointer.
  qApp->installEventFilter(this);
}

CustomGestureDetector::~CustomGestureDetector() {
  // qApp may already be gone when this object is destroyed.
  if (qApp) qApp->removeEventFilter(this);
}

bool CustomGestureDetector::inside(QObject* watched) const {
  // area_ turns null once its widget is destroyed, and then nothing counts as inside.
  if (!area_ || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  return w == area_ || area_->isAncestorOf(w);
}

bool CustomGestureDetector::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      // A press that a child leaves unaccepted reaches its parents, and each one restarts the
      // sequence here at the same point.
      if (me->button() == Qt::LeftButton && inside(watched) && !takesOwnDrag(static_cast<QWidget*>(watched), area_)) {
        dragging_ = true;
        swiping_ = false;
        last_ = me->globalPosition();
        sequence_.dragStart();
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (dragging_ && (me->buttons() & Qt::LeftButton)) {
        const QPointF pos = me->globalPosition();
        // Global positions are used because moves arrive at whichever widget has the mouse, each
        // in its own coordinates.
        const QPointF delta = pos - last_;
        last_ = pos;
        if (!delta.isNull()) sequence_.dragUpdate(delta);
        // Once engaged, a drag stays a swipe even if later strokes fail.
        swiping_ = swiping_ || sequence_.engaged();
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (dragging_ && me->button() == Qt::LeftButton) {
        dragging_ = false;
        sequence_.dragEnd();
        if (swiping_) {
          swiping_ = false;
          // The real release is swallowed, and a far-away one is sent in its place.
          releaseNowhere(watched, me);
          return true;
        }
      }
      break;
    }
    default: break;
  }
  return false;
}

TabSwipe::TabSwipe(QWidget* body, QTabBar* tabs) : QObject(body), body_(body), tabs_(tabs) {
  qApp->installEventFilter(this);
}

TabSwipe::~TabSwipe() {
  if (qApp) qApp->removeEventFilter(this);
}

bool TabSwipe::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  if (!watched->isWidgetType() || !body_ || !tabs_) return false;
  auto* widget = static_cast<QWidget*>(watched);
  auto* me = static_cast<QMouseEvent*>(event);
  if (type == QEvent::MouseButtonPress) {
    if (me->button() != Qt::LeftButton || !(widget == body_ || body_->isAncestorOf(widget))) return false;
    // The same press passes on from a child to its parents: the first one decides.
    if (state_ != State::idle && me->globalPosition() == pressAt_) {
      if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !pressedButton_) pressedButton_ = button;
      return false;
    }
    pressAt_ = me->globalPosition();
    pressedButton_ = qobject_cast<QAbstractButton*>(widget);
    // In the left state a control takes this drag, so the drag is ignored until the next press.
    state_ = takesOwnDrag(widget, body_) ? State::left : State::pressed;
    return false;
  }
  if (state_ == State::idle) return false;
  const QPointF travel = me->globalPosition() - pressAt_;
  if (type == QEvent::MouseMove) {
    if (!(me->buttons() & Qt::LeftButton)) {
      // The button was let go without a release arriving here, so the drag ends.
      state_ = State::idle;
      return false;
    }
    if (state_ == State::pressed) {
      // Past the slop and more sideways than vertical, the drag becomes a swipe, and the button
      // pressed at the start is shown released.
      if (std::abs(travel.x()) > kSlop && std::abs(travel.x()) > std::abs(travel.y())) {
        state_ = State::swiping;
        if (pressedButton_) pressedButton_->setDown(false);
      } else if (std::abs(travel.y()) > kSlop) {
        state_ = State::left;  // the body's own scroll, not a swipe
      }
    }
    // A swipe's moves are consumed so the widget under the pointer does not drag along.
    return state_ == State::swiping;
  }
  if (me->button() != Qt::LeftButton) return false;
  const bool swiped = state_ == State::swiping;
  state_ = State::idle;
  if (!swiped) return false;
  releaseNowhere(watched, me);
  // The needed travel is the lesser of kDistance and a quarter of the body. A 300 px body needs 75
  // px, so a right-to-left release 80 px from the press shows the next tab.
  const double needed = std::min<double>(kDistance, body_->width() / 4.0);
  const int index = tabs_->currentIndex();
  // Each direction changes the tab only when there is a tab that way.
  if (travel.x() <= -needed && index + 1 < tabs_->count()) tabs_->setCurrentIndex(index + 1);
  if (travel.x() >= needed && index > 0) tabs_->setCurrentIndex(index - 1);
  return true;  // the drag was a swipe: no tap on what it started on
}

}  // namespace talmora
