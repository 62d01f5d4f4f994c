#include "widgets/paint/layout_hold.h"

#include <QBoxLayout>
#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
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

int depth(const QObject* o) {
  int d = 0;
  for (; o; o = o->parent()) ++d;
  return d;
}

// The layouts that are still there, those nearest the window first.
std::vector<QPointer<QLayout>> outermostFirst(const std::vector<QPointer<QLayout>>& layouts) {
  std::vector<std::pair<int, QPointer<QLayout>>> order;
  for (const QPointer<QLayout>& l : layouts)
    if (l) order.emplace_back(depth(l), l);
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<QPointer<QLayout>> out;
  out.reserve(order.size());
  for (auto& [d, l] : order) out.push_back(std::move(l));
  return out;
}

// The scroll area that shows `w` as its widget, or null.
QScrollArea* scrollAreaAround(QWidget* w) {
  QWidget* viewport = w ? w->parentWidget() : nullptr;
  auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
  return area && area->widget() == w ? area : nullptr;
}

HeldWatch& watch() {
  static HeldWatch* w = new HeldWatch;
  return *w;
}

}  // namespace

LayoutHold::LayoutHold() : outer_(open) {
  if (!outer_) open = this;
}

void LayoutHold::hold(QLayout* layout) {
  if (!layout || !layout->isEnabled()) return;
  layout->setEnabled(false);
  if (QWidget* w = layout->parentWidget()) w->installEventFilter(&watch());
  root().held_.emplace_back(layout);
}

void LayoutHold::show(QWidget* child) {
  // Up to the window, or to the widget of a scroll area whose own size does not follow
  // its widget: nothing around that area changes.
  for (QWidget* w = child->parentWidget(); w; w = w->parentWidget()) {
    hold(w->layout());
    if (w->isWindow()) break;
    if (QScrollArea* area = scrollAreaAround(w); area && area->sizeAdjustPolicy() == QAbstractScrollArea::AdjustIgnored)
      break;
  }
  hold(child->layout());
  child->show();
}

LayoutHold::~LayoutHold() {
  if (outer_) return;
  open = nullptr;
  HeldWatch& w = watch();
  for (const QPointer<QLayout>& layout : held_) {
    if (!layout) continue;
    layout->setEnabled(true);
    if (QWidget* widget = layout->parentWidget()) widget->removeEventFilter(&w);
    if (w.missed.count(layout)) layout->invalidate();
  }
  w.missed.clear();
  // Laid out now, so that the next paint shows the batch in place, outermost first: a
  // layout gives its children their new sizes, and a child resized lays itself out at
  // once; what is left is laid out at the size its widget then has. A scroll area sizes
  // its widget before the widget's layout runs, as it would later on the posted request.
  const std::vector<QPointer<QLayout>> order = outermostFirst(held_);
  // The layouts around measure their children anew: each widget's new size reaches the
  // one around it before anything is placed.
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (*it) (*it)->parentWidget()->updateGeometry();
  for (const QPointer<QLayout>& layout : order) {
    if (!layout) continue;
    if (QScrollArea* area = scrollAreaAround(layout->parentWidget())) {
      QEvent request(QEvent::LayoutRequest);
      QCoreApplication::sendEvent(area, &request);
    }
    layout->activate();
  }
}

void settleLayouts() {
  for (int round = 0; round < 2; ++round) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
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
