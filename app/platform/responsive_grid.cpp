/*
 * Lays items out in lines of 12 columns, each cell's span chosen by a width tier computed from
 * breakpoints shared by the whole program. A single routine, arrange, both measures (for
 * heightForWidth and sizeHint) and places (for setGeometry), so measured and placed heights agree.
 * GridSettings is one long-lived object whose breakpointsChanged signal invalidates every layout,
 * so each one recomputes. The layout owns the items it holds and deletes them when it is
 * destroyed.
 */
#include "platform/responsive_grid.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

namespace talmora {

// Checks from the widest tier down; with the default breakpoints, 800 is at least md (768) but
// below lg (992), so it gives md.
GridTier gridTier(int width, const GridBreakpoints& bp) {
  if (width >= bp.xl) return GridTier::xl;
  if (width >= bp.lg) return GridTier::lg;
  if (width >= bp.md) return GridTier::md;
  if (width >= bp.sm) return GridTier::sm;
  return GridTier::xs;
}

GridSettings& GridSettings::instance() {
  // Allocated once and never deleted, so it outlives every layout connected to its signal.
  static GridSettings* settings = new GridSettings();  // lives for the whole run
  return *settings;
}

void GridSettings::setBreakpoints(const GridBreakpoints& bp) {
  // An unchanged value emits nothing, so no grid lays out again.
  if (bp == bp_) return;
  bp_ = bp;
  emit breakpointsChanged();
}

int GridSpan::at(GridTier t) const {
  switch (t) {
    case GridTier::xs: return xs;
    case GridTier::sm: return sm;
    case GridTier::md: return md;
    case GridTier::lg: return lg;
    case GridTier::xl: return xl;
  }
  // Reached only for a value outside the enum.
  return 12;
}

ResponsiveGridLayout::ResponsiveGridLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(0, 0, 0, 0);
  connect(&GridSettings::instance(), &GridSettings::breakpointsChanged, this, [this] { invalidate(); });
}

ResponsiveGridLayout::~ResponsiveGridLayout() {
  // Items still held are deleted here; takeAt hands an item to its caller without deleting it.
  for (const Cell& c : cells_) delete c.item;
}

void ResponsiveGridLayout::addWidget(QWidget* widget, const GridSpan& span) {
  addChildWidget(widget);
  cells_.append({new QWidgetItem(widget), span});
  invalidate();
}

// An item added this way spans 12 columns in every tier, and the layout is not invalidated.
void ResponsiveGridLayout::addItem(QLayoutItem* item) { cells_.append({item, GridSpan{}}); }

QLayoutItem* ResponsiveGridLayout::itemAt(int index) const {
  return index >= 0 && index < cells_.size() ? cells_[index].item : nullptr;
}

QLayoutItem* ResponsiveGridLayout::takeAt(int index) {
  if (index < 0 || index >= cells_.size()) return nullptr;
  return cells_.takeAt(index).item;
}

int ResponsiveGridLayout::count() const { return static_cast<int>(cells_.size()); }

void ResponsiveGridLayout::setTierFromWindow(bool on) {
  tierFromWindow_ = on;
  invalidate();
}

void ResponsiveGridLayout::setHorizontalSpacing(int px) {
  hSpacing_ = std::max(0, px);
  invalidate();
}

void ResponsiveGridLayout::setVerticalSpacing(int px) {
  vSpacing_ = std::max(0, px);
  invalidate();
}

GridTier ResponsiveGridLayout::currentTier(int width) const {
  int tierWidth = width;
  // With tierFromWindow_ on, every grid in a window uses the same tier, whatever its own width.
  if (tierFromWindow_ && parentWidget()) tierWidth = parentWidget()->window()->width();
  return gridTier(tierWidth, GridSettings::instance().breakpoints());
}

QSize ResponsiveGridLayout::sizeHint() const {
  const QMargins m = contentsMargins();
  int w = 0;
  for (const Cell& c : cells_) w = std::max(w, c.item->sizeHint().width());
  w += m.left() + m.right();
  // The width is that of the widest cell's hint, and the height is what arrange needs at that
  // width.
  return {w, heightForWidth(w)};
}

QSize ResponsiveGridLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  int w = 0;
  for (const Cell& c : cells_) w = std::max(w, c.item->minimumSize().width());
  return {w + m.left() + m.right(), 0};
}

// A dry run that places nothing.
int ResponsiveGridLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

void ResponsiveGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

// Lays the cells out line by line; returns the height used, margins included.
int ResponsiveGridLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  const GridTier tier = currentTier(rect.width());
  // Column widths are fractional: an area 1000 wide gives columns of 83.33.
  const double column = area.width() / 12.0;
  int y = area.top();
  int used = 0;  // columns taken on the current line
  int lineHeight = 0;
  bool anyLine = false;

  auto cellHeight = [](QLayoutItem* item, int w) {
    const int h = item->hasHeightForWidth() ? item->heightForWidth(w) : item->sizeHint().height();
    return std::clamp(h, item->minimumSize().height(), item->maximumSize().height());
  };

  for (const Cell& c : cells_) {
    const int span = std::clamp(c.span.at(tier), 0, 12);
    QWidget* w = c.item->widget();
    if (span == 0 || c.item->isEmpty()) {
      // A cell hidden in this tier gets a zero-size rect so that it takes no room. An empty item
      // is skipped and left untouched.
      if (apply && w && span == 0) w->setGeometry(QRect(area.left(), y, 0, 0));
      continue;
    }
    // A cell that would pass column 12 starts a new line below the tallest cell of the current
    // one.
    if (used + span > 12) {
      y += lineHeight + vSpacing_;
      used = 0;
      lineHeight = 0;
    }
    // Edges are rounded from column positions, so rounding errors do not add up. With columns of
    // 83.33, used 3 and span 4: left rounds 250 to 250, and right rounds 583.33 to 583.
    const int left = area.left() + static_cast<int>(column * used + 0.5);
    const int right = area.left() + static_cast<int>(column * (used + span) + 0.5);
    // No gap after a cell that ends at column 12, so the last cell reaches the right edge.
    const int gap = used + span < 12 ? hSpacing_ : 0;
    const int width = std::max(0, right - left - gap);
    const int height = cellHeight(c.item, width);
    if (apply) c.item->setGeometry(QRect(left, y, width, height));
    lineHeight = std::max(lineHeight, height);
    used += span;
    anyLine = true;
  }
  // The last line's height is added here. With no placed cells, the height is only the top and
  // bottom margins.
  if (anyLine) y += lineHeight;
  const QMargins m = contentsMargins();
  return y - area.top() + m.top() + m.bottom();
}

}  // namespace talmora
