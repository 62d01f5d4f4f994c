/*
 * Lays out one row's insides: each line's texts are shaped at a pixel size, measured and placed
 * side by side, then the row's lines, gaps and bar stacks are stacked top to bottom. Changes are
 * gathered first: addText, setText and setFit only mark a line dirty (text or fit changed) or for
 * repaint (colour changed). settle() then lays out each dirty line once, restacks the row, and
 * turns what changed into the row's damage or its whole-row dirty flag. A line fitted other than
 * keep is fitted to the row's fit width through fitText, shrinking, eliding or flowing its texts;
 * fitTo changes that width and settles at once. setLayer moves bar layers, either starting them on
 * the list's clock or landing them at once.
 */
#include "widgets/row_layout.h"

#include <QFontMetrics>
#include <QHash>

#include <cmath>
#include <utility>

#include "widgets/paint/recent_cache.h"
#include "widgets/paint/text_fit.h"

namespace talmora::rows {

namespace {

// A text cut at the right to a width, as the font's metrics cut it. Kept: cutting
// measures the whole text, and the rows show the same cut titles again and again.
struct ElideKey {
  QString text;
  QFont font;
  // The dpi is part of the key because the metrics are taken on the device, so one font can cut a
  // text at another point at another resolution.
  int width, dpi;
  bool operator==(const ElideKey&) const = default;
};

struct ElideKeyHash {
  // Hashes all four fields, the same ones operator== compares, so equal keys always land in the
  // same bucket.
  std::size_t operator()(const ElideKey& k) const { return qHashMulti(0, k.text, k.font, k.width, k.dpi); }
};

QString elided(const QFontMetrics& fm, const QFont& font, int dpi, const QString& text, int width) {
  // Built on first use with 512 as its size and shared by every row and every RowLayout.
  static RecentCache<ElideKey, QString, ElideKeyHash> cache(512);
  ElideKey key{text, font, width, dpi};
  // A hit returns the kept cut without measuring the text again.
  if (const QString* kept = cache.find(key)) return *kept;
  QString cut = fm.elidedText(text, Qt::ElideRight, width);
  cache.add(std::move(key), cut);
  return cut;
}

}  // namespace

// A copy of the base font at the given pixel size; the base is left as it is.
QFont fontAt(const QFont& base, int px) {
  QFont f = base;
  f.setPixelSize(px);
  return f;
}

const ShapedText::Device& RowLayout::shapeDevice() {
  // The device's resolution is read on the first text shaped and kept, so every later shape in
  // this layout uses the same values.
  if (!resolution_) resolution_.emplace(device);
  return *resolution_;
}

// A shaped text's width is rounded up, e.g. 80.2 gives 81, so the box never clips its last column;
// an unshaped one is measured with the label's flags inside a large box that only bounds the
// measure.
int RowLayout::textWidth(const ShapedText& text, const QFont& f) const {
  // As wide as a label's text: the box the painter would draw it in.
  if (text.shaped()) return static_cast<int>(std::ceil(text.width()));
  const QFontMetrics fm(f, device);
  // An empty label still takes a character's width.
  if (text.text().isEmpty()) return fm.averageCharWidth();
  // Tabs are expanded here (kTextFlags), so a tab counts at its drawn width.
  return fm.boundingRect(QRect(0, 0, 2000, 2000), kTextFlags, text.text()).width();
}

void RowLayout::addLine(Fit fit) {
  Row::Line l;
  l.fit = fit;
  // The block records the index the line gets once pushed, which keeps blocks and lines in step.
  r.blocks.push_back({Row::Block::Kind::line, static_cast<int>(r.lines.size())});
  r.lines.push_back(l);
}

void RowLayout::setFit(int index, Fit fit) {
  Row::Line& line = r.lines[static_cast<std::size_t>(index)];
  // The same fit again changes nothing and costs no relayout.
  if (line.fit == fit) return;
  line.fit = fit;
  // Back to full size with one row and no wrap per text, so the next layout starts afresh rather
  // than from the old fit's result; nothing is measured until settle.
  line.px = kTextPx;
  for (int i : line.texts) {
    text(i).rows = 1;
    text(i).wrap = -1;
  }
  line.dirty = true;
  line.repaint = true;
}

int RowLayout::addText(bool breakBefore) {
  Row::Text t;
  // A text always joins the last line, so addLine must come first; texts keep their order of
  // adding within it.
  t.line = static_cast<int>(r.lines.size()) - 1;
  t.breakBefore = breakBefore;
  r.texts.push_back(std::move(t));
  const int index = static_cast<int>(r.texts.size()) - 1;
  r.lines.back().texts.push_back(index);
  r.lines.back().dirty = true;  // measured when the row settles
  return index;
}

void RowLayout::addStack(int layers) {
  Row::Stack s;
  // The layers exist from here on; setLayer picks them by position.
  s.layers.resize(static_cast<std::size_t>(layers));
  r.blocks.push_back({Row::Block::Kind::stack, static_cast<int>(r.stacks.size())});
  r.stacks.push_back(std::move(s));
}

template <class WidthOf, class Place>
int RowLayout::flow(const Row::Line& line, int wrapWidth, WidthOf widthOf, Place place, bool* tooWide) {
  // x is the pen within the current row, row counts rows from 0.
  int x = 0, row = 0;
  for (std::size_t n = 0; n < line.texts.size(); ++n) {
    Row::Text& t = text(line.texts[n]);
    // Only a break with something before it on the row can start a new row. E.g. wrap 100, widths
    // 40, 30 (break), 50 (break): 30 fits at 40 (70 ≤ 100), but 70 + 50 = 120 passes, so the third
    // text starts row 1 at x 0; two rows.
    if (wrapWidth > 0 && t.breakBefore && x > 0) {
      int span = 0;
      // The span is this text and those after it up to the next break.
      for (std::size_t m = n; m < line.texts.size(); ++m) {
        const Row::Text& u = text(line.texts[m]);
        if (m > n && u.breakBefore) break;
        span += widthOf(u);
      }
      if (x + span > wrapWidth) {
        x = 0;
        ++row;
      }
    }
    place(t, x, row);
    x += widthOf(t);
    // Checked only where a span ends: a span that would pass the width starts a new row, so x
    // passes it there only when the span alone is wider, e.g. one span of 130 in a width of 100.
    const bool spanEnds = n + 1 == line.texts.size() || text(line.texts[n + 1]).breakBefore;
    if (tooWide && wrapWidth > 0 && x > wrapWidth && spanEnds) *tooWide = true;
  }
  // Rows count from 0, hence one more.
  return row + 1;
}

int RowLayout::placeLine(Row::Line& line, int wrapWidth) {
  int widest = 0;
  const int rows = flow(
      line, wrapWidth, [](const Row::Text& t) { return t.width; },
      [&widest](Row::Text& t, int x, int row) {
        t.x = x;
        t.sub = row;
        // The widest right edge over all rows becomes the line's width.
        widest = std::max(widest, x + t.width);
      });
  line.width = widest;
  return rows;
}

int RowLayout::rowsAt(Row::Line& line, int px, int width) {
  const QFontMetrics fm(font(px), device);
  bool tooWide = false;
  // Measured by each full text's advance plus a pixel, without shaping, so trying sizes leaves the
  // texts' shaped state alone.
  const int rows = flow(
      line, width, [&fm](const Row::Text& t) { return fm.horizontalAdvance(t.full) + 1; }, [](Row::Text&, int, int) {},
      &tooWide);
  // 0 tells fitText that this size cannot be made to fit by flowing.
  return tooWide ? 0 : rows;  // a span wider than the width: no number of rows holds it
}

void RowLayout::wrapLine(Row::Line& line) {
  const int fitWidth = r.fit;
  Row::Text& t = text(line.texts.front());
  // Trying a size reshapes the text itself as a side effect.
  const auto widthAt = [&](int px, qreal wrap) {
    const QFont f = font(px);
    t.shaped.set(t.full, f, shapeDevice(), wrap);
    return textWidth(t.shaped, f);
  };
  const auto rowsOf = [&](int px) {
    const QFontMetricsF fm(font(px), device);
    // Rows from the shaped height over the line spacing, rounded, at least 1: e.g. 52 px high at
    // 17.3 spacing gives 3.
    return std::max(1, static_cast<int>(std::lround(t.shaped.height() / fm.lineSpacing())));
  };
  // fitText is given the one-line width at a size and the rows at a size; rows are 0 when even
  // wrapped the text is wider than the fit width, e.g. a word longer than it.
  const TextFit fit = fitText(
      kTextPx, fitWidth, [&](int px) { return widthAt(px, -1); },
      [&](int px) { return widthAt(px, fitWidth) <= fitWidth ? rowsOf(px) : 0; });
  // Wrapped to the fit width only when fitText chose to flow; -1 keeps it on one line.
  const qreal wrap = fit.flows ? fitWidth : -1;
  // Trying sizes left the text shaped as the last try; this shapes it at the chosen size and wrap,
  // which the rows and width below read.
  widthAt(fit.px, wrap);
  t.wrap = wrap;
  t.rows = fit.flows ? rowsOf(fit.px) : 1;
  // A wrapped text's box is as wide as it is wrapped to: its lines are drawn in it.
  t.width = std::max(textWidth(t.shaped, font(fit.px)), fit.flows ? fitWidth : 0);
  line.px = fit.px;
  placeLine(line);
  // The line has this one text, so it takes the text's rows.
  line.rows = t.rows;
}

void RowLayout::layOutLine(Row::Line& line) {
  // r.fit starts at -1 before any fitting; clamped so that acts as 0, which fits nothing.
  const int fitWidth = std::max(r.fit, 0);
  // A wrap line holding more than one text falls through and is fitted as a scaled one.
  if (line.fit == Fit::wrap && line.texts.size() == 1 && fitWidth > 0) {
    wrapLine(line);
    return;
  }
  // The whole line's width at a size: every text shaped at it and their widths summed.
  const auto widthAt = [this, &line](int px) {
    const QFont f = font(px);
    int w = 0;
    for (int i : line.texts) {
      Row::Text& t = text(i);
      t.shaped.set(t.full, f, shapeDevice());
      w += textWidth(t.shaped, f);
    }
    return w;
  };
  // Elided and unfitted lines stay at full size on one row.
  TextFit fit{kTextPx};
  if ((line.fit == Fit::scale || line.fit == Fit::wrap) && fitWidth > 0)
    fit = fitText(kTextPx, fitWidth, widthAt, [&](int px) { return rowsAt(line, px, fitWidth); });
  const int px = fit.px;
  const bool flow = fit.flows;
  const QFont f = font(px);
  const QFontMetrics fm(f, device);
  int x = 0;
  for (int i : line.texts) {
    Row::Text& t = text(i);
    t.rows = 1;
    t.wrap = -1;
    QString shown = t.full;
    // Each text gets the room left after those before it: with a fit width of 200, a 150-wide
    // first text stays, and an 80-wide second is cut to the 50 left.
    if (line.fit == Fit::elide && fitWidth > 0) {
      t.shaped.set(t.full, f, shapeDevice());
      const int room = std::max(fitWidth - x, 0);
      // Cut through the cache, with the shaping device's dpi as part of its key.
      if (textWidth(t.shaped, f) > room) shown = elided(fm, f, shapeDevice().dpiY, t.full, room);
    }
    // Shaped again with what will show, so the width placed is the cut's width.
    t.shaped.set(shown, f, shapeDevice());
    t.width = textWidth(t.shaped, f);
    x += t.width;
  }
  line.px = px;
  // Flows at the fit width only when fitText chose to; otherwise every text stays on one row.
  line.rows = placeLine(line, flow ? fitWidth : 0);
}

void RowLayout::stack() {
  int y = 0;
  for (const Row::Block& b : r.blocks) {
    switch (b.kind) {
      case Row::Block::Kind::line: {
        Row::Line& l = r.lines[static_cast<std::size_t>(b.value)];
        l.y = y;
        // A line takes one line height per row it flows onto.
        y += lineHeight * l.rows;
        break;
      }
      case Row::Block::Kind::gap: y += b.value; break;
      case Row::Block::Kind::stack:
        r.stacks[static_cast<std::size_t>(b.value)].y = y;
        // A bar stack takes kBarHeight whatever its number of layers.
        y += kBarHeight;
        break;
    }
  }
  r.contentHeight = y;
}

void RowLayout::setText(int index, const QString& s, const QColor& colour) {
  Row::Text& t = text(index);
  // Neither text nor colour changed: nothing is marked.
  if (t.full == s && t.colour == colour) return;
  const bool sameText = t.full == s;
  t.full = s;
  t.colour = colour;
  Row::Line& line = r.lines[static_cast<std::size_t>(t.line)];
  line.repaint = true;
  // A colour alone only repaints; a new text is laid out again at the next settle.
  if (!sameText) line.dirty = true;
}

void RowLayout::settle() {
  // The height before, to tell whether restacking moved what lies below.
  const int height = r.contentHeight;
  for (Row::Line& line : r.lines) {
    if (!line.dirty) continue;
    line.dirty = false;
    // Fitted lines are laid out for the fit width; kept lines are only reshaped at their current
    // size and placed on one row.
    if (line.fit != Fit::keep) {
      layOutLine(line);
      continue;
    }
    const QFont f = font(line.px);
    for (int i : line.texts) {
      Row::Text& t = text(i);
      t.shaped.set(t.full, f, shapeDevice());
      t.width = textWidth(t.shaped, f);
    }
    placeLine(line);
  }
  stack();
  // A row of another height moves what is below it: painted as a whole.
  if (r.contentHeight != height) r.dirty = true;
  // The damage spans 1 << 20 pixels across so it covers the line at any width or scroll; the list
  // keeps only its top and height.
  constexpr int wide = 1 << 20;
  for (Row::Line& line : r.lines) {
    // Each repainted line adds its whole height, all its rows.
    if (line.repaint) r.damage |= QRect(0, line.y, wide, lineHeight * line.rows);
    line.repaint = false;
  }
  for (Row::Stack& st : r.stacks) {
    // Only stacks whose layers landed at once are damaged here; moving layers are repainted by the
    // list's ticks.
    if (st.jumped) r.damage |= QRect(0, st.y, wide, kBarHeight);
    st.jumped = false;
  }
}

void RowLayout::fitTo(int width) {
  // A negative width acts as 0, which fits nothing.
  width = std::max(width, 0);
  // The same width again relays nothing.
  if (width == r.fit) return;
  r.fit = width;
  // Kept lines do not depend on the width, so only fitted lines are marked.
  for (Row::Line& line : r.lines)
    if (line.fit != Fit::keep) line.dirty = true;
  settle();
}

bool RowLayout::setLayer(std::size_t stack, std::size_t layer, double length, const QColor& colour, bool animate) {
  Row::Stack& s = r.stacks[stack];
  Row::Layer& l = s.layers[layer];
  // The third argument tells whether the layer is moving now; when retarget reports no change
  // nothing is marked and false comes back.
  if (!l.retarget(length, colour, l.start >= 0)) return false;
  // Started at the layout's clock reading; true tells the caller to run the ticker.
  if (animate && l.moves()) {
    l.start = now;
    return true;
  }
  // Otherwise it lands at once, stepped to the end as the ticker's last step would, and the stack
  // is marked so settle damages it.
  l.start = -1;
  l.step(1.0);
  s.jumped = true;
  return false;
}

}  // namespace talmora::rows
