#pragma once

#include <QLayout>
#include <QList>
#include <QObject>

#include <array>

namespace talmora {

enum class GridTier { xs, sm, md, lg, xl };

// The four widths where the tiers change: below sm is xs, from sm small, from md medium,
// from lg large, from xl extra large.
struct GridBreakpoints {
  int sm = 576;
  int md = 768;
  int lg = 992;
  int xl = 1200;
  friend bool operator==(const GridBreakpoints&, const GridBreakpoints&) = default;
};

GridTier gridTier(int width, const GridBreakpoints& bp);

// One setting shared by every grid of the program; a page may replace it for the rest of
// the run, and the grids on screen lay out again.
class GridSettings : public QObject {
  Q_OBJECT
public:
  static GridSettings& instance();
  GridBreakpoints breakpoints() const { return bp_; }
  void setBreakpoints(const GridBreakpoints& bp);

signals:
  void breakpointsChanged();

private:
  GridBreakpoints bp_;
};

// How many of the 12 columns a cell takes in each tier; 0 hides the cell in that tier.
struct GridSpan {
  int xs = 12, sm = 12, md = 12, lg = 12, xl = 12;
  int at(GridTier t) const;
  // The same span in every tier.
  static GridSpan all(int n) { return {n, n, n, n, n}; }
};

// Rows of 12 columns. Cells are taken in order; a cell whose span would bring its line
// above 12 starts a new line. Each cell keeps its own height, aligned to the line's top.
// The tier follows the width of the window that holds the layout (or, with
// setTierFromWindow(false), the layout's own width).
class ResponsiveGridLayout : public QLayout {
  Q_OBJECT
public:
  explicit ResponsiveGridLayout(QWidget* parent = nullptr);
  ~ResponsiveGridLayout() override;

  void addWidget(QWidget* widget, const GridSpan& span);
  void setTierFromWindow(bool on);
  void setHorizontalSpacing(int px);
  void setVerticalSpacing(int px);

  // The tier used for a layout `width` wide with the current setting.
  GridTier currentTier(int width) const;

  // QLayout
  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
  struct Cell {
    QLayoutItem* item;
    GridSpan span;
  };
  int arrange(const QRect& rect, bool apply) const;

  QList<Cell> cells_;
  bool tierFromWindow_ = true;
  int hSpacing_ = 0;
  int vSpacing_ = 0;
};

}  // namespace talmora
