/*
 * Keeps a row of equal-width slots in a scroll area whose content widget is sized to hold them
 * all, and makes each slot's widget through the factory at most once. setSlots resets the row.
 * Scrolling, resizing and showing call makeVisible, which makes the slots the viewport covers, and
 * a made widget stays until the next setSlots.
 */
#include "widgets/lazy_strip.h"

#include <QScrollBar>

#include <algorithm>

#include "platform/wheel_policy.h"

namespace talmora {

namespace {
constexpr int kLead = 10;  // room before the first slot
}  // namespace

LazyStrip::LazyStrip(int slotWidth, int height, QWidget* parent)
    : QScrollArea(parent), slotWidth_(slotWidth), height_(height) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height adds the scroll bar's hint, so the bar sits below the slots instead of over them.
  setFixedHeight(height + horizontalScrollBar()->sizeHint().height());
  viewport()->setAutoFillBackground(false);
  content_ = new QWidget;
  content_->setFixedSize(0, height);
  setWidget(content_);
  content_->setAutoFillBackground(false);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &LazyStrip::makeVisible);
  takeOnlySidewaysWheel(this);
}

void LazyStrip::setSlots(int count, Factory factory, bool eager) {
  for (QWidget* w : made_) delete w;
  made_.assign(static_cast<std::size_t>(std::max(count, 0)), nullptr);
  factory_ = std::move(factory);
  content_->setFixedSize(kLead + slotWidth_ * slotCount(), height_);
  // factory_ is already replaced, so a scroll signal raised here makes slots with the new factory.
  // When the value was already 0, no signal fires, hence the calls below.
  horizontalScrollBar()->setValue(0);
  if (eager) {
    for (int i = 0; i < slotCount(); ++i) make(i);
  } else {
    makeVisible();
  }
}

int LazyStrip::madeCount() const {
  return static_cast<int>(std::count_if(made_.begin(), made_.end(), [](QWidget* w) { return w != nullptr; }));
}

QWidget* LazyStrip::slotWidget(int slot) const {
  return slot >= 0 && slot < slotCount() ? made_[static_cast<std::size_t>(slot)] : nullptr;
}

void LazyStrip::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  makeVisible();
}

void LazyStrip::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  makeVisible();
}

void LazyStrip::makeVisible() {
  if (made_.empty() || !factory_) return;
  // Example: slotWidth_ 100, scrolled to 250, viewport 300: left is 240 and first is 2, last is
  // (250+300-10)/100 = 5, so slots 2 to 5, spanning 210 to 610, are made.
  const int left = std::max(horizontalScrollBar()->value() - kLead, 0);
  const int first = left / slotWidth_;
  const int last = (horizontalScrollBar()->value() + viewport()->width() - kLead) / slotWidth_;
  for (int i = std::max(first, 0); i <= std::min(last, slotCount() - 1); ++i) make(i);
}

void LazyStrip::make(int slot) {
  auto& w = made_[static_cast<std::size_t>(slot)];
  if (w || !factory_) return;
  w = factory_(slot, content_);
  // A null widget leaves the slot unmade, so the factory is asked again on the next makeVisible.
  if (!w) return;
  w->adjustSize();
  w->move(kLead + slot * slotWidth_, 0);
  w->show();
}

}  // namespace talmora
