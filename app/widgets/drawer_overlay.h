#pragma once

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

#include "platform/dismiss_cover.h"

class QFrame;
class QTimer;
class QVariantAnimation;

namespace talmora {

class PageVeil;

// The scrim and the sliding sheet of a drawer over a page, filling its parent. The sheet
// slides in from the left edge and back out; its content is built once, by prepare() or at
// the first opening, and stays, hidden with the drawer, between openings. It closes as
// every overlay does (DismissCover): Esc or a tap on the scrim closes it, the keyboard
// stays inside while it is open, and once it is closed the focus goes back to the control
// that had it before the opening.
//
// While it slides, the scrim paints over a picture of the page drawn at the start, so
// that the page is not drawn again at each step; the sheet's shadow is a strip the scrim
// paints along its edge. Once the sheet is in, the scrim lies over the live page, which
// shows what changes under it. At the end of the slide out, the last frame
// shows the picture without the scrim, and the page is then drawn again a band a frame,
// from the bottom up: what changed under the drawer shows within a few frames, and no
// frame draws the whole page.
class DrawerOverlay : public DismissCover {
public:
  using ContentFactory = std::function<QWidget*(QWidget* parent)>;

  static constexpr int kShadow = 16;
  static constexpr int kSheetWidth = 304;
  // The bands the page under a closed drawer is drawn again in, one a frame.
  static constexpr int kBands = 5;

  DrawerOverlay(QWidget* parent, QWidget* page, int slideMs, ContentFactory makeContent);

  // Builds the content, hidden, when it is not built yet.
  void prepare();
  QWidget* content() const { return content_; }
  void open();
  void close();
  // Open from the start of the slide in to the start of the slide out.
  bool isOpen() const { return isVisible() && !closing_; }
  QVariantAnimation* slide() const { return slide_; }
  // Closed, and the page under it still being drawn again.
  bool settling() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();
  void slideTo(double end);
  void finishClose();
  void settleStep();
  void showPagePicture();
  void showLivePage();

  QPointer<QWidget> page_;
  ContentFactory makeContent_;
  QPixmap pagePicture_;
  QImage shadow_;
  QFrame* sheet_;
  QPointer<QWidget> content_;
  QVariantAnimation* slide_;
  PageVeil* veil_;
  QTimer* settle_;
  int band_ = 0;
  double shown_ = 0;  // 0 out of view .. 1 fully in
  bool closing_ = false;
};

}  // namespace talmora
