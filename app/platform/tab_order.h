#pragma once

#include <QWidget>

namespace talmora {

// Keeps the Tab order of the controls inside `root` in the order a reader goes over the
// screen, whenever the controls were made: each widget before what it holds, and the
// widgets of one parent top to bottom by lines, a line left to right by columns, a column
// again by lines, and so on; lines (columns) are cut where no widget spans the gap between
// them. The controls follow the one before `root` in the window's focus chain. The order is
// worked out again whenever Tab or Shift+Tab is pressed in the window, so it follows
// content that comes, goes or moves.
void keepTabOrderByPosition(QWidget* root);

}  // namespace talmora
