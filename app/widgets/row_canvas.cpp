/*
 * Paints rows of text and bar stacks on one widget without a child label for each text. Its
 * content is an ordered list of blocks (text lines, gaps and bar stacks) stacked from the top.
 * Each line holds texts side by side and either keeps its size, elides to the fit width, or scales
 * down and flows onto more rows. setText and setFitWidth lay a line out again, stack() places the
 * blocks again when a row count changes, and fitSize reports the total size through sizeChanged. A
 * press on a selectable text puts a real label over it, and syncLabel keeps that label in step.
 */
#include "widgets/row_canvas.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "widgets/animated_bar.h"

namespace talmora {

namespace {

constexpr int kTextPx = 15;
constexpr int kSmallestPx = 9;   // a scaled line gets no smaller
constexpr int kReadablePx = 11;  // a scaled line flows onto more rows before it gets smaller
// rowsAt returns this when no row count fits. It is larger than any real count, so the search in
// layOutLine never prefers it.
constexpr int kNoRows = 1000;
constexpr int kTextMargin = 1;  // above and below each text, as the row labels have
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs;

}  // namespace

RowCanvas::RowCanvas(RowText text, QWidget* parent) : QWidget(parent), kind_(text), pressed_(this) {
  QFont f = font();
  f.setPixelSize(kTextPx);
  setFont(f);
  // Every row of every line is one font height plus a margin above and below.
  lineHeight_ = fontMetrics().height() + 2 * kTextMargin;
  setAutoFillBackground(false);
  // Mouse tracking lets hover over a text be reported without a press.
  if (kind_ == RowText::selectable) setMouseTracking(true);
}

void RowCanvas::addLine(Fit fit) {
  Line l;
  // A new line starts at the current bottom with one row. Its block records its place for stack().
  l.y = height_;
  l.fit = fit;
  l.px = kTextPx;
  blocks_.push_back({Block::Kind::line, static_cast<int>(lines_.size())});
  lines_.push_back(l);
  height_ += lineHeight_;
  fitSize();
}

int RowCanvas::addText(bool breakBefore) {
  // A text needs a line to belong to, so the first addText makes one.
  if (lines_.empty()) addLine();
  Text t;
  t.line = static_cast<int>(lines_.size()) - 1;
  t.breakBefore = breakBefore;
  // A new text is empty, so it starts one average character wide (see textWidth).
  t.text.set(QString(), font(), this);
  t.width = textWidth(t.text, font());
  texts_.push_back(std::move(t));
  const int index = static_cast<int>(texts_.size()) - 1;
  // Texts always join the last line added.
  lines_.back().texts.push_back(index);
  placeLine(lines_.back());
  fitSize();
  return index;
}

void RowCanvas::addSpacing(int px) {
  // Negative spacing counts as zero.
  blocks_.push_back({Block::Kind::gap, std::max(px, 0)});
  height_ += std::max(px, 0);
  fitSize();
}

AnimatedBarStack* RowCanvas::addBars(int layers) {
  auto* stack = new AnimatedBarStack(layers, this);
  // The stack is placed at the current bottom; stack() moves it later if lines above gain rows.
  stack->move(0, height_);
  height_ += AnimatedBarStack::kHeight;
  blocks_.push_back({Block::Kind::bars, static_cast<int>(bars_.size())});
  bars_.push_back(stack);
  fitSize();
  return stack;
}

QFont RowCanvas::fontAt(int px) const {
  QFont f = font();
  f.setPixelSize(px);
  return f;
}

int RowCanvas::textWidth(const ShapedText& text, const QFont& font) const {
  // As wide as a label's text: the box the painter would draw it in.
  if (text.shaped()) return static_cast<int>(std::ceil(text.width()));
  const QFontMetrics fm(font, this);
  // An empty label still takes a character's width.
  if (text.text().isEmpty()) return fm.averageCharWidth();
  // The 2000-pixel box only gives room; the bounding rect with these flags is the width the text
  // would be painted at, tabs expanded.
  return fm.boundingRect(QRect(0, 0, 2000, 2000), kTextFlags, text.text()).width();
}

// Returns the number of rows used. A wrapWidth of 0 keeps everything on one row. Only a text
// marked breakBefore can start a new row, and never the first text on a row.
int RowCanvas::placeLine(Line& line, int wrapWidth) {
  int x = 0, row = 0, widest = 0;
  for (std::size_t n = 0; n < line.texts.size(); ++n) {
    Text& t = texts_[static_cast<std::size_t>(line.texts[n])];
    if (wrapWidth > 0 && t.breakBefore && x > 0) {
      // The texts up to the next break goes on a new row when it would pass the width.
      int span = 0;
      for (std::size_t m = n; m < line.texts.size(); ++m) {
        const Text& u = texts_[static_cast<std::size_t>(line.texts[m])];
        if (m > n && u.breakBefore) break;
        span += u.width;
      }
      if (x + span > wrapWidth) {
        x = 0;
        ++row;
      }
    }
    const bool moved = t.x != x || t.row != row;
    t.x = x;
    t.row = row;
    // Only a text that moved needs its label placed again; painted texts follow textRect.
    if (moved && t.label) syncLabel(t);
    x += t.width;
    widest = std::max(widest, x);
  }
  // The line's width is its widest row, not the sum of its texts.
  line.width = widest;
  return row + 1;
}

// Counts the rows at a given pixel size without changing any state. It measures each full text
// plus one pixel, so its widths can differ from the ones placeLine uses.
int RowCanvas::rowsAt(const Line& line, int px, int width) const {
  const QFontMetrics fm(fontAt(px), this);
  int x = 0, rows = 1;
  for (std::size_t n = 0; n < line.texts.size(); ++n) {
    const Text& t = texts_[static_cast<std::size_t>(line.texts[n])];
    if (t.breakBefore && x > 0) {
      int span = 0;
      for (std::size_t m = n; m < line.texts.size(); ++m) {
        const Text& u = texts_[static_cast<std::size_t>(line.texts[m])];
        if (m > n && u.breakBefore) break;
        span += fm.horizontalAdvance(u.full) + 1;
      }
      if (x + span > width) {
        x = 0;
        ++rows;
      }
    }
    x += fm.horizontalAdvance(t.full) + 1;
    // The last text of a span still past the width means the span alone is too wide, since a span
    // that would not fit after earlier texts was already moved to a new row.
    if (x > width && (n + 1 == line.texts.size() || texts_[static_cast<std::size_t>(line.texts[n + 1])].breakBefore))
      return kNoRows;  // a span wider than the width: no number of rows holds it
  }
  return rows;
}

// Walks the blocks from the top, giving each its y. A line takes lineHeight_ times its row count,
// and a line that moved has its labels placed again.
void RowCanvas::stack() {
  int y = 0;
  for (const Block& b : blocks_) {
    switch (b.kind) {
      case Block::Kind::line: {
        Line& l = lines_[static_cast<std::size_t>(b.value)];
        if (l.y != y) {
          l.y = y;
          for (int i : l.texts) syncLabel(texts_[static_cast<std::size_t>(i)]);
        }
        y += lineHeight_ * l.rows;
        break;
      }
      case Block::Kind::gap: y += b.value; break;
      case Block::Kind::bars: {
        AnimatedBarStack* bars = bars_[static_cast<std::size_t>(b.value)];
        if (bars->y() != y) bars->move(0, y);
        y += AnimatedBarStack::kHeight;
        break;
      }
    }
  }
  // The height is worked out again from the blocks, replacing the running total kept by the add
  // methods.
  height_ = y;
}

void RowCanvas::setText(int index, const QString& text, const QColor& colour) {
  if (index < 0 || index >= static_cast<int>(texts_.size())) return;
  Text& t = texts_[static_cast<std::size_t>(index)];
  // A change of colour alone skips layout and only updates the label and repaints.
  if (t.full == text && t.colour == colour) return;
  const bool sameText = t.full == text;
  t.full = text;
  t.colour = colour;
  Line& line = lines_[static_cast<std::size_t>(t.line)];
  if (!sameText) {
    const int before = line.width;
    // A keep line reshapes only this text and places the line again only if its width changed.
    // Other fits lay out the whole line, since one text can change the scale or elision of all of
    // them.
    if (line.fit == Fit::keep) {
      t.text.set(text, fontAt(line.px), this);
      const int w = textWidth(t.text, fontAt(line.px));
      if (w != t.width) {
        t.width = w;
        placeLine(line);
      }
    } else {
      layOutLine(line);
    }
    // Scaled and elided lines always report their size, as layOutLine may have changed their rows
    // and so the height.
    if (line.width != before || line.fit != Fit::keep) fitSize();
  }
  syncLabel(t);
  // The whole width of the line's band is repainted, since the texts after this one may have
  // shifted.
  update(QRect(0, line.y, width(), lineHeight_ * line.rows));
}

void RowCanvas::layOutLine(Line& line) {
  // Measures the whole line at a size, reshaping every text's full string at that size as it goes.
  const auto widthAt = [this, &line](int px) {
    const QFont f = fontAt(px);
    int w = 0;
    for (int i : line.texts) {
      Text& t = texts_[static_cast<std::size_t>(i)];
      t.text.set(t.full, f, this);
      w += textWidth(t.text, f);
    }
    return w;
  };
  int px = kTextPx;
  bool flow = false;
  // Only scale lines with a fit width shrink; the others stay at kTextPx.
  if (line.fit == Fit::scale && fitWidth_ > 0) {
    const int natural = widthAt(kTextPx);
    if (natural > fitWidth_) {
      // Text widths follow the size nearly in proportion; the last pixel is found by trying.
      px = std::clamp(kTextPx * fitWidth_ / natural, kSmallestPx, kTextPx);
      while (px > kSmallestPx && widthAt(px) > fitWidth_) --px;
      // One row is refused if it needs fewer than kReadablePx pixels, or if even the smallest size
      // is too wide.
      if (px < kReadablePx || widthAt(px) > fitWidth_) {
        // Too small on one row: the fewest rows at a readable size, else the smallest size.
        flow = true;
        int best = kSmallestPx, bestRows = std::numeric_limits<int>::max();
        // From 15 down to 11, the strict comparison keeps the largest size among those with the
        // fewest rows. For example, 3 rows at 15 px and 2 rows at 12 and 11 px give 12.
        for (int p = kTextPx; p >= kReadablePx; --p) {
          const int rows = rowsAt(line, p, fitWidth_);
          if (rows < bestRows) {
            best = p;
            bestRows = rows;
          }
        }
        // If no readable size holds every span, the line flows at the smallest size.
        if (bestRows >= kNoRows) best = kSmallestPx;
        px = best;
      }
    }
  }
  const QFont f = fontAt(px);
  const QFontMetrics fm(f, this);
  int x = 0;
  for (int i : line.texts) {
    Text& t = texts_[static_cast<std::size_t>(i)];
    QString shown = t.full;
    // Each text gets the room left after the texts before it on the line.
    if (line.fit == Fit::elide && fitWidth_ > 0) {
      t.text.set(t.full, f, this);
      const int room = std::max(fitWidth_ - x, 0);
      if (textWidth(t.text, f) > room) shown = fm.elidedText(t.full, Qt::ElideRight, room);
    }
    t.text.set(shown, f, this);
    t.width = textWidth(t.text, f);
    x += t.width;
  }
  // Labels take the new pixel size only when it changed.
  if (px != line.px) {
    line.px = px;
    for (int i : line.texts) syncLabel(texts_[static_cast<std::size_t>(i)]);
  }
  // The line wraps only when flowing. A change in its row count moves every block below it.
  const int rows = placeLine(line, flow ? fitWidth_ : 0);
  if (rows != line.rows) {
    line.rows = rows;
    stack();
  }
}

// A width of zero or less turns fitting off.
void RowCanvas::setFitWidth(int width) {
  width = std::max(width, 0);
  if (width == fitWidth_) return;
  fitWidth_ = width;
  for (Line& line : lines_) {
    if (line.fit == Fit::keep) continue;
    layOutLine(line);
    // All labels are synced, since elision or placement can change even when the pixel size does
    // not.
    for (int i : line.texts) syncLabel(texts_[static_cast<std::size_t>(i)]);
  }
  update();
  fitSize();
}

QString RowCanvas::text(int index) const {
  return index >= 0 && index < static_cast<int>(texts_.size()) ? texts_[static_cast<std::size_t>(index)].full
                                                               : QString();
}

QString RowCanvas::shownText(int index) const {
  return index >= 0 && index < static_cast<int>(texts_.size()) ? texts_[static_cast<std::size_t>(index)].text.text()
                                                               : QString();
}

QRect RowCanvas::textRect(int index) const {
  return index >= 0 && index < static_cast<int>(texts_.size()) ? textRect(texts_[static_cast<std::size_t>(index)])
                                                               : QRect();
}

int RowCanvas::textPixelSize(int index) const {
  return index >= 0 && index < static_cast<int>(texts_.size())
             ? lines_[static_cast<std::size_t>(texts_[static_cast<std::size_t>(index)].line)].px
             : 0;
}

void RowCanvas::fitSize() {
  int w = 0;
  for (const Line& l : lines_) w = std::max(w, l.width);
  for (const AnimatedBarStack* b : bars_) w = std::max(w, b->width());
  const QSize size(w, height_);
  // sizeChanged is emitted only when the size really changes.
  if (size == size_) return;
  size_ = size;
  // The row around sizes this body itself (no layout holds it).
  emit sizeChanged();
}

QSize RowCanvas::sizeHint() const { return size_; }
QSize RowCanvas::minimumSizeHint() const { return sizeHint(); }

bool RowCanvas::event(QEvent* event) {
  // A bar stack that changed its width asks for a layout; one that moved while the body
  // was hidden could not.
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) fitSize();
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int i = textAt(help->pos());
    const Text* t = i >= 0 ? &texts_[static_cast<std::size_t>(i)] : nullptr;
    // A tooltip shows only when the shown text differs from the full text, as for an elided one.
    if (t && t->text.text() != t->full)
      QToolTip::showText(help->globalPos(), t->full, this, textRect(*t));
    else
      QToolTip::hideText();
    // Every tooltip event is taken here, so QWidget's own tooltip never shows.
    return true;
  }
  return QWidget::event(event);
}

QRect RowCanvas::textRect(const Text& t) const {
  // A text's box is its line's y plus its row offset, one line height tall.
  return QRect(t.x, lines_[static_cast<std::size_t>(t.line)].y + t.row * lineHeight_, t.width, lineHeight_);
}

void RowCanvas::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QColor inherited = palette().color(QPalette::WindowText);
  const QRect dirty = event->rect();
  for (Text& t : texts_) {
    // A text that has a label is left to the label, and an empty text draws nothing.
    if (t.label || t.text.text().isEmpty()) continue;
    const QRect r = textRect(t);
    if (!dirty.intersects(r)) continue;
    // An invalid colour falls back to the palette's window text.
    p.setPen(t.colour.isValid() ? t.colour : inherited);
    // Reshaped only if the font changed.
    t.text.set(t.text.text(), fontAt(lines_[static_cast<std::size_t>(t.line)].px), this);
    t.text.draw(p, r.adjusted(0, kTextMargin, 0, -kTextMargin), kTextFlags);
  }
}

int RowCanvas::textAt(const QPoint& pos) const {
  // The first text in index order whose box holds the point wins.
  for (std::size_t i = 0; i < texts_.size(); ++i)
    if (textRect(texts_[i]).contains(pos)) return static_cast<int>(i);
  return -1;
}

void RowCanvas::makeLabel(Text& t) {
  // From now on paintEvent skips this text, and the label draws it.
  t.label = makeRowLabel(this, RowText::selectable);
  syncLabel(t);
  t.label->show();
  update(textRect(t));
}

void RowCanvas::syncLabel(Text& t) {
  if (!t.label) return;
  const int px = lines_[static_cast<std::size_t>(t.line)].px;
  if (t.label->font().pixelSize() != px) t.label->setFont(fontAt(px));
  t.label->setText(t.text.text());
  // The label shows the full text as a tooltip when it is elided, as event() does for painted
  // texts.
  t.label->setToolTip(t.text.text() != t.full ? t.full : QString());
  setTextColor(t.label, t.colour);
  t.label->setGeometry(textRect(t));
}

void RowCanvas::mousePressEvent(QMouseEvent* event) {
  // Only selectable canvases react. A press outside every text is ignored, so it reaches the
  // parent.
  const int i = kind_ == RowText::selectable ? textAt(event->position().toPoint()) : -1;
  if (i < 0) {
    event->ignore();
    return;
  }
  Text& t = texts_[static_cast<std::size_t>(i)];
  makeLabel(t);
  // The press is handed to pressed_ with the new label, so that handling starts with this same
  // press.
  pressed_.press(t.label, event);
}

void RowCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_.move(event)) return;
  // Moves are ignored after the hover report, so the parent still sees them.
  if (kind_ == RowText::selectable) pressed_.hover(event, textAt(event->position().toPoint()) >= 0);
  event->ignore();
}

void RowCanvas::mouseReleaseEvent(QMouseEvent* event) {
  // A release that pressed_ does not take passes to the parent.
  if (!pressed_.release(event)) event->ignore();
}

void RowCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first press of a double click made the label, which takes the second itself.
  event->ignore();
}

}  // namespace talmora
