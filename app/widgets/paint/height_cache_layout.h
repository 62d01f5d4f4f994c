#pragma once

#include <QBoxLayout>

#include "widgets/paint/heights_by_width.h"

namespace talmora {

// A box layout that keeps its height for a width, and its least height for a width, for
// the last few widths asked, until it is invalidated (the box itself keeps one width: a
// column in a scroll area, asked by turns, measured all its cards again at every turn).
class HeightCacheLayout : public QBoxLayout {
public:
  explicit HeightCacheLayout(Direction direction, QWidget* parent = nullptr);

  int heightForWidth(int width) const override;
  int minimumHeightForWidth(int width) const override;
  void invalidate() override;

private:
  mutable HeightsByWidth<4> heights_;
  mutable HeightsByWidth<4> minimumHeights_;
};

}  // namespace talmora
