#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QTabBar;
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
  // The drag has started the first stroke (or got further): it is a swipe, not a tap.
  bool engaged() const;

private:
  std::vector<std::shared_ptr<Gesture>> gestures_;
  std::function<void(bool)> callback_;
  int index_ = 0;
  bool tracking_ = false;
};

// Whether a press on `widget` starts a drag that the widget, or one of its parents up to
// `area`, takes itself: a scroll bar, a slider, a text field, a spin box, text that selects
// with the mouse. Such a press is never a swipe.
bool takesOwnDrag(const QWidget* widget, const QWidget* area = nullptr);

// Watches left-button drags anywhere inside a widget (children included) and
// feeds them to a GestureSequence; a drag that a control takes itself (takesOwnDrag)
// is not fed. Presses and moves are only observed; a drag that became a swipe
// (GestureSequence::engaged) presses nothing where it ends.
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
  bool swiping_ = false;
  QPointF last_;
};

// The sideways swipe of a page with tabs: a drag across `body` (children included) that
// goes past the slop, mostly sideways, becomes a swipe; on release past the distance, or a
// quarter of the body's width when that is less, right to left shows the next tab of
// `tabs` and left to right the previous one. A swipe presses nothing it started on; a
// drag that goes mostly up or down, or that a control takes itself (takesOwnDrag), is
// left alone.
class TabSwipe : public QObject {
  Q_OBJECT
public:
  static constexpr int kSlop = 18;
  static constexpr int kDistance = 100;

  TabSwipe(QWidget* body, QTabBar* tabs);
  ~TabSwipe() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> body_;
  QPointer<QTabBar> tabs_;
  // pressed: the button is down, not yet a swipe; left: this drag is not one.
  enum class State { idle, pressed, swiping, left };
  State state_ = State::idle;
  QPointF pressAt_;
  QPointer<QAbstractButton> pressedButton_;
};

}  // namespace talmora
