#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lines/panel_model.h"
#include "widgets/paint/row_text.h"
#include "widgets/paint/text_style.h"
#include "widgets/row_parts.h"

class QScrollBar;

namespace talmora {

namespace rows {
struct Row;  // widgets/row_layout.h
}  // namespace rows

// The open state of tiles by key, kept by whoever outlives the lists that show them.
using TileStates = std::unordered_map<std::string, bool>;

// The items of a damage card painted by one widget: bar rows (a damage triplet, a
// value bar, a reaction entry), gaps, expansion tiles and columns, one below the other.
//
// Each row scrolls sideways on its own: a row wider than the list shows a scroll bar
// under it; sideways turns of the wheel, shift + wheel and the left and right keys on
// the focused row scroll it, other turns go to the view around. A line of values is
// scaled down, or flows onto more rows at its break points; a title that holds a
// figure is scaled down, or wraps at word ends, and one of names alone is elided (its
// whole text a tooltip), to stay within the row's width in view; only bars longer than
// the row scroll. Bars move to new lengths and colours over 500 ms with an
// ease-in curve, from where they stand.
//
// A tile's head (its rows and an arrow) opens and closes its children on a click or
// Space / Enter while it has the focus; a tile's state is kept by its key in the
// TileStates given. A selectable text turns into a selectable label where it is first
// pressed, and stays one.
//
// A new model keeps the rows that stay (same kind and name, in order): their scroll and
// bars go on from where they stand. Other rows start at their left edge, bars in place.
class RowList : public QWidget {
  Q_OBJECT
public:
  using Kind = RowKind;

  static constexpr int kBarHeight = rows::kBarHeight;
  static constexpr int kBarMs = 500;

  // The texts of a row by index. Every row: 0 its title. A damage row: a caption and
  // its value for each mode (0 non-crit, 1 expectation, 2 crit). A reaction row: a
  // key and its value for each value.
  static constexpr int caption(int mode) { return 1 + 2 * mode; }
  static constexpr int value(int mode) { return 2 + 2 * mode; }
  // A damage row has one bar stack, crit painted first (layer 0), non-crit last.
  static constexpr int layerOfMode(int mode) { return 2 - mode; }

  RowList(RowText text, TileStates* tiles, QWidget* parent = nullptr);
  ~RowList() override;

  // Shows items; bars of the rows that stay animate when `animate` is set.
  void setItems(const std::vector<lines::ItemModel>& items, bool animate = true);
  void retranslate();
  // Every row back at its left edge.
  void toLeftEdge();

  // Rows top to bottom, tiles' heads and children (shown or not) included.
  int rowCount() const { return static_cast<int>(rows_.size()); }
  Kind rowKind(int row) const;
  // False for the children of a closed tile.
  bool rowShown(int row) const;
  // The key of the tile a row belongs to (empty outside tiles), and whether it is in its head.
  std::string rowTile(int row) const;
  bool rowInHead(int row) const;
  // Where a row stands in the list, its scroll bar included; where its content shows.
  QRect rowRect(int row) const;
  QRect viewRect(int row) const;
  // The width its lines are fitted to.
  int fitWidth(int row) const;

  int textCount(int row) const;
  QString text(int row, int index) const;  // whole, also while elided
  QString shownText(int row, int index) const;
  // In the list, as scrolled.
  QRect textRect(int row, int index) const;
  int textPixelSize(int row, int index) const;
  // Invalid: the list's text colour.
  QColor textColour(int row, int index) const;

  int stackCount(int row) const;
  double barLength(int row, int stack, int layer) const;  // as drawn now
  double barTarget(int row, int stack, int layer) const;  // where it is heading
  QColor barColour(int row, int stack, int layer) const;
  // A stack in the list, as scrolled: as long as its longest layer now.
  QRect stackRect(int row, int stack) const;
  bool isAnimating() const;

  // The row's scroll bar; nullptr while the row fits.
  QScrollBar* scrollBar(int row) const;
  int scrollValue(int row) const;
  int scrollMaximum(int row) const;
  void setScrollValue(int row, int value);

  std::vector<std::string> tileKeys() const;
  bool hasTile(const std::string& key) const;
  bool isTileOpen(const std::string& key) const;
  void setTileOpen(const std::string& key, bool open);
  QRect tileHeadRect(const std::string& key) const;

  // Widgets made so far (scroll bars, selectable labels).
  int madeWidgets() const { return made_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // A row's painted state (texts, lines, bar stacks), laid out in the source.
  using Row = rows::Row;

signals:
  void tileToggled(const std::string& key, bool open);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

private:
  struct Tile;
  class Ticker;
  // What the list holds from top to bottom: a row, or a gap (row -1).
  struct Piece {
    int row = -1;
    int gap = 0;
  };

  // The width the list's layout gave it; 0 before it gave one (nothing fits or scrolls).
  int laidOutWidth() const;
  void layOut();
  void placeChildren();
  void tick();
  // The time bars move by, in ms.
  qint64 barClock() const;
  void startTicker();
  int rowAt(const QPoint& pos) const;
  int tileHeadAt(const QPoint& pos) const;
  int textAt(int row, const QPoint& pos) const;
  void showLabel(Row& row, int index);
  void syncLabels(Row& row);
  void setScroll(Row& row, int value);
  QScrollBar* newBar();
  void dropRow(Row& row);
  // Focus stops: shown rows outside heads, and tile heads.
  std::vector<QRect> focusStops(std::vector<int>* rows = nullptr, std::vector<int>* tiles = nullptr) const;
  // Repaints the ring and shows the focus stop it is on.
  void focusStopChanged();
  const Row* rowPtr(int row) const;
  QRect rowRect(const Row& row) const;

  RowText kind_;
  TileStates* states_;
  std::vector<std::unique_ptr<Row>> rows_;
  std::vector<Piece> pieces_;
  // Rows no longer shown, by shape, for the next row of that shape.
  std::unordered_map<std::string, std::vector<std::unique_ptr<Row>>> spareRows_;
  std::vector<Tile> tiles_;
  std::vector<QScrollBar*> spareBars_;
  Ticker* ticker_;
  PressedLabel pressed_;
  int height_ = 0;
  int lineHeight_ = 0;
  int barHeight_ = 0;  // a scroll bar's, found when the first row scrolls
  int made_ = 0;
  int focus_ = -1;  // the focus stop, while the list has the focus
  bool ring_ = false;
  int pressedTile_ = -1;
};

}  // namespace talmora
