#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace talmora {

// Draws a two-tone ring (dark outside, white inside) over the edge of the widget that has
// the keyboard focus, so it shows on any theme colour. A focus taken by a mouse press shows
// no ring until the next key press on that widget. A ring is always in view: when it
// shows, and while it shows when a view around it shrinks, every scrolling view around the
// focused widget scrolls to show it.
class FocusRing : public QObject {
  Q_OBJECT
public:
  // Installs the ring for the whole application (once; later calls do nothing).
  static void install();
  static bool installed();

  // The ring's width in pixels, both tones together.
  static constexpr int kWidth = 4;
  // Paints the ring along the inside of `rect`.
  static void paint(QPainter& painter, const QRectF& rect);
  // A control whose children cover its face (as a scroll area's viewport does) takes
  // its ring on a layer over them.
  static void ringOverChildren(QWidget* control);
  // A control that paints the ring itself, around the part of it that has the focus; it
  // shows that part by bringIntoView().
  static void ownRing(QWidget* control);
  // Scrolls every scrolling view around `w` so that `part` of it (all of it when empty),
  // ring included, is in view; a part larger than a view fills it.
  static void bringIntoView(QWidget* w, const QRect& part = {});

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit FocusRing(QObject* parent);
  void focusChanged(QWidget* old, QWidget* now);
  void show();
  // Watches the views around the focused widget for a change of size.
  void watchViews(bool on);

  QPointer<QWidget> focused_;
  QList<QPointer<QWidget>> views_;  // viewports of the scroll areas around the focused widget
  QPointer<QWidget> overlay_;       // the ring of a scroll area
  bool shown_ = false;
  bool painting_ = false;
};

}  // namespace talmora
