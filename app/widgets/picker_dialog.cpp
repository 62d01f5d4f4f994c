#include "widgets/picker_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace talmora {

PickerDialog::PickerDialog(QWidget* anchor, const QString& title) : QWidget(anchor ? anchor->window() : nullptr) {
  setObjectName("pickerDialog");
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);

  card_ = new QFrame(this);
  card_->setObjectName("pickerCard");
  card_->setStyleSheet("QFrame#pickerCard { background: white; border-radius: 8px; }");
  auto* col = new QVBoxLayout(card_);
  col->setContentsMargins(0, 20, 0, 12);
  col->setSpacing(8);
  title_ = new QLabel(title, card_);
  title_->setObjectName("dialogTitle");
  QFont tf = title_->font();
  tf.setPixelSize(20);
  title_->setFont(tf);
  title_->setStyleSheet("color: black; background: transparent;");
  title_->setContentsMargins(24, 0, 24, 0);
  col->addWidget(title_);

  scroll_ = new QScrollArea(card_);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto* inner = new QWidget(scroll_);
  inner->setObjectName("pickerOptions");
  inner->setStyleSheet("QWidget#pickerOptions { background: white; }");
  options_ = new QVBoxLayout(inner);
  options_->setContentsMargins(12, 4, 12, 4);
  options_->setSpacing(6);
  options_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  scroll_->setWidget(inner);
  col->addWidget(scroll_, 1);

  if (parentWidget()) parentWidget()->installEventFilter(this);
  hide();
}

QString PickerDialog::title() const { return title_->text(); }

void PickerDialog::fitToWindow() {
  QWidget* host = parentWidget();
  if (!host) return;
  setGeometry(host->rect());
  const QSize content = options_->parentWidget()->sizeHint();
  const int w = std::clamp(content.width() + 40, 280, std::max(280, width() - 48));
  const int h = std::clamp(content.height() + title_->sizeHint().height() + 60, 120, std::max(120, height() - 48));
  card_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void PickerDialog::open() {
  fitToWindow();
  show();
  raise();
  setFocus(Qt::PopupFocusReason);
}

void PickerDialog::closeDialog() {
  if (closing_) return;
  closing_ = true;
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  hide();
  emit closed();
  deleteLater();
}

void PickerDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 138));
}

void PickerDialog::mousePressEvent(QMouseEvent* event) {
  if (!card_->geometry().contains(event->position().toPoint())) {
    event->accept();
    closeDialog();
    return;
  }
  QWidget::mousePressEvent(event);
}

void PickerDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    closeDialog();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) fitToWindow();
  return QWidget::eventFilter(watched, event);
}

}  // namespace talmora
