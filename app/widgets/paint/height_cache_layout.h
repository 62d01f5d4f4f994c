#pragma once

#include <QBoxLayout>

#include <array>

namespace talmora {

// A box layout that keeps its height for a width, and its least height for a width, for
// the last few widths asked, until it is invalidated (as the box keeps one). A column in a
// scroll area is asked at the width it is placed at and at the width of its size hint, by
// turns: with one width kept, every turn measured the whole column again.
class HeightCacheLayout : public QBoxLayout {
public:
  explicit HeightCacheLayout(Direction direction, QWidget* parent = nullptr);

  int heightForWidth(int width) const override;
  int minimumHeightForWidth(int width) const override;
  void invalidate() override;

private:
  struct Entry {
    int width = -1;
    int height = 0;
  };
  using Entries = std::array<Entry, 4>;
  // The height kept for `width`, measured by `measure` when none is.
  template <class Measure>
  static int cached(Entries& entries, int width, Measure measure);

  mutable Entries heights_;
  mutable Entries minimumHeights_;
};

}  // namespace talmora
