#include "widgets/layout_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace talmora {

LayoutHold::LayoutHold(QWidget* from) {
  for (QWidget* w = from; w; w = w->parentWidget()) {
    QLayout* l = w->layout();
    if (l && l->isEnabled()) {
      l->setEnabled(false);
      held_.emplace_back(l);
    }
    if (w->isWindow()) break;
  }
}

LayoutHold::~LayoutHold() {
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    QLayout* l = *it;
    if (!l) continue;
    l->setEnabled(true);
    // A layout whose request came while held lays out on the next turn of the loop.
    if (QWidget* w = l->parentWidget()) QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
  }
}

}  // namespace talmora
