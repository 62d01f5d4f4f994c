/*
 * A collapsible tile whose head is watched by an event filter. The filter turns a left click on
 * the head, or a key that pressByKey accepts, into toggle(). It also installs itself on each
 * widget added to the head, so that clicks on the head's labels toggle too. setOpen() shows or
 * hides the body, flips the arrow and emits toggled(). The arrow button calls toggle() directly.
 */
#include "widgets/expansion_tile.h"

#include <QApplication>
#include <QChildEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/key_rules.h"

namespace talmora {

ExpansionTile::ExpansionTile(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("expansionTile"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  head_ = new QWidget(this);
  head_->setObjectName(QStringLiteral("tileHead"));
  head_->setCursor(Qt::PointingHandCursor);
  head_->setFocusPolicy(Qt::StrongFocus);
  // The filter is installed before any child is made, so the ChildAdded case also reaches the
  // arrow button and every widget added to the head later.
  head_->installEventFilter(this);
  auto* headRow = new QHBoxLayout(head_);
  headRow->setContentsMargins(0, 0, 0, 0);
  headRow->setSpacing(4);
  headColumn_ = new QVBoxLayout();
  headColumn_->setContentsMargins(0, 0, 0, 0);
  headColumn_->setSpacing(0);
  headRow->addLayout(headColumn_, 1);
  arrow_ = new QToolButton(head_);
  arrow_->setObjectName(QStringLiteral("tileArrow"));
  arrow_->setAutoRaise(true);
  // The arrow takes no focus; the keyboard toggles through the focused head instead.
  arrow_->setFocusPolicy(Qt::NoFocus);
  arrow_->setIconSize(QSize(14, 14));
  connect(arrow_, &QToolButton::clicked, this, &ExpansionTile::toggle);
  headRow->addWidget(arrow_, 0, Qt::AlignVCenter);
  outer->addWidget(head_);

  body_ = new QWidget(this);
  body_->setObjectName(QStringLiteral("tileBody"));
  bodyColumn_ = new QVBoxLayout(body_);
  bodyColumn_->setContentsMargins(0, 0, 0, 0);
  bodyColumn_->setSpacing(0);
  outer->addWidget(body_);
  // The body starts hidden, matching open_ = false, so the first setOpen(true) is a real change.
  body_->setVisible(false);
  updateArrow();
}

void ExpansionTile::setOpen(bool open) {
  // Setting the state it already has does nothing and emits nothing.
  if (open == open_) return;
  open_ = open;
  body_->setVisible(open);
  updateArrow();
  emit toggled(open);
}

void ExpansionTile::updateArrow() { arrow_->setArrowType(open_ ? Qt::UpArrow : Qt::DownArrow); }

// A label of the head that takes presses for itself (selectable text) toggles the tile on
// a click that selected nothing; a drag across it still selects.
bool ExpansionTile::labelClicked(QLabel* label, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) return false;
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    // The press is only remembered and then passed on (false), so the label can still begin a text
    // selection.
    labelPressedAt_ = mouse->globalPosition().toPoint();
    labelPressed_ = true;
    return false;
  }
  // A label that let the press through to the head does not see the release.
  const bool click =
      labelPressed_ &&
      (mouse->globalPosition().toPoint() - labelPressedAt_).manhattanLength() < QApplication::startDragDistance() &&
      label->rect().contains(mouse->position().toPoint()) && !label->hasSelectedText();
  // The flag is cleared on every release, so a later release without its own press is never a
  // click. With a drag distance of 10, moving 3 pixels with nothing selected is a click, while
  // moving 12 pixels is a drag.
  labelPressed_ = false;
  return click;
}

bool ExpansionTile::eventFilter(QObject* watched, QEvent* event) {
  if (watched != head_) {
    // Only a label whose parent is the head is checked here; every other watched widget passes its
    // events on untouched.
    if (auto* label = qobject_cast<QLabel*>(watched); label && label->parentWidget() == head_) {
      if (labelClicked(label, event)) toggle();
    }
    // Even after a toggle the label still gets the event, so its own selection handling runs.
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::ChildAdded:
      // Not yet the widget it will be: the filter looks at what it is when it is clicked.
      if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
        child->installEventFilter(this);
      break;
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The head consumes its left press. pressed_ pairs the press with its release, and any
        // half-done label press is dropped.
        pressed_ = true;
        labelPressed_ = false;
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (pressed_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pressed_ = false;
        // A release outside the head, after dragging off it, is still consumed but does not
        // toggle.
        if (head_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) toggle();
        return true;
      }
      break;
    case QEvent::KeyPress:
      // When pressByKey reports that it handled the key, the key is consumed.
      if (pressByKey(static_cast<QKeyEvent*>(event), [this] { toggle(); })) return true;
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace talmora
