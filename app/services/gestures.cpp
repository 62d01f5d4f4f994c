#include "services/gestures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace talmora {

GestureLine::GestureLine(AxisDirection dir) : direction(dir) { reset(); }

void GestureLine::reset() {
  _gestureX = 0;
  _gestureY = 0;
  started = false;
  completed = false;
  failed = false;
}

bool GestureLine::counterAxisIsVertical() const {
  return direction == AxisDirection::left || direction == AxisDirection::right;
}

bool GestureLine::startReached() const {
  switch (direction) {
    case AxisDirection::left: return _gestureX <= -startDistance;
    case AxisDirection::right: return _gestureX >= startDistance;
    case AxisDirection::up: return _gestureY <= -startDistance;
    case AxisDirection::down: return _gestureY >= startDistance;
  }
  return false;
}

bool GestureLine::completeReached() const {
  switch (direction) {
    case AxisDirection::left: return _gestureX < -distance;
    case AxisDirection::right: return _gestureX > distance;
    case AxisDirection::up: return _gestureY < -distance;
    case AxisDirection::down: return _gestureY > distance;
  }
  return false;
}

void GestureLine::update(QPointF delta) {
  if (!started) {
    _gestureX += delta.x();
    _gestureY += delta.y();
    if (!startReached()) return;
    started = true;
    _gestureX = 0;
    _gestureY = 0;
    // The movement that started the stroke counts again below.
  }
  if (failed) return;
  _gestureX += delta.x();
  _gestureY += delta.y();
  const double drift = counterAxisIsVertical() ? _gestureY : _gestureX;
  if (std::abs(drift) >= tolerance) {
    failed = true;
    return;
  }
  if (completeReached()) completed = true;
}

GestureSequence::GestureSequence(std::vector<std::shared_ptr<Gesture>> gestures,
                                 std::function<void(bool)> callback)
    : _gestures(std::move(gestures)), _callback(std::move(callback)) {}

void GestureSequence::dragStart() {
  _tracking = true;
  _index = 0;
  for (auto& g : _gestures) g->reset();
}

void GestureSequence::dragUpdate(QPointF delta) {
  if (!_tracking || _gestures.empty()) return;
  Gesture& current = *_gestures[static_cast<size_t>(_index)];
  current.update(delta);
  if (!current.started && _index > 0) {
    Gesture& previous = *_gestures[static_cast<size_t>(_index - 1)];
    previous.update(delta);
    if (previous.failed) _tracking = false;
    return;
  }
  if (current.completed) {
    ++_index;
    if (_index == static_cast<int>(_gestures.size())) {
      _tracking = false;
      if (_callback) _callback(true);
    }
  }
}

void GestureSequence::dragEnd() {
  if (!_tracking) return;
  _tracking = false;
  if (_callback) _callback(false);
}

CustomGestureDetector::CustomGestureDetector(QWidget* area, std::vector<std::shared_ptr<Gesture>> gestures,
                                             std::function<void(bool)> callback, QObject* parent)
    : QObject(parent), _area(area), _sequence(std::move(gestures), std::move(callback)) {
  qApp->installEventFilter(this);
}

CustomGestureDetector::~CustomGestureDetector() {
  if (qApp) qApp->removeEventFilter(this);
}

bool CustomGestureDetector::inside(QObject* watched) const {
  if (!_area || !watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  return w == _area || _area->isAncestorOf(w);
}

bool CustomGestureDetector::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::LeftButton && inside(watched)) {
        _dragging = true;
        _last = me->globalPosition();
        _sequence.dragStart();
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (_dragging && (me->buttons() & Qt::LeftButton)) {
        const QPointF pos = me->globalPosition();
        const QPointF delta = pos - _last;
        _last = pos;
        if (!delta.isNull()) _sequence.dragUpdate(delta);
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (_dragging && me->button() == Qt::LeftButton) {
        _dragging = false;
        _sequence.dragEnd();
      }
      break;
    }
    default: break;
  }
  return false;
}

}  // namespace talmora
