#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace talmora {

// The heights a layout measured for the last few widths, newest first, until it is
// invalidated. Layouts are asked by turns at the width they are placed at and at the width
// of their size hint: one width kept is measured again at every turn.
template <std::size_t N>
class HeightsByWidth {
public:
  // The height kept for `width`, or measure() kept as its height.
  template <class Measure>
  int get(int width, Measure measure) {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [width](const Entry& e) { return e.width == width; });
    return it != entries_.end() ? it->height : put(width, measure());
  }

  // Keeps `height` as the height for `width`, the oldest falling off the end.
  int put(int width, int height) {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [width](const Entry& e) { return e.width == width; });
    std::move_backward(entries_.begin(), it == entries_.end() ? it - 1 : it, it == entries_.end() ? it : it + 1);
    entries_.front() = {width, height};
    return height;
  }

  void clear() { entries_ = {}; }

private:
  struct Entry {
    int width = -1;
    int height = 0;
  };
  std::array<Entry, N> entries_;
};

}  // namespace talmora
