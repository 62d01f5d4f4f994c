/*
 * Gives scroll areas one frameless setup: makeScrollArea creates an area under a parent and
 * applies setUpScrollArea to it.
 */
#include "widgets/scroll_area.h"

#include <QScrollArea>

#include "platform/wheel_policy.h"

namespace talmora {

void setUpScrollArea(QScrollArea* scroll, const ScrollAreaSetup& setup) {
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(setup.resizable);
  scroll->setHorizontalScrollBarPolicy(setup.horizontal);
  scroll->setVerticalScrollBarPolicy(setup.vertical);
  if (setup.seeThrough) scroll->viewport()->setAutoFillBackground(false);
  // Only an area that can scroll sideways gets the sideways wheel handling; one with horizontal
  // scrolling off is left as it is.
  if (setup.horizontal != Qt::ScrollBarAlwaysOff) takeOnlySidewaysWheel(scroll);
}

QScrollArea* makeScrollArea(QWidget* parent, const ScrollAreaSetup& setup) {
  auto* scroll = new QScrollArea(parent);
  setUpScrollArea(scroll, setup);
  return scroll;
}

}  // namespace talmora
