#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

class QBrush;
class QFrame;
class QPainter;
class QRectF;
class QRegion;

namespace talmora {

// The cards' look: white at 80 % opacity, corners rounded 10.
QColor cardColour();
constexpr qreal kCardRadius = 10;

// Paints a see-through card over all of `widget` (for widgets that paint more than the card).
void paintCard(QWidget& widget, const QRegion& dirty);

// A card with corners of radius 10 painted `margin` in from the widget's edges. On a
// parent that fills its background with one solid colour (see solidBackdrop), it paints
// that colour around the card as well and is opaque: the parent's fill under it is
// skipped, so each pixel of a column of cards is filled once instead of twice.
// Elsewhere it is see-through.
class CardSurface : public QWidget {
public:
  CardSurface(QWidget* parent, const QColor& colour, int margin);

  QColor colour() const { return colour_; }
  void setColour(const QColor& colour);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // Opaque while the backdrop is known; checked when the widget's place or look changes.
  void followBackdrop();

  QColor colour_;
  int margin_;
  QColor backdrop_;  // the last one known
};

// A card filling its widget, white at 80 % opacity unless told otherwise.
class CardFrame : public CardSurface {
public:
  explicit CardFrame(QWidget* parent = nullptr, const QColor& colour = cardColour()) : CardSurface(parent, colour, 0) {}
};

// Paints what `drawRoundedRect(box, radius, radius)` with antialiasing paints, limited to
// `dirty`, in strips of a few dozen rows: the raster engine hands a fill of many rows to
// worker threads, and waking them costs more than the fill of a card. The corners are
// drawn as a rounded rect clipped to their rows, the straight middle as plain rects.
// With `backdrop`, the opaque colour under the card, the middle of a see-through card is
// filled with the colour the brush gives over it, without blending every pixel.
void paintRoundedCard(QPainter& p, const QRectF& box, qreal radius, const QBrush& brush, const QRegion& dirty,
                      const QColor& backdrop = QColor());

// The opaque colour painted under `widget`: that of the nearest parent filling its
// background with one, when only containers that paint nothing lie between and no
// sibling below any of them overlaps it. Invalid when it cannot be told.
QColor solidBackdrop(const QWidget* widget);

// Whether a frame widget's own frame drawing draws nothing: no frame shape, and no style
// sheet that could give it a border or background.
bool drawsNoFrame(const QFrame& frame);

// A shape's coverage: the shape painted in opaque white, antialiased, on a clear image of
// format ARGB32_Premultiplied.
QImage coverageOf(QSize size, const std::function<void(QPainter&)>& paint);
// The shape of `coverage` in `colour`: pixel for pixel what painting it in `colour` on a
// clear image gives. A new colour (each frame of a theme blend) costs a pass over the
// pixels instead of rasterizing the shape again.
QImage tinted(const QImage& coverage, const QColor& colour);

// Whether the painter only shifts by whole device pixels: an image kept from an earlier
// paint lands there on exactly the pixels painting anew would give.
bool onWholeDevicePixels(const QPainter& p);

// Whether an image drawn at whole logical pixels lands on whole device pixels, unblended
// with anything but what lies under it, as antialiased shapes painted there would.
bool blitsExactly(const QPainter& p);

}  // namespace talmora
