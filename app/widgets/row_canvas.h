#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

#include "widgets/paint/row_text.h"
#include "widgets/paint/shaped_text.h"
#include "widgets/paint/text_style.h"

class QLabel;

namespace talmora {

class AnimatedBarStack;

// The painted body of a bar row: text lines and bar stacks one below the other, each
// text line a run of texts side by side in the rows' text size, placed as a row of
// labels would place them. A new text or colour repaints the line; the layout around
// is asked again only when the body's size changes. A selectable text turns into a
// selectable label where it is first pressed, and stays one.
//
// A line wider than the fit width (the part of the row in view) is kept as it is,
// scaled down, or has its texts elided, each showing its full text as a tooltip. A
// scaled line too wide even at a small readable size flows onto more rows at its
// break points (texts added with a break before them), the body growing by as much.
class RowCanvas : public QWidget {
  Q_OBJECT
public:
  enum class Fit { keep, scale, elide };

  explicit RowCanvas(RowText text, QWidget* parent = nullptr);

  // Building, top to bottom: a new text line, a text at the end of the last line
  // (returns its index), a gap, a bar stack.
  void addLine(Fit fit = Fit::keep);
  int addText(bool breakBefore = false);
  void addSpacing(int px);
  AnimatedBarStack* addBars(int layers);

  // An invalid colour keeps the inherited text colour.
  void setText(int index, const QString& text, const QColor& colour);
  // The whole text, also while an elided part of it shows.
  QString text(int index) const;
  // Where a text stands in the body; its shown text and pixel size.
  QRect textRect(int index) const;
  QString shownText(int index) const;
  int textPixelSize(int index) const;

  // The width the fitted lines keep within; 0 fits nothing.
  void setFitWidth(int width);
  int fitWidth() const { return fitWidth_; }
  // Takes the bars' new lengths into the body's size (done by itself while shown).
  void fitSize();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // The body's size changed (a text's width or a bar's length).
  void sizeChanged();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  struct Text {
    QString full;     // as set; `text` may show it elided
    ShapedText text;  // shaped once, for its width and every paint
    QColor colour;    // invalid: inherited
    int line = 0;
    int row = 0;  // within its line
    bool breakBefore = false;
    int x = 0, width = 0;
    QLabel* label = nullptr;  // once pressed
  };
  struct Line {
    int y = 0;
    int rows = 1;
    int width = 0;
    std::vector<int> texts;
    Fit fit = Fit::keep;
    int px = 0;  // the texts' pixel size
  };
  QFont fontAt(int px) const;
  int textWidth(const ShapedText& text, const QFont& font) const;
  // Shapes a line's texts for the fit width and places them side by side.
  void layOutLine(Line& line);
  // Places a line's texts side by side, onto a new row at a break where `wrapWidth`
  // (when positive) would be passed; returns the rows taken.
  int placeLine(Line& line, int wrapWidth = 0);
  // The rows a line's texts take at a pixel size within a width (by their advances).
  int rowsAt(const Line& line, int px, int width) const;
  // Sets the lines' and bars' y from top to bottom.
  void stack();
  int textAt(const QPoint& pos) const;
  QRect textRect(const Text& t) const;
  void makeLabel(Text& t);
  void syncLabel(Text& t);

  RowText kind_;
  int lineHeight_;
  int height_ = 0;
  int fitWidth_ = 0;
  QSize size_{0, 0};
  // What the body holds from top to bottom: a line, a gap or a bar stack, by index.
  struct Block {
    enum class Kind { line, gap, bars } kind;
    int value;  // the line or stack index, or the gap's height
  };
  std::vector<Block> blocks_;
  std::vector<Line> lines_;
  std::vector<Text> texts_;
  std::vector<AnimatedBarStack*> bars_;
  PressedLabel pressed_;
};

}  // namespace talmora
