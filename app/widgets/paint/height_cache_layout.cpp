#include "widgets/paint/height_cache_layout.h"

namespace talmora {

HeightCacheLayout::HeightCacheLayout(Direction direction, QWidget* parent) : QBoxLayout(direction, parent) {}

int HeightCacheLayout::heightForWidth(int width) const {
  return heights_.get(width, [&] { return QBoxLayout::heightForWidth(width); });
}

int HeightCacheLayout::minimumHeightForWidth(int width) const {
  return minimumHeights_.get(width, [&] {
    // The box reads the least height from its own measure of the last width it measured:
    // that must be this width, whatever the kept heights hold.
    QBoxLayout::heightForWidth(width);
    return QBoxLayout::minimumHeightForWidth(width);
  });
}

void HeightCacheLayout::invalidate() {
  heights_.clear();
  minimumHeights_.clear();
  QBoxLayout::invalidate();
}

}  // namespace talmora
