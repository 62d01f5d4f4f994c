#include "platform/dismiss_cover.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMouseEvent>

#include "platform/focus_scope.h"
#include "platform/message_bar.h"

namespace talmora {

DismissCover::DismissCover(QWidget* parent, std::function<void()> dismiss)
    : QWidget(parent), dismiss_(std::move(dismiss)) {
  // The scope is a child of the cover, so it goes with it, and it shares the same dismiss
  // callback.
  new FocusScope(this, dismiss_);
}

DismissCover::DismissCover(QWidget* window, QDialog* dialog)
    : QWidget(window),
      dismiss_([dialog = QPointer<QDialog>(dialog)] {
        if (dialog) dialog->reject();
      }),
      dialog_(dialog) {
  setObjectName(QStringLiteral("dialogCover"));
  new FocusScope(this, dismiss_, FocusScope::Kind::standIn);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(window->rect());
  window->installEventFilter(this);
}

void DismissCover::open(QDialog* dialog) {
  // The room of its messages, before it shows: a bar then moves nothing in it.
  MessageBarHost::of(dialog)->giveStrip();
  QWidget* window = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  if (!window) {
    dialog->open();
    return;
  }
  // Blocking is left to the cover, so the window system never disables the parent window.
  dialog->setWindowModality(Qt::NonModal);
  auto* cover = new DismissCover(window, dialog);
  connect(dialog, &QDialog::finished, cover, &DismissCover::dialogFinished);
  // A dialog destroyed without finishing still takes its cover away.
  connect(dialog, &QObject::destroyed, cover, &QObject::deleteLater);
  MessageBarHost::of(window)->setDialogOver(dialog);
  cover->raise();
  cover->show();
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

QDialog* DismissCover::dialogOver(const QWidget* window) {
  if (!window) return nullptr;
  for (QObject* child : window->children()) {
    const auto* cover = qobject_cast<const DismissCover*>(child);
    if (cover && cover->isVisible() && cover->dialog_ && cover->dialog_->isVisible()) return cover->dialog_;
  }
  return nullptr;
}

void DismissCover::dialogFinished() {
  hide();  // the focus scope gives the window's focus back to the opener
  deleteLater();
  QWidget* window = parentWidget();
  // The window takes the keys again, unless another program has them by now.
  const QWidget* active = QApplication::activeWindow();
  // dialog_ may be null here once the dialog is gone; then only a missing active window brings the
  // parent back.
  if (!active || active == dialog_) window->activateWindow();
}

void DismissCover::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // Only a press on the cover's bare area dismisses; one that reaches it over a child does not.
  if (!childAt(event->position().toPoint()) && dismiss_) dismiss_();
}

// Releases and double clicks are accepted too, so nothing beneath the cover sees them.
void DismissCover::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void DismissCover::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

bool DismissCover::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && dialog_) {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The keyboard stays with the dialog, as with a modal one.
    if (event->type() == QEvent::WindowActivate && dialog_->isVisible() && isVisible()) dialog_->activateWindow();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace talmora
