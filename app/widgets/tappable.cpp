/*
 * Turns mouse and key input into a Tappable's pressed and hovered state and its clicked() signal;
 * every change of that state goes through lookChanged(), so a subclass can restyle as well as
 * repaint.
 */
#include "widgets/tappable.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/key_rules.h"

namespace talmora {

Tappable::Tappable(QWidget* parent) : QFrame(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

void Tappable::lookChanged() { update(); }

void Tappable::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
  event->accept();
  pressed_ = true;
  lookChanged();
}

void Tappable::mouseReleaseEvent(QMouseEvent* event) {
  // A release with no earlier left press goes to QFrame; a press dragged off the card and released
  // outside clears the pressed look but emits nothing.
  if (event->button() != Qt::LeftButton || !pressed_) return QFrame::mouseReleaseEvent(event);
  event->accept();
  pressed_ = false;
  lookChanged();
  if (rect().contains(event->position().toPoint())) emit clicked();
}

void Tappable::keyPressEvent(QKeyEvent* event) {
  if (!pressByKey(event, [this] { emit clicked(); })) QFrame::keyPressEvent(event);
}

void Tappable::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  lookChanged();
  QFrame::enterEvent(event);
}

void Tappable::leaveEvent(QEvent* event) {
  hovered_ = false;
  lookChanged();
  QFrame::leaveEvent(event);
}

}  // namespace talmora
