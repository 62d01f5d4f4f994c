#include "widgets/expansion_tile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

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
  body_->setVisible(false);
  updateArrow();
}

void ExpansionTile::setOpen(bool open) {
  if (open == open_) return;
  open_ = open;
  body_->setVisible(open);
  updateArrow();
  emit toggled(open);
}

void ExpansionTile::updateArrow() { arrow_->setArrowType(open_ ? Qt::UpArrow : Qt::DownArrow); }

bool ExpansionTile::eventFilter(QObject* watched, QEvent* event) {
  if (watched != head_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pressed_ = true;
        return true;
      }
      break;
    case QEvent::MouseButtonRelease:
      if (pressed_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        pressed_ = false;
        if (head_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) toggle();
        return true;
      }
      break;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        toggle();
        return true;
      }
      break;
    }
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace talmora
