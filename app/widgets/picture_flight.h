#pragma once

// A picture that flies over a page stack from where it shows on one page to where it
// shows on the next (a tile's picture into the header of the page the tile opens, and
// back). It takes no input: taps and keys reach the pages under it while it flies.

#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace talmora {

class PictureFlight : public QWidget {
  Q_OBJECT
public:
  // The usual length of a page transition.
  static constexpr int kDurationMs = 300;
  // Where the picture is, in the coordinates of the covered widget. Asked at every frame,
  // so that an end that moves (a page laying itself out) is followed.
  using Place = std::function<QRectF()>;

  // The flight over `covered`, made on first use.
  static PictureFlight* over(QWidget* covered);
  // The place of `widget` (of `part` of it when given), or the last one known once the
  // widget is gone.
  Place placeOf(QWidget* widget, std::function<QRect()> part = {}) const;

  // Flies `picture` from `from` to `to`. A flight under way gives way to this one, which
  // then starts where the picture is.
  void fly(const QPixmap& picture, Place from, Place to);

  bool flying() const;
  // Where the picture is now.
  QRectF place() const { return place_; }
  QVariantAnimation* animation() const { return animation_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  explicit PictureFlight(QWidget* covered);
  void step(double t);

  QVariantAnimation* animation_;
  QPixmap picture_;
  Place from_;
  Place to_;
  QRectF place_;
};

}  // namespace talmora
