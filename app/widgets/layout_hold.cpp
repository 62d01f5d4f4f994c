#include "widgets/layout_hold.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <unordered_set>

namespace talmora {

namespace {

LayoutHold* open = nullptr;

// A held layout does not see its widget's events. A child deleted or moved away while
// held is taken out of it here, as the layout itself would; a layout whose widget was
// resized or asked for a layout is laid out anew on release.
class HeldWatch : public QObject {
public:
  std::unordered_set<QLayout*> missed;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(watched);
    QLayout* layout = w ? w->layout() : nullptr;
    if (!layout || layout->isEnabled()) return false;
    switch (event->type()) {
      case QEvent::ChildRemoved: forget(layout, static_cast<QChildEvent*>(event)->child()); break;
      case QEvent::Resize:
      case QEvent::LayoutRequest: missed.insert(layout); break;
      default: break;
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

HeldWatch& watch() {
  static HeldWatch* w = new HeldWatch;
  return *w;
}

}  // namespace

LayoutHold::LayoutHold() : outer_(open) {
  if (!outer_) open = this;
}

void LayoutHold::hold(QLayout* layout, bool child) {
  if (!layout || !layout->isEnabled()) return;
  layout->setEnabled(false);
  if (QWidget* w = layout->parentWidget()) w->installEventFilter(&watch());
  root().held_.push_back({layout, child});
}

void LayoutHold::show(QWidget* child) {
  // The layouts around, outermost first: they are laid out in the order held.
  std::vector<QLayout*> around;
  for (QWidget* w = child->parentWidget(); w; w = w->parentWidget()) {
    if (w->layout() && w->layout()->isEnabled()) around.push_back(w->layout());
    if (w->isWindow()) break;
  }
  for (auto it = around.rbegin(); it != around.rend(); ++it) hold(*it, false);
  hold(child->layout(), true);
  child->show();
}

LayoutHold::~LayoutHold() {
  if (outer_) return;
  open = nullptr;
  HeldWatch& w = watch();
  for (const Held& h : held_) {
    if (!h.layout) continue;
    h.layout->setEnabled(true);
    if (QWidget* widget = h.layout->parentWidget()) widget->removeEventFilter(&w);
    if (w.missed.count(h.layout)) h.layout->invalidate();
  }
  w.missed.clear();
  // Laid out now, so that the next paint shows the batch in place: the layouts around
  // from the inside out (each passes its new size to the one around it), then the
  // shown children's own layouts, placed by then.
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    if (it->layout && !it->child) it->layout->activate();
  }
  for (const Held& h : held_) {
    if (h.layout && h.child) h.layout->activate();
  }
}

void placeInOrder(QBoxLayout* layout, const std::vector<QWidget*>& widgets) {
  int i = 0;
  for (QWidget* w : widgets) {
    QLayoutItem* here = layout->itemAt(i);
    if (!here || here->widget() != w) {
      int at = i + 1;
      while (at < layout->count() && layout->itemAt(at)->widget() != w) ++at;
      if (at < layout->count())
        layout->insertItem(i, layout->takeAt(at));
      else
        layout->insertWidget(i, w);
    }
    ++i;
  }
  while (layout->count() > i) delete layout->takeAt(i);
}

}  // namespace talmora
