#include "platform/message_bar.h"

#include <QApplication>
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
                               "#messageBar QToolButton { color: white; border: none; font-size: 18px; }"
                               "#messageBar QToolButton#messageAction { font-size: 14px; font-weight: bold; "
                               "padding: 4px 8px; }")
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

QToolButton* MessageBar::addAction(const QString& text, std::function<void()> action) {
  if (!action_) {
    action_ = new QToolButton(this);
    action_->setObjectName(QStringLiteral("messageAction"));
    action_->setCursor(Qt::PointingHandCursor);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->indexOf(close_), action_);
    setTabOrder(action_, close_);
    if (isVisible()) action_->show();  // the layout would show it only on the next turn
  }
  action_->setText(text);
  action_->disconnect(this);
  connect(action_, &QToolButton::clicked, this, std::move(action));
  return action_;
}

namespace {

// The host whose bar is on screen.
QPointer<MessageBarHost>& activeHost() {
  static QPointer<MessageBarHost> host;
  return host;
}

}  // namespace

MessageBarHost* MessageBarHost::of(QWidget* widget) {
  QWidget* window = widget->window();
  if (auto* host = window->findChild<MessageBarHost*>(QString(), Qt::FindDirectChildrenOnly)) return host;
  return new MessageBarHost(window);
}

MessageBarHost* MessageBarHost::forMessage(QWidget* widget) {
  // A modal dialog keeps the user from every other window: its bar must sit on it.
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal->isVisible() && modal != widget->window()) return of(modal);
  return of(widget);
}

MessageBar* MessageBarHost::shown() {
  const QPointer<MessageBarHost>& host = activeHost();
  return host ? host->current() : nullptr;
}

MessageBarHost::MessageBarHost(QWidget* window) : QObject(window), window_(window), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &MessageBarHost::hideCurrent);
  window_->installEventFilter(this);
}

MessageBarHost::~MessageBarHost() = default;

MessageBar* MessageBarHost::show(const QString& text, MessageKind kind, std::chrono::milliseconds duration) {
  QPointer<MessageBarHost>& active = activeHost();
  if (active && active != this) active->hideCurrent();
  timer_->stop();
  if (current_) {
    current_->hide();
    current_->deleteLater();
  }
  auto* bar = new MessageBar(text, kind, window_);
  connect(bar, &MessageBar::closeClicked, this, [this, bar] { dismiss(bar); });
  current_ = bar;
  active = this;
  place();
  bar->show();
  bar->raise();
  timer_->start(duration);
  emit currentChanged(bar);
  return bar;
}

void MessageBarHost::hideCurrent() {
  timer_->stop();
  if (!current_) return;
  current_->hide();
  current_->deleteLater();
  current_ = nullptr;
  emit currentChanged(nullptr);
}

void MessageBarHost::dismiss(MessageBar* bar) {
  if (bar && bar == current_) hideCurrent();
}

void MessageBarHost::place() {
  if (!current_) return;
  const int width = window_->width();
  const int height =
      current_->heightForWidth(width) > 0 ? current_->heightForWidth(width) : current_->sizeHint().height();
  current_->setGeometry(0, window_->height() - height, width, height);
}

bool MessageBarHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) place();
  return QObject::eventFilter(watched, event);
}

MessageBar* showMessage(QWidget* widget, const QString& text, MessageKind kind, std::chrono::milliseconds duration) {
  return MessageBarHost::forMessage(widget)->show(text, kind, duration);
}

void dismissMessage(MessageBar* bar) {
  if (bar) MessageBarHost::of(bar)->dismiss(bar);
}

}  // namespace talmora
