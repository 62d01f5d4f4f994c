#include "platform/key_rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace talmora {

namespace {

class EnterPresses : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Keys reach the focus widget first; the ones it leaves go on to its parents.
    if (!button || button != QApplication::focusWidget()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    key->accept();
    if (!key->isAutoRepeat()) button->click();
    return true;
  }
};

}  // namespace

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
