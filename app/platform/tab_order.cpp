#include "platform/tab_order.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>

#include "platform/key_rules.h"

namespace talmora {

namespace {

// The groups of widgets whose extents along one axis overlap, one after the other along it.
QList<QList<QWidget*>> bands(QList<QWidget*> widgets, bool vertical) {
  const auto start = [vertical](const QWidget* w) { return vertical ? w->y() : w->x(); };
  const auto end = [vertical](const QWidget* w) { return vertical ? w->y() + w->height() : w->x() + w->width(); };
  std::stable_sort(widgets.begin(), widgets.end(),
                   [&](const QWidget* a, const QWidget* b) { return start(a) < start(b); });
  QList<QList<QWidget*>> out;
  int reach = 0;
  for (QWidget* w : widgets) {
    if (out.isEmpty() || start(w) >= reach) {
      out.append(QList<QWidget*>());
      reach = end(w);
    }
    out.back() << w;
    reach = std::max(reach, end(w));
  }
  return out;
}

// Siblings in reading order by their places in their parent: cut into lines where no widget
// spans the gap between them, a line into columns the same way, and so on down.
QList<QWidget*> readingOrder(const QList<QWidget*>& widgets) {
  if (widgets.size() < 2) return widgets;
  for (const bool vertical : {true, false}) {
    const QList<QList<QWidget*>> parts = bands(widgets, vertical);
    if (parts.size() < 2) continue;
    QList<QWidget*> out;
    for (const QList<QWidget*>& part : parts) out += readingOrder(part);
    return out;
  }
  // Laid over one another: by their top left corners.
  QList<QWidget*> out = widgets;
  std::stable_sort(out.begin(), out.end(), [](const QWidget* a, const QWidget* b) {
    return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
  });
  return out;
}

void collect(const QWidget* parent, QList<QWidget*>& stops) {
  QList<QWidget*> children;
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && !w->isWindow() && !w->isHidden()) children << w;
  }
  for (QWidget* w : readingOrder(children)) {
    if (isTabStop(w)) stops << w;
    collect(w, stops);
  }
}

// The controls inside `root` that Tab reaches (shown, enabled, taking focus by Tab), in
// reading order.
QList<QWidget*> tabStopsByPosition(const QWidget* root) {
  QList<QWidget*> stops;
  if (root && root->isVisible()) collect(root, stops);
  return stops;
}

// Puts the controls inside `root` in reading order in the focus chain, right after the
// control before `root`.
void applyTabOrderByPosition(QWidget* root) {
  const QList<QWidget*> stops = tabStopsByPosition(root);
  if (stops.isEmpty()) return;
  // The control before the root in the chain, or the root itself when it takes focus.
  QWidget* before = root;
  while (before->focusPolicy() == Qt::NoFocus || (before != root && root->isAncestorOf(before))) {
    before = before->previousInFocusChain();
    if (before == root) {
      before = nullptr;
      break;
    }
  }
  // Each call leaves a control already in place where it is.
  for (QWidget* w : stops) {
    if (before) QWidget::setTabOrder(before, w);
    before = w;
  }
}

// Watches the keys of the focus widget of the root's window.
class TabOrderKeeper : public QObject {
public:
  explicit TabOrderKeeper(QWidget* root) : QObject(root), root_(root) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
    follow(QApplication::focusWidget());
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == watched_ && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
      if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) applyTabOrderByPosition(root_);
    }
    return false;
  }

private:
  void follow(QWidget* now) {
    if (watched_) watched_->removeEventFilter(this);
    watched_ = now && now->window() == root_->window() ? now : nullptr;
    if (watched_) watched_->installEventFilter(this);
  }

  QWidget* root_;
  QPointer<QWidget> watched_;
};

}  // namespace

void keepTabOrderByPosition(QWidget* root) { new TabOrderKeeper(root); }

}  // namespace talmora
