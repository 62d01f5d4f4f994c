#include "platform/wheel_policy.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QAbstractSlider>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace talmora {

namespace {

constexpr int kNotch = 120;  // angle delta of one notch, in eighths of a degree
constexpr char kRest[] = "wheelRest";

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

}  // namespace

void takeWheelOnlyWhenFocused(QWidget* control) {
  // Wheel focus would let the first turn focus the control and edit it.
  control->setFocusPolicy(Qt::StrongFocus);
  control->installEventFilter(&FocusedWheelOnly::instance());
}

bool scrollViewAround(QWidget* from, QWheelEvent* event) {
  for (QWidget* w = from->parentWidget(); w; w = w->parentWidget()) {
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

std::optional<int> sidewaysWheelPixels(const QWheelEvent* event, int singleStep, bool scrolls) {
  const QPoint d = event->angleDelta();
  const int step = singleStep * QApplication::wheelScrollLines();
  // A turn to the left moves the row to the right, as the toolkit's bars do.
  if (std::abs(d.x()) > std::abs(d.y())) return -d.x() * step / 120;
  // Shift turns an up and down turn sideways, as in most programs; a turn down moves
  // the row to the right.
  if ((event->modifiers() & Qt::ShiftModifier) && scrolls) return -d.y() * step / 120;
  return std::nullopt;
}

}  // namespace talmora
