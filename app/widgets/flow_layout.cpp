/*
 * Lays out items left to right and starts a new line when the next item would pass the width.
 * arrange() both measures and places: heightForWidth() runs it without placing, and setGeometry()
 * runs it with placing. Both store the resulting height in heights_, which invalidate() clears
 * when items or spacings change. setGeometry() also sets the parent widget's minimum height to the
 * height of all its lines.
 */
#include "widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace talmora {

FlowLayout::FlowLayout(QWidget* parent, int spacing, int runSpacing, LineAlign align)
    : QLayout(parent), spacing_(spacing), runSpacing_(runSpacing), align_(align) {
  // Zero margins by default, so only the spacings separate items unless a caller sets margins.
  setContentsMargins(0, 0, 0, 0);
}

// The layout owns the items added to it and deletes them with itself.
FlowLayout::~FlowLayout() { qDeleteAll(items_); }

void FlowLayout::setLineAlign(LineAlign align) {
  if (align_ == align) return;
  align_ = align;
  invalidate();
}

void FlowLayout::setSpacings(int spacing, int runSpacing) {
  spacing_ = spacing;
  runSpacing_ = runSpacing;
  invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
  items_.append(item);
  invalidate();
}

int FlowLayout::count() const { return static_cast<int>(items_.size()); }
// QList::value gives nullptr for an index out of range, which ends QLayout's iteration over the
// items.
QLayoutItem* FlowLayout::itemAt(int i) const { return items_.value(i); }

QLayoutItem* FlowLayout::takeAt(int i) {
  if (i < 0 || i >= items_.size()) return nullptr;
  QLayoutItem* item = items_.takeAt(i);
  invalidate();
  return item;
}

int FlowLayout::heightForWidth(int width) const {
  return heights_.get(width, [&] {
    const QMargins m = contentsMargins();
    // Measures without placing, on the width less the side margins, then adds the top and bottom
    // margins back.
    return arrange(QRect(0, 0, width - m.left() - m.right(), 0), false) + m.top() + m.bottom();
  });
}

void FlowLayout::invalidate() {
  heights_.clear();
  QLayout::invalidate();
}

QSize FlowLayout::sizeHint() const {
  // One line when room allows.
  QSize s;
  int n = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize h = item->sizeHint();
    // Spacing goes only between visible items: widths 40, 50 and 60 with spacing 6 give 162.
    s.setWidth(s.width() + h.width() + (n++ > 0 ? spacing_ : 0));
    s.setHeight(std::max(s.height(), h.height()));
  }
  const QMargins m = contentsMargins();
  return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const {
  QSize s;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    // A line may hold a single item, so the minimum is the largest minimum width and height of any
    // one item.
    s = s.expandedTo(item->minimumSize());
  }
  const QMargins m = contentsMargins();
  return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QMargins m = contentsMargins();
  // The placing pass measures the height for this width too.
  const int needed = heights_.put(rect.width(), arrange(contentsRect(), true) + m.top() + m.bottom());
  // Layouts above that ignore the height for a width still leave room for every line.
  if (QWidget* w = parentWidget()) {
    if (w->minimumHeight() != needed) w->setMinimumHeight(needed);
  }
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
  // The width is at least 1 px, so an empty or negative rect still lays out items one per line.
  const int width = std::max(1, rect.width());
  auto sizeOf = [width](const QLayoutItem* item) {
    QSize s = item->sizeHint();
    if (s.width() > width) {
      s.setWidth(width);
      // An item clamped to the row's width takes the height it asks for at that width.
      if (item->hasHeightForWidth()) s.setHeight(item->heightForWidth(width));
    }
    return s;
  };
  int y = rect.y();
  int i = 0;
  const int n = static_cast<int>(items_.size());
  bool firstLine = true;
  while (i < n) {
    // One line: as many items as fit.
    int lineWidth = 0;
    int lineHeight = 0;
    int shown = 0;
    int j = i;
    for (; j < n; ++j) {
      if (items_[j]->isEmpty()) continue;
      const QSize s = sizeOf(items_[j]);
      const int w = lineWidth + (shown > 0 ? spacing_ : 0) + s.width();
      // The first visible item of a line is always taken, even when it is wider than the row, so
      // every pass makes progress.
      if (shown > 0 && w > width) break;
      lineWidth = w;
      lineHeight = std::max(lineHeight, s.height());
      ++shown;
    }
    // Only empty items remain.
    if (shown == 0) break;
    if (!firstLine) y += runSpacing_;
    firstLine = false;
    if (place) {
      int x = rect.x();
      // Centred: a 200 px line in 300 px starts 50 px in. A line wider than the room starts at the
      // left edge.
      if (align_ == LineAlign::centre) x += std::max(0, (width - lineWidth) / 2);
      if (align_ == LineAlign::right) x += std::max(0, width - lineWidth);
      for (int k = i; k < j; ++k) {
        if (items_[k]->isEmpty()) continue;
        const QSize s = sizeOf(items_[k]);
        // Items shorter than their line are centred vertically in it.
        const QRect r(QPoint(x, y + (lineHeight - s.height()) / 2), s);
        // A widget gets its height for the width even where its policy fixes the height
        // at its one-line hint (a wrapped chip).
        if (QWidget* w = items_[k]->widget())
          w->setGeometry(r);
        else
          items_[k]->setGeometry(r);
        x += s.width() + spacing_;
      }
    }
    y += lineHeight;
    i = j;
  }
  // The total of all line heights and run spacings: lines of 30 and 20 px with run spacing 8 give
  // 58.
  return y - rect.y();
}

}  // namespace talmora
