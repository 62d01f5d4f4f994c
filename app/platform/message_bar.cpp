#include "platform/message_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include "platform/theme.h"

namespace talmora {

QColor messageBackground(MessageKind kind) {
  switch (kind) {
    case MessageKind::error: return shades::red().main();
    case MessageKind::info: return shades::blue().main();
    case MessageKind::confirm: break;
  }
  return ThemeSwitcher::instance().colors().primary;
}

MessageBar::MessageBar(const QString& text, MessageKind kind, QWidget* parent)
    : QFrame(parent), kind_(kind), background_(messageBackground(kind)) {
  setObjectName(QStringLiteral("messageBar"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("#messageBar { background-color: %1; }"
                               "#messageBar QLabel { color: white; font-size: 14px; }"
                               "#messageBar QToolButton { color: white; border: none; font-size: 18px; }")
                    .arg(background_.name()));
  label_ = new QLabel(text, this);
  label_->setWordWrap(true);
  label_->setTextFormat(Qt::PlainText);
  close_ = new QToolButton(this);
  close_->setText(QStringLiteral("×"));
  close_->setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 8, 10);
  row->addWidget(label_, 1);
  row->addWidget(close_);
  connect(close_, &QToolButton::clicked, this, &MessageBar::closeClicked);
}

QString MessageBar::text() const { return label_->text(); }

MessageBarHost* MessageBarHost::of(QWidget* widget) {
  QWidget* window = widget->window();
  if (auto* host = window->findChild<MessageBarHost*>(QString(), Qt::FindDirectChildrenOnly)) return host;
  return new MessageBarHost(window);
}

MessageBarHost::MessageBarHost(QWidget* window) : QObject(window), window_(window), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &MessageBarHost::hideCurrent);
  window_->installEventFilter(this);
}

void MessageBarHost::show(const QString& text, MessageKind kind, std::chrono::milliseconds duration) {
  queue_.append({text, kind, duration});
  if (!current_) showNext();
}

void MessageBarHost::hideCurrent() {
  timer_->stop();
  if (current_) {
    current_->hide();
    current_->deleteLater();
    current_ = nullptr;
  }
  showNext();
}

void MessageBarHost::clear() {
  queue_.clear();
  hideCurrent();
}

void MessageBarHost::showNext() {
  if (queue_.isEmpty()) {
    emit currentChanged(nullptr);
    return;
  }
  const Pending next = queue_.takeFirst();
  auto* bar = new MessageBar(next.text, next.kind, window_);
  connect(bar, &MessageBar::closeClicked, this, &MessageBarHost::hideCurrent);
  current_ = bar;
  place();
  bar->show();
  bar->raise();
  timer_->start(next.duration);
  emit currentChanged(bar);
}

void MessageBarHost::place() {
  if (!current_) return;
  const int width = window_->width();
  const int height = current_->heightForWidth(width) > 0 ? current_->heightForWidth(width)
                                                         : current_->sizeHint().height();
  current_->setGeometry(0, window_->height() - height, width, height);
}

bool MessageBarHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) place();
  return QObject::eventFilter(watched, event);
}

void showMessage(QWidget* widget, const QString& text, MessageKind kind, std::chrono::milliseconds duration) {
  MessageBarHost::of(widget)->show(text, kind, duration);
}

}  // namespace talmora
