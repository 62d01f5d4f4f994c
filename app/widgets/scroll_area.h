#pragma once

#include <Qt>

class QScrollArea;
class QWidget;

namespace talmora {

// How a scroll area is set up: no frame, its content resized to the viewport, scrolling
// vertically unless the bar policies say otherwise.
struct ScrollAreaSetup {
  Qt::ScrollBarPolicy horizontal = Qt::ScrollBarAlwaysOff;
  Qt::ScrollBarPolicy vertical = Qt::ScrollBarAsNeeded;
  bool resizable = true;
  // The viewport fills no background: the parent's shows through.
  bool seeThrough = false;
};

// Sets up `scroll` (a scroll area of a class of its own, say) as `setup` says; one that
// scrolls sideways takes the wheel as a sideways row does (takeOnlySidewaysWheel).
void setUpScrollArea(QScrollArea* scroll, const ScrollAreaSetup& setup = {});
// A frameless scroll area under `parent`; the caller gives it its content.
QScrollArea* makeScrollArea(QWidget* parent, const ScrollAreaSetup& setup = {});

}  // namespace talmora
