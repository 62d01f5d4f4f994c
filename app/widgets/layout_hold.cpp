#include "widgets/layout_hold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace talmora {

namespace {

LayoutHold* open = nullptr;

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
  (outer_ ? outer_->held_ : held_).emplace_back(layout);
}

void LayoutHold::show(QWidget* child) {
  hold(child->layout());
  child->show();
}

LayoutHold::~LayoutHold() {
  if (outer_) return;
  open = nullptr;
  // Outermost first, then the held children as they came.
  std::vector<QLayout*> order;
  for (std::size_t i = chain_; i-- > 0;) order.push_back(held_[i]);
  for (std::size_t i = chain_; i < held_.size(); ++i) order.push_back(held_[i]);
  for (QLayout* l : order) {
    if (!l) continue;
    l->setEnabled(true);
    if (QWidget* w = l->parentWidget()) QCoreApplication::postEvent(w, new QEvent(QEvent::LayoutRequest));
  }
}

}  // namespace talmora
