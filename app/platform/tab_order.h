#pragma once

#include <QList>
#include <QWidget>

namespace talmora {

// The controls inside `root` that Tab reaches (shown, enabled, taking focus by Tab), in
// the order a reader goes over the screen: each widget before what it holds, and the
// widgets of one parent top to bottom by lines, a line left to right by columns, a column
// again by lines, and so on. Lines (columns) are cut where no widget spans the gap
// between them.
QList<QWidget*> tabStopsByPosition(const QWidget* root);

// Puts the controls inside `root` in that order in the window's focus chain, right after
// the control that comes before `root`.
void applyTabOrderByPosition(QWidget* root);

// Keeps the Tab order inside `root` in screen order as its content comes, goes and moves:
// the order is worked out again whenever Tab or Shift+Tab is pressed in its window.
void keepTabOrderByPosition(QWidget* root);

}  // namespace talmora
