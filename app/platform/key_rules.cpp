#include "platform/key_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace talmora {

namespace {

// Takes Enter or Return (with Space when `space`) held without Ctrl or Alt, and presses on
// the first press only; false for any other key.
bool takePressKey(QKeyEvent* event, const std::function<void()>& press, bool space) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (!(enter || (space && key == Qt::Key_Space)) || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    return false;
  event->accept();
  if (!event->isAutoRepeat()) press();
  return true;
}

class EnterPresses : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Keys reach the focus widget first; the ones it leaves go on to its parents.
    if (!button || button != QApplication::focusWidget()) return false;
    // Space is the button's own key.
    return takePressKey(
        static_cast<QKeyEvent*>(event), [button] { button->click(); }, false);
  }
};

}  // namespace

bool pressByKey(QKeyEvent* event, const std::function<void()>& press) { return takePressKey(event, press, true); }

void installEnterPresses() {
  static QPointer<EnterPresses> rule;
  if (rule) return;
  rule = new EnterPresses(qApp);
  qApp->installEventFilter(rule);
}

bool isTabStop(const QWidget* w) {
  return w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy();
}

QList<QWidget*> tabStopsWithin(const QWidget* scope) {
  QList<QWidget*> stops;
  if (!scope) return stops;
  // The window's focus chain gives the order Tab would follow.
  QWidget* start = scope->window();
  QWidget* w = start;
  do {
    w = w->nextInFocusChain();
    if (w != scope && scope->isAncestorOf(w) && w->isVisibleTo(scope->window()) && isTabStop(w)) stops << w;
  } while (w != start);
  return stops;
}

}  // namespace talmora
