#pragma once

class QDialog;
class QWidget;

namespace talmora {

// Shows `dialog` over its parent's window so that a press anywhere in that window outside
// the dialog closes it (as Esc does). While it shows, a clear barrier lies over that window
// and keeps its controls from the pointer, as a modal dialog would; the dialog itself is
// then not modal. Without a parent it is shown modal.
void openClosingOnClickOutside(QDialog* dialog);

// The dialog that openClosingOnClickOutside() shows over `window`; nullptr when none.
QDialog* dialogOverWindow(const QWidget* window);

}  // namespace talmora
