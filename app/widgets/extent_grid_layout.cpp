/*
 * A wrapping grid layout. arrange() takes a column count from the width, splits the width into
 * equal cells and walks the visible items row by row. Each row is as high as its tallest item at
 * the cell width. heightForWidth() and sizeHint() call arrange() only to measure, while
 * setGeometry() calls it to place the items. The layout deletes its items when it is destroyed.
 */
#include "widgets/extent_grid_layout.h"

#include <QWidget>

#include <algorithm>

namespace talmora {

ExtentGridLayout::ExtentGridLayout(QWidget* parent, int extent, int spacing)
    : QLayout(parent), extent_(std::max(1, extent)), spacing_(std::max(0, spacing)) {
  setContentsMargins(0, 0, 0, 0);
}

ExtentGridLayout::~ExtentGridLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

int ExtentGridLayout::columnsFor(int width, int extent, int spacing) {
  if (width <= extent) return 1;
  // The fewest columns whose cells are at most `extent` wide.
  return (width + spacing + extent + spacing - 1) / (extent + spacing);
}

void ExtentGridLayout::addItem(QLayoutItem* item) { items_.append(item); }
int ExtentGridLayout::count() const { return static_cast<int>(items_.size()); }
QLayoutItem* ExtentGridLayout::itemAt(int i) const { return items_.value(i); }
// An index out of range gives null, which also ends the destructor's loop.
QLayoutItem* ExtentGridLayout::takeAt(int i) { return i >= 0 && i < items_.size() ? items_.takeAt(i) : nullptr; }

int ExtentGridLayout::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  // Measuring passes place = false, so no item is moved.
  return arrange(QRect(0, 0, width - m.left() - m.right(), 0), false) + m.top() + m.bottom();
}

QSize ExtentGridLayout::sizeHint() const {
  const QMargins m = contentsMargins();
  // The hint is a single column exactly one extent wide.
  return QSize(extent_ + m.left() + m.right(), heightForWidth(extent_ + m.left() + m.right()));
}

QSize ExtentGridLayout::minimumSize() const {
  QSize s;
  for (const QLayoutItem* item : items_)
    if (!item->isEmpty()) s.setWidth(std::max(s.width(), item->minimumSize().width()));
  const QMargins m = contentsMargins();
  return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void ExtentGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(contentsRect(), true);
}

int ExtentGridLayout::arrange(const QRect& rect, bool place) const {
  QList<QLayoutItem*> shown;
  for (QLayoutItem* item : items_)
    if (!item->isEmpty()) shown.append(item);
  // With no visible item the grid is 0 high.
  if (shown.isEmpty()) return 0;
  const int width = std::max(1, rect.width());
  const int columns = columnsFor(width, extent_, spacing_);
  const int cell = std::max(1, (width - spacing_ * (columns - 1)) / columns);
  int y = rect.y();
  for (qsizetype first = 0; first < shown.size(); first += columns) {
    const qsizetype last = std::min<qsizetype>(first + columns, shown.size());
    int rowHeight = 0;
    for (qsizetype i = first; i < last; ++i) {
      QLayoutItem* item = shown[i];
      rowHeight =
          std::max(rowHeight, item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height());
    }
    if (place) {
      int x = rect.x();
      for (qsizetype i = first; i < last; ++i) {
        shown[i]->setGeometry(QRect(x, y, cell, rowHeight));
        x += cell + spacing_;
      }
    }
    y += rowHeight + spacing_;
  }
  // The spacing added after the last row is taken back: rows 40 and 60 high with spacing 10 give
  // 110.
  return y - spacing_ - rect.y();
}

}  // namespace talmora
