#pragma once

#include <QProxyStyle>

class QStyleOptionSlider;

namespace talmora {

// Rows painted at once by the app's own strip painting: fewer than the raster engine's
// threshold for handing a fill or a copy to worker threads, whose waking costs the UI
// thread more than the work.
constexpr int kPaintStripRows = 64;

// The application's style with scroll bars drawn once per look: a bar repainted in the
// same state (size, range, position, hover, palette) is copied from a cached image
// instead of being drawn again. The columns repaint their bars on most changes, and
// drawing one is costly (gradients over its whole length).
class ScrollBarCacheStyle : public QProxyStyle {
public:
  ScrollBarCacheStyle();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;

  // The palette colours a scroll bar of the base style is drawn with: a palette that
  // changes only others (a new theme's accents) finds the bars it had.
  static const QPalette::ColorRole kBarRoles[3];

private:
  // The bar's picture, drawn and kept when no picture of the same look is kept; null for a
  // see-through bar, which is drawn in place.
  QPixmap picture(const QStyleOptionSlider& bar, qreal dpr, const QFont& font, const QWidget* widget) const;

  // Keys this style's pictures apart from another's; its base style is set before the
  // first bar is drawn.
  const quint64 serial_;
};

}  // namespace talmora
