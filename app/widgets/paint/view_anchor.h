#pragma once

class QWidget;

namespace talmora {

// Keeps `control` where it stands in the nearest view around it that scrolls vertically,
// for `ms` after the call: content above it that grows or shrinks scrolls the view by as
// much, so what is under the pointer stays there. A scroll of the user's moves the place
// kept along. A later call for the same view replaces the earlier one.
void holdInView(QWidget* control, int ms = 1500);

}  // namespace talmora
