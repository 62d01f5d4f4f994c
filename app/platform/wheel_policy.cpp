#include "platform/wheel_policy.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>
#include <optional>

namespace talmora {

namespace {

constexpr int kNotch = 120;  // angle delta of one notch, in eighths of a degree
constexpr char kRest[] = "wheelRest";

// The pixels a turn of the wheel moves a row that scrolls sideways by `singleStep` a line:
// a sideways turn (to the left: negative, the row moves right), or an up and down turn
// with shift held (or any up and down turn, for a row that `takesEveryTurn`) while the
// row can scroll. Nothing for a turn that belongs to the view around.
std::optional<int> sidewaysWheelPixels(const QWheelEvent* event, int singleStep, bool scrolls, bool takesEveryTurn) {
  const QPoint d = event->angleDelta();
  const int step = singleStep * QApplication::wheelScrollLines();
  // A turn to the left moves the row to the right, as the toolkit's bars do.
  if (std::abs(d.x()) > std::abs(d.y())) return -d.x() * step / 120;
  // Shift turns an up and down turn sideways, as in most programs; a turn down moves
  // the row to the right.
  if (((event->modifiers() & Qt::ShiftModifier) || takesEveryTurn) && scrolls) return -d.y() * step / 120;
  return std::nullopt;
}

// The rule for sideways rows; a row that `takesEveryTurn` moves on up and down turns too.
void turnSidewaysRow(QWidget* over, QScrollBar* bar, QWheelEvent* event, bool takesEveryTurn) {
  const bool scrolls = bar && bar->maximum() > 0;
  if (const std::optional<int> px = sidewaysWheelPixels(event, bar ? bar->singleStep() : 0, scrolls, takesEveryTurn)) {
    if (bar) bar->setValue(bar->value() + *px);
    event->accept();
    return;
  }
  scrollViewAround(over, event);
}

class FocusedWheelOnly : public QObject {
public:
  using QObject::QObject;

  static FocusedWheelOnly& instance() {
    static auto* filter = new FocusedWheelOnly(qApp);
    return *filter;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    auto* control = static_cast<QWidget*>(watched);
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!control->hasFocus()) {
      scrollViewAround(control, wheel);
      return true;
    }
    // A focused slider of the toolkit moves a step per notch, not a few.
    if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
      int rest = control->property(kRest).toInt();
      const int notches = wheelNotches(wheel, rest);
      control->setProperty(kRest, rest);
      const auto action = notches > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
      for (int i = 0; i < std::abs(notches); ++i) slider->triggerAction(action);
      wheel->accept();
      return true;
    }
    return false;
  }
};

// Turns over a sideways bar, or over the viewport of a scroll area that scrolls sideways,
// go through the rule for sideways rows.
class SidewaysWheelOnly : public QObject {
public:
  using QObject::QObject;

  static SidewaysWheelOnly& instance() {
    static auto* filter = new SidewaysWheelOnly(qApp);
    return *filter;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    auto* over = static_cast<QWidget*>(watched);
    auto* bar = qobject_cast<QScrollBar*>(over);
    if (!bar)
      if (auto* area = qobject_cast<QAbstractScrollArea*>(over->parentWidget()); area && area->viewport() == over)
        bar = area->horizontalScrollBar();
    // A strip that no column holds (alone in a dialog, above a grid) takes every turn, as
    // the toolkit's strips do.
    turnSidewaysRow(over, bar, static_cast<QWheelEvent*>(event), !inColumn(over));
    return true;
  }

private:
  // Whether a view around `w`, in its window, may scroll vertically.
  static bool inColumn(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
      auto* area = qobject_cast<const QAbstractScrollArea*>(p);
      if (area && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) return true;
      if (p->isWindow()) break;
    }
    return false;
  }
};

}  // namespace

void wheelOverSidewaysRow(QWidget* over, QScrollBar* bar, QWheelEvent* event) {
  turnSidewaysRow(over, bar, event, false);
}

void takeOnlySidewaysWheel(QScrollBar* bar) { bar->installEventFilter(&SidewaysWheelOnly::instance()); }

void takeOnlySidewaysWheel(QAbstractScrollArea* area) {
  takeOnlySidewaysWheel(area->horizontalScrollBar());
  area->viewport()->installEventFilter(&SidewaysWheelOnly::instance());
}

void takeWheelOnlyWhenFocused(QWidget* control) {
  // Wheel focus would let the first turn focus the control and edit it.
  control->setFocusPolicy(Qt::StrongFocus);
  control->installEventFilter(&FocusedWheelOnly::instance());
}

bool scrollViewAround(QWidget* from, QWheelEvent* event) {
  // Within the window: not the views of the window under a dialog.
  for (QWidget* w = from; !w->isWindow();) {
    w = w->parentWidget();
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    if (!area || area->verticalScrollBar()->maximum() <= 0) continue;
    QCoreApplication::sendEvent(area->verticalScrollBar(), event);
    return true;
  }
  event->ignore();
  return false;
}

int wheelNotches(const QWheelEvent* event, int& rest) {
  const QPoint d = event->angleDelta();
  rest += std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y();
  const int notches = rest / kNotch;
  rest -= notches * kNotch;
  return notches;
}

}  // namespace talmora
