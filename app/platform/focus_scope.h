#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace talmora {

// Moves the focus to the next (or previous) tab stop inside `scope`, or on the message bar
// over it, wrapping around at the ends; false when there is none.
bool moveFocusWithin(QWidget* scope, bool next);

// Keeps the keyboard inside an overlay that lies over the rest of its window (a drawer, an
// in-window dialog, a menu) while the overlay is visible: Tab and Shift+Tab cycle through
// its own controls and those of the message bar over it, a focus that lands elsewhere in
// the same window comes back, and Esc, wherever the focus is inside it, calls `onEscape`.
// When the overlay hides, the focus goes back to the control that had it when the overlay
// showed (its opener) if the focus was inside; when that control is gone, hidden or
// disabled, no control keeps the focus. Of the scopes open in one window, the one shown
// last keeps the focus.
//
// A stand-in scope lies over a window for a dialog in a window of its own: it holds no
// controls and takes every key sent to its window, whatever has the focus there; Esc calls
// `onEscape`, other keys do nothing. Once it hides, the focus is back on its opener.
class FocusScope : public QObject {
  Q_OBJECT
public:
  enum class Kind { overlay, standIn };

  FocusScope(QWidget* scope, std::function<void()> onEscape, Kind kind = Kind::overlay);
  ~FocusScope() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void focusChanged(QWidget* old, QWidget* now);
  bool inside(const QWidget* w) const;
  // Whether this is the scope shown last of those open over its window.
  bool onTop() const;
  void shown();
  void hidden();

  QWidget* scope_;
  QPointer<QWidget> opener_;
  std::function<void()> onEscape_;
  Kind kind_;
};

}  // namespace talmora
