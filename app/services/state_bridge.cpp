#include "services/state_bridge.h"

#include <QMetaObject>

#include "calc/global_state.h"
#include "widgets/layout_hold.h"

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

void StateBridge::schedule() {
  if (pending_) return;
  pending_ = true;
  QMetaObject::invokeMethod(this, &StateBridge::flush, Qt::QueuedConnection);
}

void StateBridge::flush() {
  if (!pending_) return;
  pending_ = false;
  ++refreshes_;
  // Every panel updates its rows first; the layouts around are laid out once after.
  const LayoutHold hold;
  emit stateChanged();
}

}  // namespace talmora
