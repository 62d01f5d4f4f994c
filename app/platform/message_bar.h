#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>

class QTimer;
class QToolButton;

namespace talmora {

// Failures are red, running requests blue, confirmations in the theme's primary colour.
enum class MessageKind { error, info, confirm };

QColor messageBackground(MessageKind kind);

// The lines of text a dialog keeps room for, for its messages, from before it shows: a
// message that needs more is cut to them, whole on hover.
inline constexpr int kMessageRoomLines = 2;

// A message's text. It wraps onto as many lines as it needs, unless it is kept to a
// number of lines: it then takes the height of that many lines whatever it says, and a
// text that needs more ends its last line with "…", the whole of it in the tooltip.
class MessageText : public QLabel {
  Q_OBJECT
public:
  explicit MessageText(QWidget* parent = nullptr);

  void setMessage(const QString& text);
  const QString& message() const { return message_; }
  // 0: as many lines as the text needs.
  void keepLines(int lines);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // The lines shown at the present width.
  void fit();
  int roomHeight() const;

  QString message_;
  int lines_ = 0;
};

// One message along the bottom of a window: its text and a "×" that closes it, white or
// black, whichever reads on its background.
class MessageBar : public QFrame {
  Q_OBJECT
public:
  MessageBar(const QString& text, MessageKind kind, QWidget* parent = nullptr);

  // The whole text, whatever part of it shows.
  QString text() const;
  void setText(const QString& text);
  // Keeps the text to `lines` lines (0: as many as it needs), see MessageText.
  void keepLines(int lines);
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
  MessageText* label_;
  QToolButton* close_;
  QToolButton* action_ = nullptr;
};

// Shows one message bar at a time along the bottom of a window. A new bar replaces the
// one on screen at once, in this window or another: the program shows one bar at a time.
// A bar stays until its time runs out, its "×" is pressed or another replaces it.
// A bar covers nothing of its window (no control, text, picture or overlay): the window's
// content gives up a strip along its bottom to the bar, and keeps it given while a bar
// shows, so that nothing moves back under the next one; the control that raised the bar
// (it has the focus, by a click or by keys) stays in view as the strip narrows the view
// around it. A dialog is given its strip before it shows, below its content, as tall as a
// bar of kMessageRoomLines lines; its bars keep to that strip, so nothing in the dialog
// moves and the dialog keeps its size while it is open.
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
  // Gives a dialog its strip now, before it shows (DismissCover::open does, and a dialog
  // that sizes itself around the strip before); nothing once it has it.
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
  // Follows the views around the focused control, which raised the bar being shown.
  void watchRaiser();
  void keepRaiserInView();

  QWidget* window_;
  QPointer<MessageBar> current_;
  QPointer<QWidget> raiser_;
  QList<QPointer<QWidget>> raiserViews_;  // viewports of the scroll areas around it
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
