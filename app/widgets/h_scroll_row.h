#pragma once

#include <QFrame>

class QScrollBar;
class QVBoxLayout;

namespace talmora {

// A sideways scrolling strip, as high as its content (plus the scroll bar while one
// shows) and as narrow as its parent allows. A row wider than its cell shows the
// standard scroll bar; sideways turns of the wheel, shift + wheel and the left and
// right keys scroll it.
//
// Not a scroll area: a panel holds dozens of rows, and a row is its content and its
// bar, two widgets, where a scroll area is seven (viewport, bars and their holders).
class HScrollRow : public QFrame {
  Q_OBJECT
public:
  explicit HScrollRow(QWidget* parent = nullptr);
  QWidget* content() const { return content_; }
  // The content's column; nullptr on a row made with content of its own.
  QVBoxLayout* column() const { return column_; }
  QScrollBar* horizontalScrollBar() const { return bar_; }
  // The part of the row the content shows in (the row itself: the bar lies over the
  // strip below the content).
  QWidget* viewport() { return this; }

  // Scrolls back to the row's left edge, as a row that shows something else starts.
  void toLeftEdge();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  // A row showing a content widget that sizes itself; the row follows its content
  // when contentResized() is called.
  HScrollRow(QWidget* content, QWidget* parent);
  void contentResized();

  // The width of the row in view changed (its content may fit itself to it).
  virtual void visibleWidthChanged(int width);

  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Sideways turns and shift + wheel scroll the row; the others go on to the column around it.
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void setUp();
  // Sizes and places the content and the bar for the row's width.
  void arrange();
  // Asks the layout around again when the row's height changed.
  void fitHeight();

  QWidget* content_;
  QVBoxLayout* column_ = nullptr;
  QScrollBar* bar_ = nullptr;
  int shownHeight_ = -1;
  int visibleWidth_ = -1;
};

}  // namespace talmora
