#pragma once

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

class QLabel;
class QTimer;
class QToolButton;

namespace talmora {

// Failures are red, running requests blue, confirmations in the theme's primary colour.
enum class MessageKind { error, info, confirm };

QColor messageBackground(MessageKind kind);

// One message along the bottom of a window: its text and a "×" that closes it, white or
// black, whichever reads on its background.
class MessageBar : public QFrame {
  Q_OBJECT
public:
  MessageBar(const QString& text, MessageKind kind, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  MessageKind kind() const { return kind_; }
  QColor background() const { return background_; }
  QColor textColor() const { return text_; }
  // The contrast of a bar's edge with the ground along it.
  static constexpr double kEdgeContrast = 3.0;
  // Keeps its colour where it stands out from `ground` at kEdgeContrast; else takes the
  // nearest deeper (on a light ground) or lighter (on a dark one) shade that does.
  void setGround(const QColor& ground);
  QToolButton* closeButton() const { return close_; }
  // Adds a button before the "×" that runs `action` (the bar stays unless the action
  // replaces it); nullptr until one is added.
  QToolButton* addAction(const QString& text, std::function<void()> action);
  QToolButton* actionButton() const { return action_; }

signals:
  void closeClicked();

private:
  void applyColors();

  MessageKind kind_;
  QColor background_;
  QColor text_;
  QLabel* label_;
  QToolButton* close_;
  QToolButton* action_ = nullptr;
};

// Shows one message bar at a time along the bottom of a window. A new bar replaces the
// one on screen at once, in this window or another: the program shows one bar at a time.
// A bar stays until its time runs out, its "×" is pressed or another replaces it.
// A bar covers nothing of its window (no control, text, picture or overlay): the window's
// content gives up a strip along its bottom to the bar, and keeps it given while a bar
// shows, so that nothing moves back under the next one. A dialog's content keeps its size
// and place: its strip is added below it, the dialog growing by it, and stays while the
// dialog is open; a dialog that may show a bar as it opens is given the strip from the start.
class MessageBarHost : public QObject {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds kDefaultDuration = std::chrono::hours(24);

  // The host of the window that holds `widget`, created on first use.
  static MessageBarHost* of(QWidget* widget);
  // Where a message raised from `widget` can be read and closed: the open modal
  // dialog's window when there is one (or the dialog shown over the window of `widget`,
  // see setDialogOver()), else the window of `widget`.
  static MessageBarHost* forMessage(QWidget* widget);
  // The bar on screen, in whatever window; nullptr when none is.
  static MessageBar* shown();

  explicit MessageBarHost(QWidget* window);
  ~MessageBarHost() override;

  // Replaces the bar on screen with this one.
  MessageBar* show(const QString& text, MessageKind kind, std::chrono::milliseconds duration = kDefaultDuration);
  // Hides the bar on screen.
  void hideCurrent();
  // Hides `bar` when it is still the one on screen (a request's "Loading....." bar, say).
  void dismiss(MessageBar* bar);
  // Same as hideCurrent().
  void clear() { hideCurrent(); }
  // Gives a dialog the strip of a one-line bar now, before a bar shows (before the dialog
  // shows, so that a bar raised as it opens resizes nothing).
  void giveStrip();
  // A dialog that stands over this host's window: while it shows, the window's messages
  // go to the dialog.
  void setDialogOver(QWidget* dialog) { dialogOver_ = dialog; }

  MessageBar* current() const { return current_; }

signals:
  void currentChanged(talmora::MessageBar* bar);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void place();
  // Makes the strip `height` high: a dialog grows below its content and keeps a strip
  // it was given; another window's content gives up the strip.
  void reserve(int height);
  // Gives the window's content its bottom strip back (a dialog keeps it).
  void release();
  bool growsBelow() const;

  QWidget* window_;
  QPointer<MessageBar> current_;
  QPointer<QWidget> dialogOver_;
  QTimer* timer_;
  int reserved_ = 0;      // height taken from the bottom of the window's content
  int drawnBarTop_ = -1;  // the top of the last bar shown, which the window's picture may still hold
  bool placing_ = false;
};

// Hides `bar` when the page `from` is on closes: when that page leaves its page stack.
// Nothing for a widget of the window's home page.
void dismissWithPage(MessageBar* bar, QWidget* from);

// Shows a bar where it can be read (MessageBarHost::forMessage) and returns it.
MessageBar* showMessage(QWidget* widget, const QString& text, MessageKind kind,
                        std::chrono::milliseconds duration = MessageBarHost::kDefaultDuration);
// Hides `bar` if it is still on screen; nothing for nullptr or a bar already gone.
void dismissMessage(MessageBar* bar);

}  // namespace talmora
