#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace talmora {

// Draws a two-tone ring (dark outside, white inside) over the edge of the widget that has
// the keyboard focus, so it shows on any theme colour. A focus taken by a mouse press shows
// no ring until the next key press on that widget.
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
  // A control that paints the ring itself, around the part of it that has the focus.
  static void ownRing(QWidget* control);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit FocusRing(QObject* parent);
  void focusChanged(QWidget* old, QWidget* now);
  void show();

  QPointer<QWidget> focused_;
  QPointer<QWidget> overlay_;  // the ring of a scroll area
  bool shown_ = false;
  bool painting_ = false;
};

}  // namespace talmora
