/*
 * Shows a list of rows built from item models: damage, bar and reaction rows, some grouped into
 * tiles whose head rows sit beside an arrow and whose children show only while the tile is open.
 * setItems matches the new models to the existing rows by kind and name so their bars and scroll
 * carry over, takes unmatched rows from spares of the same shape, fills each through a RowLayout
 * and settles it. layOut then stacks the pieces, fits each shown row to its view width and gives a
 * row wider than its view a horizontal scroll bar. Texts and bars are painted directly, and a
 * pressed text becomes a selectable label. A ticker steps moving bars on the toolkit's animation
 * clock, and keyboard focus walks stops made of tile heads and shown rows.
 */
#include "widgets/row_list.h"

#include <QAbstractAnimation>
#include <QGuiApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "platform/focus_ring.h"
#include "platform/key_rules.h"
#include "platform/translator.h"
#include "platform/wheel_policy.h"
#include "widgets/row_layout.h"

namespace talmora {

using rows::Fit;
using rows::fontAt;
using rows::kTextFlags;
using rows::kTextPx;
using rows::RowLayout;

namespace {

// Line height is the font height plus this margin twice, and painted text is drawn inset by it: a
// font 18 px high gives lines of 20.
constexpr int kTextMargin = 1;   // above and below each text, as the row labels have
constexpr int kSingleStep = 20;  // the pixels a sideways step moves, as a scroll area's bar does
// Head rows are laid out this box plus kArrowGap narrower than the list, 26 px, leaving the arrow
// its room.
constexpr int kArrowBox = 22;    // a tile head's arrow, at the head's right end
constexpr int kArrowPx = 14;
constexpr int kArrowGap = 4;

// The key pieces of a label: what names a row while its numbers change.
std::string labelKeys(const lines::LabelText& label) {
  // Only translatable parts go into the key, each ended by a separator so "ab","c" and "a","bc"
  // differ; the other parts can change without changing the key.
  std::string s;
  for (const lines::LabelPart& p : label.parts) {
    if (!p.translate) continue;
    s += p.text;
    s += '\x1f';
  }
  return s;
}

// A tag followed by a text (built by appending: GCC 12 warns falsely on literal + string).
std::string tagged(std::string tag, const std::string& text) {
  tag += text;
  return tag;
}

// Which row keeps its state for a model row: same kind and the same name.
std::string identityOf(const lines::RowModel& row) {
  // Each kind has its own prefix so rows of different kinds never match; a reaction row also
  // carries its value count, so gaining a value gives it a new identity. Gap rows get none: addRow
  // handles them before asking.
  struct V {
    std::string operator()(const lines::DamageRow& r) const { return tagged("D:", labelKeys(r.label)); }
    std::string operator()(const lines::BarRow& r) const { return tagged("B:", labelKeys(r.label)); }
    std::string operator()(const lines::ReactionRow& r) const {
      std::string tag = tagged("R", std::to_string(r.values.size()));
      tag += ':';
      return tagged(std::move(tag), labelKeys(r.label));
    }
    std::string operator()(const lines::GapRow&) const { return {}; }
  };
  return std::visit(V{}, row);
}

// The translated caption followed by a colon.
QString captionText(const char* key) { return translate(key) + QLatin1Char(':'); }

// One caption per damage mode, indexed 0 to 2 like the damage row's texts, colours and widths.
constexpr std::array<const char*, 3> kCaptionKeys = {"Non-Crit", "Expectation", "Crit"};

}  // namespace

// headBegin, headEnd and bodyEnd index pieces_: the head rows are [headBegin, headEnd), the
// children [headEnd, bodyEnd). head is the head's area in the list, set by layOut.
struct RowList::Tile {
  std::string key;
  bool open = false;
  int headBegin = 0, headEnd = 0, bodyEnd = 0;  // pieces
  QRect head;
};

// Ticks while any bar moves, in step with the toolkit's animations.
class RowList::Ticker : public QAbstractAnimation {
public:
  explicit Ticker(RowList* list) : QAbstractAnimation(list), list_(list) {}
  // A duration of -1 runs until stop(); tick() stops it once no layer moves.
  int duration() const override { return -1; }

protected:
  // The time argument goes unused: tick reads the same time through barClock.
  void updateCurrentTime(int) override { list_->tick(); }

private:
  RowList* list_;
};

// ---- RowList -----------------------------------------------------------------------

namespace {

// Where a tile's arrow stands in its head: at the right end, centred.
QRect arrowBox(const QRect& head) {
  // E.g. a head QRect(0, 0, 400, 30) gives the box (378, 3, 22, 22), flush with its right end.
  return QRect(head.right() + 1 - kArrowBox, head.center().y() - kArrowBox / 2, kArrowBox, kArrowBox);
}

}  // namespace

RowList::RowList(RowText text, TileStates* tiles, QWidget* parent)
    : QWidget(parent), kind_(text), states_(tiles), ticker_(new Ticker(this)), pressed_(this) {
  // The list's font carries the text size, so its metrics, every RowLayout's fonts and the labels'
  // sizes all start from it.
  QFont f = font();
  f.setPixelSize(kTextPx);
  setFont(f);
  setAutoFillBackground(false);
  // Tracking lets moves without a button set the hover cursor.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  FocusRing::ownRing(this);
  // Fixed vertically: the height is height_ from sizeHint, announced through updateGeometry.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Recomputed whenever the style or font changes.
  lineHeight_ = fontMetrics().height() + 2 * kTextMargin;
}

RowList::~RowList() = default;

namespace {

// What each kind of row is made of and how a model fills it: one overload of each per
// kind. The title is text 0.

void build(RowLayout& lay, const lines::DamageRow&) {
  lay.r.kind = RowList::Kind::damage;
  lay.addLine(Fit::elide);
  lay.addText();
  lay.addLine(Fit::scale);
  for (int i = 0; i < 3; ++i) {
    lay.addText(i > 0);  // a narrow row shows the pairs on more rows
    lay.addText();
  }
  lay.addStack(3);
}

void build(RowLayout& lay, const lines::BarRow&) {
  // A title line and one stack of a single layer.
  lay.r.kind = RowList::Kind::bar;
  lay.addLine(Fit::elide);
  lay.addText();
  lay.addStack(1);
}

// A title line, then per value a scaled line of two texts and a one-layer stack, so value i owns
// stack i.
void build(RowLayout& lay, const lines::ReactionRow& r) {
  lay.r.kind = RowList::Kind::reaction;
  lay.addLine(Fit::elide);
  lay.addText();
  for (std::size_t i = 0; i < r.values.size(); ++i) {
    // Gaps stand only between values, never before the first, and only when the model asks for a
    // positive one.
    if (i > 0 && r.valueGap > 0) lay.addGap(static_cast<int>(r.valueGap));
    lay.addLine(Fit::scale);
    lay.addText();
    lay.addText();
    lay.addStack(1);
  }
}

// Sets a row's title: one that holds a figure wraps rather than lose it; a name alone
// may be elided.
void setTitle(RowLayout& lay, const QString& title, const QColor& colour) {
  // A title with any digit wraps rather than be cut; setFit comes before setText so the coming
  // settle lays the title out under the new fit.
  const bool figure = std::any_of(title.begin(), title.end(), [](QChar c) { return c.isDigit(); });
  lay.setFit(0, figure ? Fit::wrap : Fit::elide);
  lay.setText(0, title, colour);
}

// The texts that name the row, in the interface language.
void label(RowLayout& lay, const lines::DamageRow& r) {
  setTitle(lay, translatedLabel(r.label), textColor(r.labelColour));
  // The three mode captions, translated and black.
  for (int i = 0; i < 3; ++i)
    lay.setText(RowList::caption(i), captionText(kCaptionKeys[static_cast<std::size_t>(i)]), Qt::black);
}

void label(RowLayout& lay, const lines::BarRow& r) { setTitle(lay, translatedLabel(r.label), Qt::black); }

void label(RowLayout& lay, const lines::ReactionRow& r) {
  setTitle(lay, translatedLabel(r.label), Qt::black);
  for (std::size_t i = 0; i < r.values.size(); ++i)
    lay.setText(RowList::caption(static_cast<int>(i)), translatedLabel(r.values[i].key), Qt::black);
}

// Whether a reused row's naming texts still hold: when true, label is skipped and only fill runs.
bool sameLabel(const lines::DamageRow& r, const lines::DamageRow& was) {
  return r.label == was.label && r.labelColour == was.labelColour;
}

bool sameLabel(const lines::BarRow& r, const lines::BarRow& was) { return r.label == was.label; }

bool sameLabel(const lines::ReactionRow& r, const lines::ReactionRow& was) {
  // The value count and every key must match, since each value's caption comes from its key.
  if (!(r.label == was.label) || r.values.size() != was.values.size()) return false;
  for (std::size_t i = 0; i < r.values.size(); ++i)
    if (!(r.values[i].key == was.values[i].key)) return false;
  return true;
}

// The values and bars; true when a bar starts moving.
bool fill(RowLayout& lay, const lines::DamageRow& r, bool animate) {
  // Each mode sets its value text and its layer in the one stack; the row moves when any of the
  // three layers starts moving.
  bool moves = false;
  for (int i = 0; i < 3; ++i) {
    const auto m = static_cast<std::size_t>(i);
    lay.setText(RowList::value(i), QString::fromStdString(r.texts[m]), textColor(r.colours[m]));
    moves |= lay.setLayer(0, static_cast<std::size_t>(RowList::layerOfMode(i)), r.widths[m], paletteColor(r.colours[m]),
                          animate);
  }
  return moves;
}

bool fill(RowLayout& lay, const lines::BarRow& r, bool animate) {
  return lay.setLayer(0, 0, r.width, paletteColor(r.colour), animate);
}

bool fill(RowLayout& lay, const lines::ReactionRow& r, bool animate) {
  bool moves = false;
  for (std::size_t i = 0; i < r.values.size(); ++i) {
    const lines::ReactionValue& v = r.values[i];
    lay.setText(RowList::value(static_cast<int>(i)), QString::fromStdString(v.text), textColor(v.colour));
    // Value i moves stack i, the order build added them in.
    moves |= lay.setLayer(i, 0, v.width, paletteColor(v.colour), animate);
  }
  return moves;
}

// A row of a model: the row model of a list item, or none for a tile or a column.
std::optional<lines::RowModel> asRow(const lines::ItemModel& item) {
  // Tiles and columns hold rows rather than being one, so they give none; every other item kind
  // converts to a RowModel.
  return std::visit(
      [](const auto& m) -> std::optional<lines::RowModel> {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, lines::TileModel> || std::is_same_v<M, lines::ColumnModel>)
          return std::nullopt;
        else
          return lines::RowModel(m);
      },
      item);
}

// The identity of a row in a list: its name, and whether it stands in a tile's head.
std::string slotKey(const std::string& key, bool head) { return tagged(key, head ? "\x1eH" : ""); }

// What a row is built of: a spare row of the same shape can show any row of it.
std::string shapeOf(const lines::RowModel& row, bool head) {
  // The kind, a reaction's value count and whether it stands in a head decide the lines, texts and
  // stacks, so a spare of that shape needs only its texts and bars set.
  struct V {
    std::string operator()(const lines::DamageRow&) const { return "D"; }
    std::string operator()(const lines::BarRow&) const { return "B"; }
    std::string operator()(const lines::ReactionRow& r) const { return tagged("R", std::to_string(r.values.size())); }
    std::string operator()(const lines::GapRow&) const { return {}; }
  };
  return slotKey(std::visit(V{}, row), head);
}

}  // namespace

void RowList::setItems(const std::vector<lines::ItemModel>& items, bool animate) {
  // A hidden list has nothing to animate: every bar lands at once.
  animate = animate && isVisible();

  // The rows there are now, by name, in order: a row of the same name keeps its state.
  std::map<std::string, std::deque<std::unique_ptr<Row>>> old;
  // Old rows by name and head; a deque per name matches several rows of one name in order, first
  // to first.
  for (std::unique_ptr<Row>& r : rows_) old[slotKey(r->key, r->head)].push_back(std::move(r));
  rows_.clear();
  std::vector<Piece> pieces;
  std::vector<Tile> tiles;
  bool barsMove = false;

  const auto addRow = [&](const lines::RowModel& model, int tile, bool head) {
    if (const auto* g = std::get_if<lines::GapRow>(&model)) {
      // A gap piece has no row (-1), only its height.
      pieces.push_back({-1, static_cast<int>(g->height)});
      return;
    }
    const std::string key = identityOf(model);
    auto& same = old[slotKey(key, head)];
    std::unique_ptr<Row> row;
    // A row of another name starts anew: a spare of its shape, else one built.
    const bool fresh = same.empty();
    bool built = false;
    if (fresh) {
      // Spares are kept by shape, so one built for another name of the same shape is reused.
      auto& spares = spareRows_[shapeOf(model, head)];
      if (spares.empty()) {
        row = std::make_unique<Row>();
        // Plain rows never turn their texts into labels: head rows, and every row of a plain list.
        row->plain = head || kind_ == RowText::plain;
        row->head = head;
        built = true;
      } else {
        row = std::move(spares.back());
        spares.pop_back();
      }
      // The new name, scroll at the left edge, and the width it will show in (head rows lose the
      // arrow box and gap), so the first settle lays it out for that width instead of again in
      // layOut.
      row->key = key;
      row->scroll = 0;
      // Laid out once, for the width it will show in.
      row->fit = head ? std::max(laidOutWidth() - kArrowBox - kArrowGap, 0) : laidOutWidth();
    } else {
      // Same name: the first old row of it, keeping its bars and scroll.
      row = std::move(same.front());
      same.pop_front();
    }
    row->tile = tile;
    // The layout reads the bar clock, so a layer set moving starts at the ticker's present time.
    RowLayout lay{*row, this, lineHeight_, barClock()};
    const bool moves = std::visit(
        [&](const auto& m) {
          using M = std::decay_t<decltype(m)>;
          if constexpr (std::is_same_v<M, lines::GapRow>) {
            return false;
          } else {
            // Only a newly made row needs its lines and stacks built; a spare already has them.
            if (built) build(lay, m);
            // A fresh row always gets its labels, its texts having belonged to another name; a
            // reused row only when sameLabel finds its naming texts changed, and a scrolled one
            // then repaints whole from its left edge.
            if (fresh || !sameLabel(m, std::get<M>(row->model))) {
              // Another title: the row starts at its left edge.
              if (row->scroll != 0) row->dirty = true;
              row->scroll = 0;
              label(lay, m);
            }
            // A fresh row's bars land where the model puts them, with nothing on screen to grow
            // from.
            return fill(lay, m, animate && !fresh);
          }
        },
        model);
    // Stored after filling, so the next setItems compares against this model.
    row->model = model;
    // Labelling and filling only marked lines; this lays them out and turns the changes into
    // damage.
    lay.settle();
    // The piece points at the index the row takes in rows_ next.
    pieces.push_back({static_cast<int>(rows_.size()), 0});
    rows_.push_back(std::move(row));
    barsMove |= moves;
  };

  for (const lines::ItemModel& item : items) {
    if (const auto* t = std::get_if<lines::TileModel>(&item)) {
      Tile tile;
      tile.key = t->key;
      // A saved state wins over the model's, so a tile opened or closed keeps that state through
      // new items.
      const auto state = states_ ? states_->find(t->key) : TileStates::iterator();
      tile.open = states_ && state != states_->end() ? state->second : t->initiallyOpen;
      const int index = static_cast<int>(tiles.size());
      tile.headBegin = static_cast<int>(pieces.size());
      // Head rows, then children, so each tile's pieces stay contiguous.
      for (const lines::RowModel& r : t->head) addRow(r, index, true);
      tile.headEnd = static_cast<int>(pieces.size());
      for (const lines::RowModel& r : t->children) addRow(r, index, false);
      tile.bodyEnd = static_cast<int>(pieces.size());
      tiles.push_back(std::move(tile));
    } else if (const auto* c = std::get_if<lines::ColumnModel>(&item)) {
      // Column rows belong to no tile.
      for (const lines::RowModel& r : c->rows) addRow(r, -1, false);
    } else if (const std::optional<lines::RowModel> row = asRow(item)) {
      addRow(*row, -1, false);
    }
  }
  // Rows left over wait as spares of their shape.
  std::vector<QRect> gone;
  // Every row left unmatched gets its old place repainted, loses its labels and bar, and waits as
  // a spare.
  for (auto& [key, left] : old)
    for (std::unique_ptr<Row>& r : left) {
      // Cleared and marked dirty so, once reused, it repaints wherever it lands.
      gone.push_back(r->drawn);
      r->drawn = QRect();
      r->dirty = true;
      dropRow(*r);
      spareRows_[shapeOf(r->model, r->head)].push_back(std::move(r));
    }
  pieces_ = std::move(pieces);
  // A tile's arrow is painted again where it moved or turned.
  std::map<std::string, std::pair<QRect, bool>> arrows;
  // Each old tile's head area and open state by key, read before layOut replaces them.
  for (const Tile& t : tiles_) arrows[t.key] = {t.head, t.open};
  tiles_ = std::move(tiles);
  // Only what changed is painted again: rows that went, came, changed or moved.
  struct Before {
    QRect drawn, damage;
    bool dirty;
  };
  std::vector<Before> before;
  before.reserve(rows_.size());
  // Read before layOut, which moves drawn and clears dirty and damage.
  for (const std::unique_ptr<Row>& row : rows_) before.push_back({row->drawn, row->damage, row->dirty});
  layOut();
  for (const Tile& t : tiles_) {
    const auto was = arrows.find(t.key);
    // An arrow that neither moved nor turned is left alone; otherwise its new box repaints, and
    // what stays in the map (moved, turned or gone) repaints its old box below.
    if (was != arrows.end() && was->second == std::pair(t.head, t.open)) {
      arrows.erase(was);
      continue;
    }
    update(arrowBox(t.head));
  }
  for (const auto& [key, was] : arrows) update(arrowBox(was.first));
  for (const QRect& r : gone) update(r);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Before& b = before[i];
    const Row& r = *rows_[i];
    // A dirty or moved row repaints both where it was and where it is.
    if (b.dirty || r.drawn != b.drawn) {
      update(b.drawn);
      update(r.drawn);
    } else if (!b.damage.isEmpty() && r.shown) {
      // Only the damaged lines: the damage's top and height taken into the row, across its view,
      // clipped to where it is drawn.
      update(QRect(r.x, r.y + b.damage.y(), r.view, b.damage.height()) & r.drawn);
    }
  }
  // Started once the rows are in place: the first tick comes at once.
  if (barsMove && ticker_->state() != QAbstractAnimation::Running) ticker_->start();
}

// Labels are forgotten by the press tracking before they are deleted; the scroll bar is hidden and
// kept for another row.
void RowList::dropRow(Row& row) {
  for (Row::Text& t : row.texts) {
    if (!t.label) continue;
    pressed_.forget(t.label);
    delete t.label;
    t.label = nullptr;
  }
  if (row.bar) {
    row.bar->hide();
    spareBars_.push_back(row.bar);
    row.bar = nullptr;
  }
}

void RowList::retranslate() {
  for (std::unique_ptr<Row>& r : rows_) {
    // No clock needed: labelling sets texts only, never layers.
    RowLayout lay{*r, this, lineHeight_};
    std::visit(
        [&lay](const auto& m) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(m)>, lines::GapRow>) label(lay, m);
        },
        r->model);
    lay.settle();
  }
  // Every title and caption may have changed width, so the whole list is laid out and repainted.
  layOut();
  update();
}

void RowList::toLeftEdge() {
  for (std::unique_ptr<Row>& r : rows_) setScroll(*r, 0);
}

qint64 RowList::barClock() const {
  // The ticker's own time: it starts at 0 with the first bar that moves, whose first
  // step is then exactly where the bar stood.
  return ticker_->state() == QAbstractAnimation::Running ? ticker_->currentTime() : 0;
}

// 0 until the widget has been resized once, so rows first lay out unfitted and nothing scrolls.
int RowList::laidOutWidth() const { return testAttribute(Qt::WA_Resized) ? width() : 0; }

void RowList::layOut() {
  const int lineHeight = lineHeight_;
  const int width = laidOutWidth();
  // 0 means unmeasured: at the first layOut and after a style or font change. The measuring bar is
  // kept as a spare.
  if (barHeight_ == 0) {
    // A spare bar's height, the same for every row.
    auto* bar = newBar();
    bar->hide();
    spareBars_.push_back(bar);
    barHeight_ = bar->sizeHint().height();
  }
  int y = 0;
  // Lays the pieces [from, to) out from y down, fitted to a view width; pieces that do
  // not show take no room.
  const auto place = [&](int from, int to, int view, bool shown) {
    for (int p = from; p < to; ++p) {
      const Piece& piece = pieces_[static_cast<std::size_t>(p)];
      if (piece.row < 0) {
        if (shown) y += piece.gap;
        continue;
      }
      Row& r = *rows_[static_cast<std::size_t>(piece.row)];
      // Only shown rows are fitted; a hidden one keeps its last fit but still gets its place and
      // view.
      if (shown) RowLayout{r, this, lineHeight}.fitTo(view);
      r.shown = shown;
      r.x = 0;
      r.y = y;
      r.view = view;
      // Nothing scrolls before the list has a width.
      r.scrollMax = width > 0 ? std::max(0, r.contentWidth() - view) : 0;
      // Clamped after the range may have shrunk: scroll 60 with a new maximum of 40 becomes 40.
      r.scroll = std::clamp(r.scroll, 0, r.scrollMax);
      if (shown) y += r.height(barHeight_);
    }
  };
  int next = 0;
  for (Tile& t : tiles_) {
    // Pieces before this tile, across the full width.
    place(next, t.headBegin, width, true);
    // The head's rows beside the arrow, centred when the arrow is the higher; then the
    // children while the tile is open.
    const int top = y;
    place(t.headBegin, t.headEnd, std::max(width - kArrowBox - kArrowGap, 0), true);
    const int headHeight = std::max(y - top, kArrowBox);
    // E.g. head rows 18 high beside the 22 px arrow: the head is 22 high and each head row moves
    // down 2; taller rows are not moved.
    if (const int shift = (headHeight - (y - top)) / 2; shift > 0)
      for (int p = t.headBegin; p < t.headEnd; ++p)
        if (const int row = pieces_[static_cast<std::size_t>(p)].row; row >= 0)
          rows_[static_cast<std::size_t>(row)]->y += shift;
    y = top + headHeight;
    // The head spans the whole width, arrow included, so a press anywhere in it toggles the tile.
    t.head = QRect(0, top, width, headHeight);
    place(t.headEnd, t.bodyEnd, width, t.open);
    next = t.bodyEnd;
  }
  // Pieces after the last tile.
  place(next, static_cast<int>(pieces_.size()), width, true);
  // Whoever lays out paints what moved: the rows are drawn where they are now.
  for (std::unique_ptr<Row>& row : rows_) {
    row->drawn = row->shown ? rowRect(*row) : QRect();
    row->dirty = false;
    row->damage = QRect();
  }
  placeChildren();
  // updateGeometry only on a change, so the parent lays out again only when the height moved.
  if (y != height_) {
    height_ = y;
    updateGeometry();
  }
}

void RowList::placeChildren() {
  const int lineHeight = lineHeight_;
  for (std::unique_ptr<Row>& row : rows_) {
    Row& r = *row;
    const bool scrolls = r.shown && r.scrollMax > 0;
    // A row that no longer scrolls gives its bar back to the spares.
    if (!scrolls && r.bar) {
      r.bar->hide();
      spareBars_.push_back(r.bar);
      r.bar = nullptr;
    }
    if (scrolls) {
      if (!r.bar) {
        if (!spareBars_.empty()) {
          r.bar = spareBars_.back();
          spareBars_.pop_back();
        } else {
          r.bar = newBar();
        }
      }
      // Signals held back so setting range and value here does not come back through valueChanged
      // into setScroll.
      const QSignalBlocker quiet(r.bar);
      r.bar->setRange(0, r.scrollMax);
      r.bar->setPageStep(std::max(r.view, 1));
      r.bar->setValue(r.scroll);
      // The bar sits under the row's content, across its view.
      r.bar->setGeometry(r.x, r.y + r.contentHeight, r.view, barHeight_);
      r.bar->show();
    }
    for (Row::Text& t : r.texts) {
      if (!t.label) continue;
      const int px = r.lines[static_cast<std::size_t>(t.line)].px;
      // The font is set only when the line's size differs.
      if (t.label->font().pixelSize() != px) t.label->setFont(fontAt(font(), px));
      t.label->setText(t.shaped.text());
      // Word wrap is on exactly when the text was wrapped, i.e. wrap is 0 or more.
      t.label->setWordWrap(t.wrap >= 0);
      // A tooltip with the full text only while a cut text shows.
      t.label->setToolTip(t.shaped.text() != t.full ? t.full : QString());
      setTextColor(t.label, t.colour);
      t.label->setGeometry(r.contentRect(t, lineHeight).translated(r.origin()));
      // Labels of rows in a closed tile hide with them.
      t.label->setVisible(r.shown);
    }
  }
}

QScrollBar* RowList::newBar() {
  auto* bar = new QScrollBar(Qt::Horizontal, this);
  // made_ counts the widgets made: bars here, labels in showLabel.
  ++made_;
  bar->setSingleStep(kSingleStep);
  bar->setFocusPolicy(Qt::NoFocus);
  takeOnlySidewaysWheel(bar);
  // Bars move between rows, so the row holding this bar is looked up on each change rather than
  // captured.
  connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
    for (std::unique_ptr<Row>& x : rows_)
      if (x->bar == bar) setScroll(*x, value);
  });
  return bar;
}

void RowList::setScroll(Row& r, int value) {
  // Clamped to the row's range: -20 at the left edge gives 0, and an unchanged value does nothing.
  value = std::clamp(value, 0, r.scrollMax);
  if (value == r.scroll) return;
  r.scroll = value;
  if (r.bar && r.bar->value() != value) {
    const QSignalBlocker quiet(r.bar);
    r.bar->setValue(value);
  }
  const int lineHeight = lineHeight_;
  // Labels move with the scroll: their content place plus the scrolled origin.
  for (Row::Text& t : r.texts)
    if (t.label) t.label->move(r.contentRect(t, lineHeight).translated(r.origin()).topLeft());
  // Only the content repaints; the bar draws itself.
  update(QRect(r.x, r.y, r.view, r.contentHeight));
}

void RowList::tick() {
  // The same clock the layers' starts were read from.
  const qint64 now = barClock();
  static const QEasingCurve curve = barEasingCurve();
  bool running = false, relayout = false;
  for (std::unique_ptr<Row>& row : rows_) {
    Row& r = *row;
    bool moved = false;
    for (Row::Stack& s : r.stacks) {
      for (Row::Layer& l : s.layers) {
        if (l.start < 0) continue;
        // Progress over kBarMs, capped at 1: half of kBarMs gone gives 0.5, then eased by the
        // curve.
        const double p = std::min(1.0, static_cast<double>(now - l.start) / kBarMs);
        l.step(curve.valueForProgress(p));
        // A layer that reached the end stops moving; any other keeps the ticker running.
        if (p >= 1.0)
          l.start = -1;
        else
          running = true;
        moved = true;
      }
    }
    if (!moved) continue;
    // Bar lengths make the row's width, so the scroll range is recomputed as layOut would.
    const int max = laidOutWidth() > 0 ? std::max(0, r.contentWidth() - r.view) : 0;
    if (max != r.scrollMax) {
      // The bar shows or goes: the rows below move.
      if ((max > 0) != (r.scrollMax > 0)) relayout = true;
      r.scrollMax = max;
      // Clamped to the new range, which is never negative.
      r.scroll = std::min(r.scroll, max);
      if (r.bar) {
        const QSignalBlocker quiet(r.bar);
        r.bar->setRange(0, max);
      }
    }
    // The moved row's stacks repaint across its view while it shows.
    if (r.shown)
      for (const Row::Stack& s : r.stacks) update(QRect(r.x, r.y + s.y, r.view, kBarHeight));
  }
  if (relayout) {
    layOut();
    update();
  }
  // Stopped once no layer moves; setItems starts it again when one does.
  if (!running) ticker_->stop();
}

void RowList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Each resize refits the rows, scroll ranges and tile heads.
  layOut();
}

// No width of its own: it takes the width given, and height_ from the last layOut.
QSize RowList::sizeHint() const { return QSize(0, height_); }
QSize RowList::minimumSizeHint() const { return sizeHint(); }

const RowList::Row* RowList::rowPtr(int row) const {
  // An index out of range gives null.
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].get() : nullptr;
}

// ---- painting ----------------------------------------------------------------------

void RowList::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect dirty = event->rect();
  const QColor inherited = palette().color(QPalette::WindowText);
  const int lineHeight = lineHeight_;
  for (std::unique_ptr<Row>& row : rows_) {
    Row& r = *row;
    const QRect area(r.x, r.y, r.view, r.contentHeight);
    // Hidden rows and rows outside the dirty area are skipped.
    if (!r.shown || !dirty.intersects(area)) continue;
    p.save();
    // Clipped to the content area so nothing spills over neighbours or the scroll bar below.
    p.setClipRect(area & dirty);
    // Drawn in content coordinates, shifted left by the row's scroll.
    p.translate(r.origin());
    const QRect local = dirty.translated(-r.origin());
    for (Row::Text& t : r.texts) {
      // A labelled text is drawn by its label.
      if (t.label || t.shaped.text().isEmpty()) continue;
      const QRect tr = r.contentRect(t, lineHeight);
      if (!local.intersects(tr)) continue;
      p.setPen(t.colour.isValid() ? t.colour : inherited);
      // Reshaped only if the font changed.
      t.shaped.set(t.shaped.text(), fontAt(font(), r.lines[static_cast<std::size_t>(t.line)].px), this, t.wrap);
      // Inset by the margin above and below, as the line height counted it.
      t.shaped.draw(p, tr.adjusted(0, kTextMargin, 0, -kTextMargin), kTextFlags);
    }
    for (const Row::Stack& s : r.stacks)
      for (const Row::Layer& l : s.layers) {
        // Empty, invalid or fully transparent layers draw nothing.
        if (l.length <= 0 || !l.colour.isValid() || l.colour.alpha() == 0) continue;
        // Each layer fills from the left edge to its current length, later layers over earlier
        // ones.
        p.fillRect(QRectF(0, s.y, l.length, kBarHeight), l.colour);
      }
    p.restore();
  }
  for (const Tile& t : tiles_) {
    const QRect box = arrowBox(t.head);
    if (!dirty.intersects(box)) continue;
    QStyleOption opt;
    opt.initFrom(this);
    // The 14 px arrow is centred in its 22 px box.
    opt.rect = QRect(box.center().x() - kArrowPx / 2 + 1, box.center().y() - kArrowPx / 2 + 1, kArrowPx, kArrowPx);
    // Pointing up while the tile is open.
    style()->drawPrimitive(t.open ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &opt, &p, this);
  }
  // The ring shows only with focus and after a key or a focus change without a pressed button.
  if (hasFocus() && ring_) {
    const std::vector<QRect> stops = focusStops();
    if (focus_ >= 0 && focus_ < static_cast<int>(stops.size()))
      FocusRing::paint(p, QRectF(stops[static_cast<std::size_t>(focus_)]));
  }
}

// ---- input -------------------------------------------------------------------------

int RowList::rowAt(const QPoint& pos) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = *rows_[i];
    // The first shown row whose area, bar included, holds the point.
    if (r.shown && rowRect(r).contains(pos)) return static_cast<int>(i);
  }
  return -1;
}

int RowList::tileHeadAt(const QPoint& pos) const {
  for (std::size_t i = 0; i < tiles_.size(); ++i)
    if (tiles_[i].head.contains(pos)) return static_cast<int>(i);
  return -1;
}

int RowList::textAt(int row, const QPoint& pos) const {
  const Row* r = rowPtr(row);
  // Only the content area holds texts: over the row's bar there is none.
  if (!r || !r->shown || !QRect(r->x, r->y, r->view, r->contentHeight).contains(pos)) return -1;
  const QPoint local = pos - r->origin();
  const int lineHeight = lineHeight_;
  for (std::size_t i = 0; i < r->texts.size(); ++i)
    if (r->contentRect(r->texts[i], lineHeight).contains(local)) return static_cast<int>(i);
  return -1;
}

void RowList::showLabel(Row& r, int index) {
  Row::Text& t = r.texts[static_cast<std::size_t>(index)];
  // A text's label is made once and stays.
  if (!t.label) {
    t.label = makeRowLabel(this, RowText::selectable);
    ++made_;
  }
  // Filled and placed with the others, at the text's spot, font and wrap.
  placeChildren();
  t.label->show();
  // Repainted so the painted text under the label gives way; paint skips labelled texts.
  update(r.contentRect(t, lineHeight_).translated(r.origin()));
}

bool RowList::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row = rowAt(help->pos());
    const int i = row >= 0 ? textAt(row, help->pos()) : -1;
    if (i >= 0) {
      const Row& r = *rows_[static_cast<std::size_t>(row)];
      const Row::Text& t = r.texts[static_cast<std::size_t>(i)];
      // Only a cut text shows its full text, with its area given so the tip hides once the pointer
      // leaves it.
      if (t.shaped.text() != t.full) {
        QToolTip::showText(help->globalPos(), t.full, this, r.contentRect(t, lineHeight_).translated(r.origin()));
        return true;
      }
    }
    // Anywhere else any tip is hidden and the event consumed.
    QToolTip::hideText();
    return true;
  }
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
    lineHeight_ = fontMetrics().height() + 2 * kTextMargin;
    // The bar height is measured again at the next layOut.
    barHeight_ = 0;
    layOut();
    update();
  }
  return QWidget::event(event);
}

void RowList::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const std::vector<QRect> stops = focusStops();
  // The press moves focus to the stop under it.
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (stops[i].contains(pos)) focus_ = static_cast<int>(i);
  if (event->button() == Qt::LeftButton) {
    if (const int tile = tileHeadAt(pos); tile >= 0) {
      // The tile toggles on release, over the same head.
      pressedTile_ = tile;
      event->accept();
      return;
    }
    const int row = rowAt(pos);
    Row* r = row >= 0 ? rows_[static_cast<std::size_t>(row)].get() : nullptr;
    // Plain rows never give a label.
    const int i = r && !r->plain ? textAt(row, pos) : -1;
    if (i >= 0) {
      showLabel(*r, i);
      // The press is handed to the label helper, which from here on sees the drag.
      pressed_.press(r->texts[static_cast<std::size_t>(i)].label, event);
      return;
    }
  }
  // Unhandled presses go on to the parent.
  event->ignore();
}

void RowList::mouseMoveEvent(QMouseEvent* event) {
  // A press held on a label takes the moves first.
  if (pressed_.move(event)) return;
  const QPoint pos = event->position().toPoint();
  if (event->buttons() == Qt::NoButton) {
    if (tileHeadAt(pos) >= 0) {
      setCursor(Qt::PointingHandCursor);
    } else {
      const int row = rowAt(pos);
      const bool overText = row >= 0 && !rows_[static_cast<std::size_t>(row)]->plain && textAt(row, pos) >= 0;
      // Tells the helper whether the pointer is over a text that can become a label.
      pressed_.hover(event, overText);
    }
  }
  event->ignore();
}

void RowList::mouseReleaseEvent(QMouseEvent* event) {
  if (pressed_.release(event)) return;
  if (pressedTile_ >= 0 && event->button() == Qt::LeftButton) {
    const int tile = pressedTile_;
    pressedTile_ = -1;
    // Released off the head, nothing toggles.
    if (tileHeadAt(event->position().toPoint()) == tile) {
      const std::string key = tiles_[static_cast<std::size_t>(tile)].key;
      setTileOpen(key, !isTileOpen(key));
    }
    event->accept();
    return;
  }
  event->ignore();
}

void RowList::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first press of a double click made the label, which takes the second itself.
  event->ignore();
}

void RowList::wheelEvent(QWheelEvent* event) {
  const int row = rowAt(event->position().toPoint());
  // The bar of the row under the pointer, or null away from any row.
  wheelOverSidewaysRow(this, row >= 0 ? rows_[static_cast<std::size_t>(row)]->bar : nullptr, event);
}

std::vector<QRect> RowList::focusStops(std::vector<int>* rows, std::vector<int>* tiles) const {
  std::vector<QRect> out;
  int tile = -1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& r = *rows_[i];
    // One stop per tile, at its first head row; head rows are always shown and never stops
    // themselves.
    if (r.head) {
      if (r.tile != tile) {
        tile = r.tile;
        out.push_back(tiles_[static_cast<std::size_t>(tile)].head);
        // The two out-vectors run parallel to the stops, -1 where the stop is not a row or not a
        // tile.
        if (rows) rows->push_back(-1);
        if (tiles) tiles->push_back(tile);
      }
      continue;
    }
    // Children of a closed tile are hidden and give no stop.
    if (!r.shown) continue;
    out.push_back(rowRect(r));
    if (rows) rows->push_back(static_cast<int>(i));
    if (tiles) tiles->push_back(-1);
  }
  return out;
}

void RowList::keyPressEvent(QKeyEvent* event) {
  // Any key shows the ring.
  ring_ = true;
  std::vector<int> rows, tiles;
  const std::vector<QRect> stops = focusStops(&rows, &tiles);
  if (focus_ < 0 || focus_ >= static_cast<int>(stops.size())) {
    QWidget::keyPressEvent(event);
    return;
  }
  const int row = rows[static_cast<std::size_t>(focus_)];
  const int tile = tiles[static_cast<std::size_t>(focus_)];
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      // A tile head does not scroll: arrows fall through to the default end.
      if (row < 0) break;
      {
        Row& r = *rows_[static_cast<std::size_t>(row)];
        // Right-to-left swaps the arrows' directions.
        const bool right = (event->key() == Qt::Key_Right) != rtl;
        setScroll(r, r.scroll + (right ? kSingleStep : -kSingleStep));
      }
      event->accept();
      return;
    default:
      // On a tile head, pressByKey decides whether this key toggles it.
      if (tile >= 0 && pressByKey(event, [this, tile] {
            const std::string key = tiles_[static_cast<std::size_t>(tile)].key;
            setTileOpen(key, !isTileOpen(key));
          }))
        return;
      break;
  }
  // Other keys repaint, since the ring may have just appeared, and go on to the parent.
  update();
  event->ignore();
}

void RowList::focusInEvent(QFocusEvent* event) {
  const int stops = static_cast<int>(focusStops().size());
  // With 5 stops, Tab enters at stop 0 and Backtab at stop 4; any other reason keeps a valid stop.
  if (event->reason() == Qt::TabFocusReason)
    focus_ = 0;
  else if (event->reason() == Qt::BacktabFocusReason)
    focus_ = stops - 1;
  else if (focus_ < 0 || focus_ >= stops)
    focus_ = 0;
  // A click gives focus with a button down: its ring waits for a key.
  ring_ = QGuiApplication::mouseButtons() == Qt::NoButton;
  QWidget::focusInEvent(event);
  // Repaints and brings the stop into view when the ring shows.
  focusStopChanged();
}

void RowList::focusStopChanged() {
  update();
  if (!ring_) return;
  const std::vector<QRect> stops = focusStops();
  if (focus_ >= 0 && focus_ < static_cast<int>(stops.size()))
    FocusRing::bringIntoView(this, stops[static_cast<std::size_t>(focus_)]);
}

void RowList::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

bool RowList::focusNextPrevChild(bool next) {
  if (hasFocus()) {
    const int stops = static_cast<int>(focusStops().size());
    const int to = focus_ + (next ? 1 : -1);
    // Past the first or last stop, Tab and Backtab leave the list.
    if (to >= 0 && to < stops) {
      focus_ = to;
      ring_ = true;
      focusStopChanged();
      return true;
    }
  }
  return QWidget::focusNextPrevChild(next);
}

// ---- reading -----------------------------------------------------------------------

RowList::Kind RowList::rowKind(int row) const {
  const Row* r = rowPtr(row);
  // An unknown row reads as a damage row.
  return r ? r->kind : Kind::damage;
}

bool RowList::rowShown(int row) const {
  const Row* r = rowPtr(row);
  return r && r->shown;
}

std::string RowList::rowTile(int row) const {
  const Row* r = rowPtr(row);
  return r && r->tile >= 0 ? tiles_[static_cast<std::size_t>(r->tile)].key : std::string();
}

bool RowList::rowInHead(int row) const {
  const Row* r = rowPtr(row);
  return r && r->head;
}

QRect RowList::rowRect(const Row& r) const { return QRect(r.x, r.y, r.view, r.height(barHeight_)); }

QRect RowList::rowRect(int row) const {
  const Row* r = rowPtr(row);
  return r ? rowRect(*r) : QRect();
}

QRect RowList::viewRect(int row) const {
  const Row* r = rowPtr(row);
  return r ? QRect(r->x, r->y, r->view, r->contentHeight) : QRect();
}

int RowList::fitWidth(int row) const {
  const Row* r = rowPtr(row);
  return r ? r->fit : 0;
}

int RowList::textCount(int row) const {
  const Row* r = rowPtr(row);
  return r ? static_cast<int>(r->texts.size()) : 0;
}

namespace {

template <class Rows>
const auto* textOf(const Rows* r, int index) {
  // Null for a missing row or an index out of range.
  return r && index >= 0 && index < static_cast<int>(r->texts.size()) ? &r->texts[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

}  // namespace

QString RowList::text(int row, int index) const {
  const auto* t = textOf(rowPtr(row), index);
  return t ? t->full : QString();
}

QString RowList::shownText(int row, int index) const {
  const auto* t = textOf(rowPtr(row), index);
  return t ? t->shaped.text() : QString();
}

QRect RowList::textRect(int row, int index) const {
  const Row* r = rowPtr(row);
  const auto* t = textOf(r, index);
  return t ? r->contentRect(*t, lineHeight_).translated(r->origin()) : QRect();
}

int RowList::textPixelSize(int row, int index) const {
  const Row* r = rowPtr(row);
  const auto* t = textOf(r, index);
  return t ? r->lines[static_cast<std::size_t>(t->line)].px : 0;
}

QColor RowList::textColour(int row, int index) const {
  const auto* t = textOf(rowPtr(row), index);
  return t ? t->colour : QColor();
}

int RowList::stackCount(int row) const {
  const Row* r = rowPtr(row);
  return r ? static_cast<int>(r->stacks.size()) : 0;
}

namespace {

template <class R>
const auto* layerOf(const R* r, int stack, int layer) {
  // A null of the layer pointer's type, so both branches return one type.
  if (!r || stack < 0 || stack >= static_cast<int>(r->stacks.size())) return decltype(&r->stacks[0].layers[0])(nullptr);
  const auto& s = r->stacks[static_cast<std::size_t>(stack)];
  return layer >= 0 && layer < static_cast<int>(s.layers.size()) ? &s.layers[static_cast<std::size_t>(layer)] : nullptr;
}

}  // namespace

double RowList::barLength(int row, int stack, int layer) const {
  const auto* l = layerOf(rowPtr(row), stack, layer);
  return l ? l->length : 0.0;
}

double RowList::barTarget(int row, int stack, int layer) const {
  const auto* l = layerOf(rowPtr(row), stack, layer);
  // Where the layer is heading, as against its current length above.
  return l ? l->toLength : 0.0;
}

QColor RowList::barColour(int row, int stack, int layer) const {
  const auto* l = layerOf(rowPtr(row), stack, layer);
  return l ? l->colour : QColor();
}

QRect RowList::stackRect(int row, int stack) const {
  const Row* r = rowPtr(row);
  if (!r || stack < 0 || stack >= static_cast<int>(r->stacks.size())) return {};
  const Row::Stack& s = r->stacks[static_cast<std::size_t>(stack)];
  // As wide as its longest layer, rounded up, in list coordinates with the scroll.
  return QRect(0, s.y, s.width(), kBarHeight).translated(r->origin());
}

bool RowList::isAnimating() const {
  // A layer still moving has a start of 0 or more.
  for (const std::unique_ptr<Row>& r : rows_)
    for (const Row::Stack& s : r->stacks)
      for (const Row::Layer& l : s.layers)
        if (l.start >= 0) return true;
  return false;
}

QScrollBar* RowList::scrollBar(int row) const {
  const Row* r = rowPtr(row);
  return r ? r->bar : nullptr;
}

int RowList::scrollValue(int row) const {
  const Row* r = rowPtr(row);
  return r ? r->scroll : 0;
}

int RowList::scrollMaximum(int row) const {
  const Row* r = rowPtr(row);
  return r ? r->scrollMax : 0;
}

void RowList::setScrollValue(int row, int value) {
  // An index out of range is ignored.
  if (row >= 0 && row < rowCount()) setScroll(*rows_[static_cast<std::size_t>(row)], value);
}

std::vector<std::string> RowList::tileKeys() const {
  std::vector<std::string> out;
  for (const Tile& t : tiles_) out.push_back(t.key);
  return out;
}

bool RowList::hasTile(const std::string& key) const {
  return std::any_of(tiles_.begin(), tiles_.end(), [&key](const Tile& t) { return t.key == key; });
}

bool RowList::isTileOpen(const std::string& key) const {
  for (const Tile& t : tiles_)
    if (t.key == key) return t.open;
  // An unknown key reads as closed.
  return false;
}

void RowList::setTileOpen(const std::string& key, bool open) {
  for (Tile& t : tiles_) {
    // Only the first tile with the key, and only a change: relays out, saves, repaints and tells
    // listeners.
    if (t.key != key || t.open == open) continue;
    t.open = open;
    // Saved, so the next setItems keeps the tile as it was left.
    if (states_) (*states_)[key] = open;
    layOut();
    update();
    emit tileToggled(key, open);
    return;
  }
}

QRect RowList::tileHeadRect(const std::string& key) const {
  for (const Tile& t : tiles_)
    if (t.key == key) return t.head;
  return {};
}

}  // namespace talmora
