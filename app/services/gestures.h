#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace talmora {

// Direction of one straight stroke; x grows to the right, y downwards.
enum class AxisDirection { up, right, down, left };

// One stroke of a gesture, fed with the movement of a drag.
class Gesture {
public:
  virtual ~Gesture() = default;
  virtual void reset() = 0;
  virtual void update(QPointF delta) = 0;

  bool started = false;
  bool completed = false;
  bool failed = false;
};

// A straight stroke: starts after 25 px of travel in its direction, fails on
// 40 px of drift across it, and completes after more than 100 px of travel.
class GestureLine : public Gesture {
public:
  explicit GestureLine(AxisDirection direction);

  void reset() override;
  void update(QPointF delta) override;

  AxisDirection direction;
  double distance = 100;
  double startDistance = 25;
  double tolerance = 40;

private:
  bool counterAxisIsVertical() const;
  bool startReached() const;
  bool completeReached() const;

  double gestureX_ = 0;
  double gestureY_ = 0;
};

// Widget-free recogniser of a sequence of strokes drawn in one drag.
// callback(true): every stroke was made in order; callback(false): the drag
// ended before that while still being tracked.
class GestureSequence {
public:
  GestureSequence(std::vector<std::shared_ptr<Gesture>> gestures, std::function<void(bool)> callback);

  void dragStart();
  void dragUpdate(QPointF delta);
  void dragEnd();

  bool tracking() const { return tracking_; }
  int index() const { return index_; }

private:
  std::vector<std::shared_ptr<Gesture>> gestures_;
  std::function<void(bool)> callback_;
  int index_ = 0;
  bool tracking_ = false;
};

// Watches left-button drags anywhere inside a widget (children included) and
// feeds them to a GestureSequence. Events are only observed, never consumed.
class CustomGestureDetector : public QObject {
  Q_OBJECT
public:
  CustomGestureDetector(QWidget* area, std::vector<std::shared_ptr<Gesture>> gestures,
                        std::function<void(bool)> callback, QObject* parent = nullptr);
  ~CustomGestureDetector() override;

  GestureSequence& sequence() { return sequence_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool inside(QObject* watched) const;

  QPointer<QWidget> area_;
  GestureSequence sequence_;
  bool dragging_ = false;
  QPointF last_;
};

}  // namespace talmora
