#include "services/state_bridge.h"

#include <QCoreApplication>
#include <QEvent>

#include "calc/global_state.h"
#include "widgets/paint/layout_hold.h"

namespace talmora {

StateBridge& StateBridge::instance() {
  static StateBridge* bridge = new StateBridge();
  return *bridge;
}

StateBridge::StateBridge() { attach(); }

void StateBridge::attach() {
  auto& gs = GlobalState::instance();
  if (attached_) gs.removeListener(listenerId_);
  listenerId_ = gs.addListener([this] { schedule(); });
  attached_ = true;
}

namespace {

const QEvent::Type kFlush = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

void StateBridge::schedule() {
  if (pending_) return;
  pending_ = true;
  // Ahead of the update requests already posted: the panels change before anything is
  // painted, and the window is painted once.
  QCoreApplication::postEvent(this, new QEvent(kFlush), Qt::HighEventPriority);
}

bool StateBridge::event(QEvent* event) {
  if (event->type() != kFlush) return QObject::event(event);
  flush();
  return true;
}

void StateBridge::flush() {
  if (!pending_) return;
  pending_ = false;
  ++refreshes_;
  {
    // Every panel updates its rows first; the layouts around are laid out once after.
    const LayoutHold hold;
    emit stateChanged();
  }
  // What the refresh left for later is done too, ahead of a repaint requested before it,
  // so that the window is painted once, in its new places.
  settleLayouts();
}

}  // namespace talmora
