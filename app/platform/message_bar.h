#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>

#include <chrono>

class QLabel;
class QTimer;
class QToolButton;

namespace talmora {

// Failures are red, running requests blue, confirmations in the theme's primary colour.
enum class MessageKind { error, info, confirm };

QColor messageBackground(MessageKind kind);

// One message along the bottom of a window: white text and a white "×" that closes it.
class MessageBar : public QFrame {
  Q_OBJECT
public:
  MessageBar(const QString& text, MessageKind kind, QWidget* parent = nullptr);

  QString text() const;
  MessageKind kind() const { return kind_; }
  QColor background() const { return background_; }
  QToolButton* closeButton() const { return close_; }

signals:
  void closeClicked();

private:
  MessageKind kind_;
  QColor background_;
  QLabel* label_;
  QToolButton* close_;
};

// Shows a window's message bars one at a time, in the order they were asked for. A bar stays
// until its time runs out or its "×" is pressed; then the next waiting one shows.
class MessageBarHost : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kDefaultDuration = std::chrono::hours(24);

  // The host of the window that holds `widget`, created on first use.
  static MessageBarHost* of(QWidget* widget);

  explicit MessageBarHost(QWidget* window);

  void show(const QString& text, MessageKind kind, std::chrono::milliseconds duration = kDefaultDuration);
  // Hides the bar on screen; the next waiting one, if any, shows.
  void hideCurrent();
  // Hides the bar on screen and drops the waiting ones.
  void clear();

  MessageBar* current() const { return current_; }
  int waiting() const { return static_cast<int>(queue_.size()); }

signals:
  void currentChanged(talmora::MessageBar* bar);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Pending {
    QString text;
    MessageKind kind;
    std::chrono::milliseconds duration;
  };

  void showNext();
  void place();

  QWidget* window_;
  QPointer<MessageBar> current_;
  QTimer* timer_;
  QList<Pending> queue_;
};

// Shorthand for MessageBarHost::of(widget)->show(...).
void showMessage(QWidget* widget, const QString& text, MessageKind kind,
                 std::chrono::milliseconds duration = MessageBarHost::kDefaultDuration);

}  // namespace talmora
