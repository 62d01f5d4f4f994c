#pragma once

// The inside of a RowList row, shared by the list and the row layout only: its lines of
// texts, bar stacks and blocks, and RowLayout, which shapes, fits, flows and stacks them.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lines/panel_model.h"
#include "widgets/animated_bar.h"
#include "widgets/paint/shaped_text.h"
#include "widgets/row_parts.h"

class QLabel;
class QScrollBar;

namespace talmora {

namespace rows {

constexpr int kTextPx = 15;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs;

// keep: as it is; scale: smaller, then onto more rows at its texts' breaks; elide: cut
// at the right; wrap (a line of one text): smaller, then onto more rows at word ends.
enum class Fit { keep, scale, elide, wrap };

QFont fontAt(const QFont& base, int px);

// One row: lines of texts and bar stacks, laid out for a fit width.
struct Row {
  struct Text {
    QString full;  // as set; `shaped` may show it elided
    ShapedText shaped;
    QColor colour;  // invalid: inherited
    int line = 0;
    int sub = 0;      // the row within its line
    int rows = 1;     // the rows it takes, wrapped
    qreal wrap = -1;  // the width it is wrapped to; -1: one line
    bool breakBefore = false;
    int x = 0, width = 0;
    QLabel* label = nullptr;  // once pressed
  };
  struct Line {
    int y = 0;
    int rows = 1;
    int width = 0;
    std::vector<int> texts;
    rows::Fit fit = rows::Fit::keep;
    int px = rows::kTextPx;
    bool dirty = false;    // a text changed since it was laid out
    bool repaint = false;  // a text or colour changed since it was painted
  };
  struct Layer : BarMotion {
    qint64 start = -1;  // running since, on the list's clock
  };
  struct Stack {
    int y = 0;
    bool jumped = false;  // a layer landed without moving since it was painted
    std::vector<Layer> layers;
    int width() const {
      double w = 0;
      for (const Layer& l : layers) w = std::max(w, l.length);
      return static_cast<int>(std::ceil(w));
    }
  };
  struct Block {
    enum class Kind { line, gap, stack } kind;
    int value;  // the line or stack index, or the gap's height
  };

  RowKind kind = RowKind::damage;
  std::string key;
  lines::RowModel model;
  bool plain = false;
  int tile = -1;
  bool head = false;
  bool shown = true;
  bool dirty = true;  // changed as a whole since it was last painted
  QRect damage;       // the parts changed since, in its content (as wide as any row)
  QRect drawn;        // where it was last laid out, while shown

  std::vector<Block> blocks;
  std::vector<Line> lines;
  std::vector<Text> texts;
  std::vector<Stack> stacks;
  int contentHeight = 0;
  int fit = -1;  // the width the lines are fitted to
  int x = 0, y = 0, view = 0;
  int scroll = 0, scrollMax = 0;
  QScrollBar* bar = nullptr;

  int contentWidth() const {
    int w = 0;
    for (const Line& l : lines) w = std::max(w, l.width);
    for (const Stack& s : stacks) w = std::max(w, s.width());
    return w;
  }
  int height(int barHeight) const { return contentHeight + (scrollMax > 0 ? barHeight : 0); }
  QRect contentRect(const Text& t, int lineHeight) const {
    return QRect(t.x, lines[static_cast<std::size_t>(t.line)].y + t.sub * lineHeight, t.width, lineHeight * t.rows);
  }
  // In the list, as scrolled.
  QPoint origin() const { return QPoint(x - scroll, y); }
};

// The text layout of one row.
struct RowLayout {
  Row& r;
  QWidget* device;
  int lineHeight;
  qint64 now = 0;  // on the list's bar clock: a bar set moving starts from here
  std::optional<ShapedText::Device> resolution_ = std::nullopt;  // read on the first text shaped

  const ShapedText::Device& shapeDevice();
  QFont font(int px) const { return fontAt(device->font(), px); }
  int textWidth(const ShapedText& text, const QFont& f) const;
  void addLine(Fit fit);
  // Fits a line another way from its next layout on.
  void setFit(int line, Fit fit);
  int addText(bool breakBefore = false);
  void addGap(int px) { r.blocks.push_back({Row::Block::Kind::gap, std::max(px, 0)}); }
  void addStack(int layers);
  Row::Text& text(int i) { return r.texts[static_cast<std::size_t>(i)]; }

  // Walks a line's texts side by side, onto a new row at a break where the texts up to the
  // next break would pass `wrapWidth` (when positive), calling place(text, x, row) for each
  // at its width widthOf(text). Returns the rows taken; `tooWide` tells whether a span
  // alone passes the width.
  template <class WidthOf, class Place>
  int flow(const Row::Line& line, int wrapWidth, WidthOf widthOf, Place place, bool* tooWide = nullptr);

  // Places a line's texts side by side (flowing as above); returns the rows taken.
  int placeLine(Row::Line& line, int wrapWidth = 0);

  // The rows a line's texts take at a pixel size within a width (by their advances); 0
  // when a span alone is wider.
  int rowsAt(Row::Line& line, int px, int width);

  // Shapes a line's texts for the fit width (by fitText) and places them side by side.
  void layOutLine(Row::Line& line);
  // Shapes a line's one text for the fit width (by fitText): smaller, then wrapped.
  void wrapLine(Row::Line& line);

  // Sets the lines' and stacks' y from top to bottom.
  void stack();
  void setText(int index, const QString& s, const QColor& colour);

  // Lays out the lines whose texts changed, once each, and stacks the row.
  void settle();
  void fitTo(int width);

  // Moves a layer to a length and colour, from where it stands when `animate` is set.
  // A moving layer is painted as it moves; one that lands at once now.
  bool setLayer(std::size_t stack, std::size_t layer, double length, const QColor& colour, bool animate);
};

}  // namespace rows

}  // namespace talmora
