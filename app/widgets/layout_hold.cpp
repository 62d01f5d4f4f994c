#include "widgets/layout_hold.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace talmora {

namespace {

LayoutHold* open = nullptr;

// A held layout does not see its widget's events: a child deleted or moved away while
// held is taken out of it here, as the layout itself would.
class ChildWatch : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildRemoved) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (auto* w = qobject_cast<QWidget*>(watched); w && w->layout() && !w->layout()->isEnabled())
        forget(w->layout(), child);
    }
    return false;
  }

private:
  static void forget(QLayout* layout, QObject* child) {
    for (int i = 0; i < layout->count();) {
      QLayoutItem* item = layout->itemAt(i);
      if (item->widget() == child) {
        delete layout->takeAt(i);
        continue;
      }
      if (QLayout* inner = item->layout()) forget(inner, child);
      ++i;
    }
  }
};

ChildWatch& childWatch() {
  static ChildWatch* watch = new ChildWatch;
  return *watch;
}

}  // namespace

LayoutHold::LayoutHold(QWidget* from) : outer_(open) {
  for (QWidget* w = from; w; w = w->parentWidget()) {
    hold(w->layout());
    if (w->isWindow()) break;
  }
  if (!outer_) {
    chain_ = held_.size();
    open = this;
  }
}

void LayoutHold::hold(QLayout* layout) {
  if (!layout || !layout->isEnabled()) return;
  layout->setEnabled(false);
  if (QWidget* w = layout->parentWidget()) w->installEventFilter(&childWatch());
  (outer_ ? outer_->held_ : held_).emplace_back(layout);
}

void LayoutHold::show(QWidget* child) {
  hold(child->layout());
  child->show();
}

LayoutHold::~LayoutHold() {
  if (outer_) return;
  open = nullptr;
  // Outermost first, then the held children as they came. A held layout missed its
  // widget's resizes and layout requests: it is laid out again on the next turn.
  std::vector<QLayout*> order;
  for (std::size_t i = chain_; i-- > 0;) order.push_back(held_[i]);
  for (std::size_t i = chain_; i < held_.size(); ++i) order.push_back(held_[i]);
  for (QLayout* l : order) {
    if (!l) continue;
    l->setEnabled(true);
    QWidget* w = l->parentWidget();
    if (!w) continue;
    w->removeEventFilter(&childWatch());
    l->invalidate();
    QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
  }
}

}  // namespace talmora
