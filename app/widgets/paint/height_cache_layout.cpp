#include "widgets/paint/height_cache_layout.h"

#include <algorithm>

namespace talmora {

HeightCacheLayout::HeightCacheLayout(Direction direction, QWidget* parent) : QBoxLayout(direction, parent) {}

template <class Measure>
int HeightCacheLayout::cached(Entries& entries, int width, Measure measure) {
  const auto it = std::find_if(entries.begin(), entries.end(), [width](const Entry& e) { return e.width == width; });
  if (it != entries.end()) return it->height;
  const int height = measure();
  // The newest first; the oldest falls off the end.
  std::move_backward(entries.begin(), entries.end() - 1, entries.end());
  entries.front() = {width, height};
  return height;
}

int HeightCacheLayout::heightForWidth(int width) const {
  return cached(heights_, width, [&] { return QBoxLayout::heightForWidth(width); });
}

int HeightCacheLayout::minimumHeightForWidth(int width) const {
  return cached(minimumHeights_, width, [&] {
    // The box reads the least height from its own measure of the last width it measured:
    // that must be this width, whatever the kept heights hold.
    QBoxLayout::heightForWidth(width);
    return QBoxLayout::minimumHeightForWidth(width);
  });
}

void HeightCacheLayout::invalidate() {
  heights_ = {};
  minimumHeights_ = {};
  QBoxLayout::invalidate();
}

}  // namespace talmora
