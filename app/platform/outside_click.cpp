/*
 * Makes a dialog close on a press outside it by laying a transparent child widget over its
 * parent's window. The barrier swallows every mouse press, release and double click there, rejects
 * the dialog on a press, and tracks the window's size through an event filter.
 * openClosingOnClickOutside creates it and ties its hiding and deletion to the dialog's finished
 * and destroyed signals. dialogOverWindow then finds a visible barrier among the window's children
 * to tell which dialog stands over it.
 */
#include "platform/outside_click.h"

#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace talmora {

namespace {

// A clear cover over a window: a press on it closes the dialog it stands for.
class DialogBarrier : public QWidget {
public:
  DialogBarrier(QWidget* window, QDialog* dialog) : QWidget(window), dialog_(dialog) {
    setObjectName(QStringLiteral("dialogBarrier"));
    setAttribute(Qt::WA_NoSystemBackground);
    // Covers the whole window now, and the filter installed next keeps it covering after each
    // resize.
    setGeometry(window->rect());
    window->installEventFilter(this);
  }
  QDialog* dialog() const { return dialog_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Returns false so that the window still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    // The QPointer is null once the dialog is deleted, so a late press does nothing.
    if (dialog_) dialog_->reject();
  }
  // Accepted so that these events do not pass on to the window below.
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

private:
  QPointer<QDialog> dialog_;
};

}  // namespace

void openClosingOnClickOutside(QDialog* dialog) {
  QWidget* window = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  if (!window) {
    dialog->open();
    return;
  }
  // The barrier blocks the window in place of modality.
  dialog->setWindowModality(Qt::NonModal);
  auto* barrier = new DialogBarrier(window, dialog);
  QObject::connect(dialog, &QDialog::finished, barrier, &QObject::deleteLater);
  QObject::connect(dialog, &QObject::destroyed, barrier, &QObject::deleteLater);
  // Hidden at once, since deleteLater only takes effect in a later turn of the event loop.
  QObject::connect(dialog, &QDialog::finished, barrier, &QWidget::hide);
  barrier->raise();
  barrier->show();
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

QDialog* dialogOverWindow(const QWidget* window) {
  if (!window) return nullptr;
  for (QObject* child : window->children()) {
    // Only direct children of the window are checked; the first visible barrier with a visible
    // dialog wins.
    const auto* barrier = dynamic_cast<const DialogBarrier*>(child);
    if (barrier && barrier->isVisible() && barrier->dialog() && barrier->dialog()->isVisible())
      return barrier->dialog();
  }
  return nullptr;
}

}  // namespace talmora
