#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;

namespace talmora {

// How every dialog and overlay of the program closes: a cover over the window while it is
// open. A press on the cover itself, outside the cover's children, closes it and reaches
// nothing beneath; a press on its children is theirs; Esc closes it (FocusScope); and once
// it has closed, the focus is back on the control that had it when it opened.
//
// An overlay inside the window (a picker, the drawer, the action menu) is a cover: its
// children are its content, and while it shows it keeps the keyboard inside. A dialog in a
// window of its own opens through open(), and a clear cover over its parent's window
// stands for it: no key sent to that window reaches its controls.
class DismissCover : public QWidget {
  Q_OBJECT
public:
  // An overlay over `parent`'s area; `dismiss` closes it.
  DismissCover(QWidget* parent, std::function<void()> dismiss);

  // Shows `dialog` over its parent's window. The dialog is not modal, but while it shows a
  // clear cover lies over that window and keeps its controls from the pointer and the
  // keyboard, as a modal dialog would, even when the window system gives that window the
  // keys; messages raised from it show on the dialog, in the strip the dialog is given
  // before it shows (MessageBarHost::giveStrip). Without a parent the dialog is shown modal.
  static void open(QDialog* dialog);
  // The dialog that open() shows over `window`; nullptr when none.
  static QDialog* dialogOver(const QWidget* window);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The cover over `window` that stands for `dialog`.
  DismissCover(QWidget* window, QDialog* dialog);
  void dialogFinished();

  std::function<void()> dismiss_;
  QPointer<QDialog> dialog_;
};

}  // namespace talmora
