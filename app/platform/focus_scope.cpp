#include "platform/focus_scope.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/key_rules.h"
#include "platform/message_bar.h"

namespace talmora {

namespace {

// The message bar on screen in the scope's window, which lies over the scope.
QWidget* barOver(const QWidget* scope) {
  QWidget* bar = MessageBarHost::shown();
  return bar && bar->isVisible() && bar->window() == scope->window() ? bar : nullptr;
}

}  // namespace

bool moveFocusWithin(QWidget* scope, bool next) {
  QList<QWidget*> stops = tabStopsWithin(scope);
  if (QWidget* bar = barOver(scope)) stops += tabStopsWithin(bar);
  if (stops.isEmpty()) return false;
  const QWidget* current = QApplication::focusWidget();
  qsizetype i = stops.indexOf(const_cast<QWidget*>(current));
  if (i < 0) {
    i = next ? 0 : stops.size() - 1;
  } else {
    i = (i + (next ? 1 : stops.size() - 1)) % stops.size();
  }
  stops[i]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

namespace {

// The scopes on screen, in the order they showed.
QList<FocusScope*>& openScopes() {
  static QList<FocusScope*> scopes;
  return scopes;
}

}  // namespace

FocusScope::FocusScope(QWidget* scope, std::function<void()> onEscape, Kind kind)
    : QObject(scope), scope_(scope), onEscape_(std::move(onEscape)), kind_(kind) {
  // The whole application's keys pass by only while the overlay shows.
  scope_->installEventFilter(this);
  if (scope_->isVisible()) shown();
  connect(qApp, &QApplication::focusChanged, this, &FocusScope::focusChanged);
}

void FocusScope::shown() {
  qApp->installEventFilter(this);
  openScopes().removeAll(this);
  openScopes().append(this);
  // The window's focus widget, kept while the window is inactive too.
  QWidget* focus = scope_->window()->focusWidget();
  if (!inside(focus)) opener_ = focus;
}

void FocusScope::hidden() {
  qApp->removeEventFilter(this);
  openScopes().removeAll(this);
  QPointer<QWidget> opener = opener_;
  opener_ = nullptr;
  // Only a hide of the overlay itself, not of a page around it.
  if (!scope_->isHidden()) return;
  QWidget* focus = scope_->window()->focusWidget();
  const bool focusInside = focus && inside(focus);
  // A dialog's window had the keys; its opener takes them back wherever the window's focus is.
  if (!focusInside && kind_ == Kind::overlay) return;
  // The hide would move the focus on to the next control of the page; it goes back instead.
  if (opener && opener->window() == scope_->window() && opener->isVisible() && opener->isEnabled()) {
    opener->setFocus(Qt::OtherFocusReason);
  } else if (focusInside) {
    focus->clearFocus();
  }
}

FocusScope::~FocusScope() {
  qApp->removeEventFilter(this);
  openScopes().removeAll(this);
}

bool FocusScope::inside(const QWidget* w) const {
  if (!w) return false;
  if (w == scope_ || scope_->isAncestorOf(w)) return true;
  const QWidget* bar = kind_ == Kind::overlay ? barOver(scope_) : nullptr;
  return bar && bar->isAncestorOf(w);
}

bool FocusScope::onTop() const {
  const QWidget* window = scope_->window();
  for (auto it = openScopes().crbegin(); it != openScopes().crend(); ++it)
    if ((*it)->scope_->window() == window) return *it == this;
  return false;
}

bool FocusScope::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scope_ && !event->spontaneous()) {
    if (event->type() == QEvent::Show) shown();
    if (event->type() == QEvent::Hide) hidden();
  }
  if (!scope_->isVisible()) return false;
  const QEvent::Type type = event->type();
  auto* w = qobject_cast<QWidget*>(watched);
  if (kind_ == Kind::standIn) {
    // Every key sent to the window, and the shortcuts it would set off, stop here.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
    if (!w || w->window() != scope_->window() || !onTop()) return false;
    event->accept();
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && onEscape_) onEscape_();
    return true;
  }
  if (type != QEvent::KeyPress) return false;
  const QWidget* focus = QApplication::focusWidget();
  // Keys reach the focus widget first, or the window itself when nothing has focus; a key
  // sent to the overlay itself is its own.
  const bool ours = w == scope_ || (focus ? w == focus && inside(w) : w == scope_->window());
  if (!ours) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const bool plainTab = key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (plainTab || key->key() == Qt::Key_Backtab) {
    moveFocusWithin(scope_, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    return true;
  }
  if (key->key() == Qt::Key_Escape && onEscape_) {
    onEscape_();
    return true;
  }
  return false;
}

void FocusScope::focusChanged(QWidget*, QWidget* now) {
  if (!scope_->isVisible() || inside(now) || !onTop()) return;
  if (now ? now->window() != scope_->window() : !scope_->window()->isActiveWindow()) return;
  // Another overlay stacked over this one keeps its own focus.
  for (QWidget* w = now; w && w != scope_->window(); w = w->parentWidget()) {
    if (w->parentWidget() == scope_->parentWidget() && w != scope_) {
      const QObjectList& siblings = scope_->parentWidget()->children();
      if (siblings.indexOf(w) > siblings.indexOf(scope_)) return;
    }
  }
  if (kind_ == Kind::standIn || !moveFocusWithin(scope_, true)) scope_->setFocus(Qt::OtherFocusReason);
}

}  // namespace talmora
