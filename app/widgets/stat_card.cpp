#include "widgets/h_scroll_row.h"
#include "widgets/paint/row_text.h"
#include "widgets/stat_card.h"

#include "widgets/paint/height_cache_layout.h"

#include "widgets/paint/card_frame.h"

#include <QEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/animated_bar.h"
#include "widgets/fit_label.h"
#include "widgets/paint/keyed_list.h"
#include "widgets/paint/layout_hold.h"
#include "widgets/paint/text_label.h"
#include "widgets/paint/text_style.h"

namespace talmora {

namespace {

QLabel* cardText(TextLabel* l, int px) {
  QFont f = l->font();
  f.setPixelSize(px);
  l->setFont(f);
  l->setTextFormat(Qt::PlainText);
  makeSelectable(l);
  return l;
}

// The entry of `key` taken out of `from`, or a new one (`fresh`).
template <typename T>
std::unique_ptr<T> takeOrMake(std::map<int, std::unique_ptr<T>>& from, int key, bool& fresh) {
  auto it = from.find(key);
  fresh = it == from.end();
  if (fresh) return std::make_unique<T>();
  std::unique_ptr<T> kept = std::move(it->second);
  from.erase(it);
  return kept;
}

// A legend row: the square, a gap of 2, the texts' column and 4 after it.
constexpr int kSquare = 10;
constexpr int kTextsAt = kSquare + 2;
constexpr int kRowExtra = kTextsAt + 4;

// The slanted white and blue 300 stripes of a negative source, over `r`.
void paintStripes(QPainter& p, const QRectF& r) {
  // From the alignment point (0.5, 0.5) to (0.6, 0.8), repeated beyond its ends.
  const auto at = [&r](double x, double y) {
    return QPointF(r.left() + (x + 1) / 2 * r.width(), r.top() + (y + 1) / 2 * r.height());
  };
  QLinearGradient g(at(0.5, 0.5), at(0.6, 0.8));
  const QColor blue300 = shades::blue().shade(300);
  g.setColorAt(0.0, Qt::white);
  g.setColorAt(0.5, Qt::white);
  g.setColorAt(0.5001, blue300);
  g.setColorAt(1.0, blue300);
  g.setSpread(QGradient::RepeatSpread);
  p.fillRect(r, g);
}

}  // namespace

// ---- StatCardFrame -----------------------------------------------------------------

StatCardFrame::StatCardFrame(QWidget* parent) : CardSurface(parent, cardColour(), 10) {
  content_ = new HeightCacheLayout(QBoxLayout::TopToBottom, this);
  content_->setContentsMargins(20, 20, 20, 20);  // margin 10 + padding 10
  content_->setSpacing(0);
  content_->setAlignment(Qt::AlignTop);
  // As wide as the column gives: content wider than the card overflows it (and is
  // clipped) rather than widening the column.
  content_->setSizeConstraint(QLayout::SetNoConstraint);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// ---- StatSegment -------------------------------------------------------------------

StatSegment::~StatSegment() { delete anim_; }

bool StatSegment::isAnimating() const { return anim_ && anim_->state() == QAbstractAnimation::Running; }

// ---- StatSectionLines --------------------------------------------------------------

StatSectionLines::StatSectionLines(QWidget* parent) : QWidget(parent), pressed_(this) {
  QFont f = font();
  f.setPixelSize(10);
  setFont(f);
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
}

StatSectionLines::~StatSectionLines() = default;

int StatSectionLines::apply(const lines::StatSectionModel& m,
                            const std::function<QString(const lines::LabelText&)>& labeler, bool animate) {
  int made = 0;
  bool changed = false;

  // Legend rows by key, in the model's order.
  std::map<int, std::unique_ptr<StatLegendRow>> rows;
  std::vector<int> order;
  for (const lines::StatLegendModel& r : m.legend) {
    bool fresh = false;
    std::unique_ptr<StatLegendRow> row = takeOrMake(rows_, r.key, fresh);
    made += fresh;
    QString label = labeler(r.label);
    QString value = QString::fromStdString(r.value);
    if (fresh || row->label_ != label || row->value_ != value) {
      row->label_ = std::move(label);
      row->value_ = std::move(value);
      measure(*row);
      changed = true;
    }
    const QColor colour = paletteColor(r.colour);
    if (row->colour_ != colour) {
      row->colour_ = colour;
      changed = true;
    }
    rows[r.key] = std::move(row);
    order.push_back(r.key);
  }
  if (order != order_ || !rows_.empty()) changed = true;
  rows_ = std::move(rows);
  order_ = std::move(order);

  // Segments by key; a kept one moves from its width, a new one starts at its own.
  std::map<int, std::unique_ptr<StatSegment>> segments;
  std::vector<int> segmentOrder;
  for (const lines::StatSegmentModel& seg : m.segments) {
    bool fresh = false;
    std::unique_ptr<StatSegment> s = takeOrMake(segments_, seg.key, fresh);
    made += fresh;
    const bool kept = !fresh;
    const QColor colour = paletteColor(seg.colour);
    if (!kept || s->target() != seg.width || s->colour() != colour) {
      setSegment(*s, seg.width, colour, animate && kept);
      changed = true;
    }
    segments[seg.key] = std::move(s);
    segmentOrder.push_back(seg.key);
  }
  if (segmentOrder != segmentOrder_ || !segments_.empty()) changed = true;
  segments_ = std::move(segments);
  segmentOrder_ = std::move(segmentOrder);

  std::optional<int> striped;
  if (m.stripedWidth) striped = static_cast<int>(*m.stripedWidth);
  if (striped != striped_) changed = true;
  striped_ = striped;

  if (changed) {
    fit();
    syncLabels();
    update();
  }
  return made;
}

void StatSectionLines::setSegment(StatSegment& s, double length, const QColor& colour, bool animate) {
  if (!s.motion_.retarget(length, colour, s.isAnimating())) return;
  if (s.anim_) s.anim_->stop();
  if (animate && s.motion_.moves() && isVisible()) {
    // Made on the first move: most segments never move.
    if (!s.anim_) {
      auto* anim = new QVariantAnimation(this);
      anim->setDuration(AnimatedBarStack::kDurationMs);
      anim->setEasingCurve(barEasingCurve());
      anim->setStartValue(0.0);
      anim->setEndValue(1.0);
      StatSegment* moving = &s;
      connect(anim, &QVariantAnimation::valueChanged, this, [this, moving](const QVariant& v) {
        moving->motion_.step(v.toDouble());
        fit();
        update();
      });
      s.anim_ = anim;
    }
    s.anim_->setCurrentTime(0);
    s.anim_->start();
  } else {
    s.motion_.step(1.0);
  }
}

void StatSectionLines::measure(StatLegendRow& row) {
  const QFontMetricsF fm(font());
  auto width = [&](ShapedText& shape, const QString& text) {
    shape.set(text, font(), this);
    return static_cast<int>(std::ceil(shape.shaped() ? shape.width() : fm.horizontalAdvance(text)));
  };
  row.labelWidth_ = width(row.labelShape_, row.label_);
  row.valueWidth_ = width(row.valueShape_, row.value_);
}

// A line of text as high as a label shows it.
int StatSectionLines::textHeight() const {
  return fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignHCenter, QString()).height();
}

int StatSectionLines::rowHeight() const { return std::max(kSquare, 2 * textHeight()); }

int StatSectionLines::naturalWidth() const {
  int legend = 0;
  for (const auto& [key, r] : rows_) legend += kRowExtra + std::max(r->labelWidth_, r->valueWidth_);
  int bar = 0;
  for (const auto& [key, s] : segments_) bar += static_cast<int>(std::ceil(s->length()));
  return std::max({legend, bar, striped_.value_or(0)});
}

void StatSectionLines::fit() {
  const int h =
      (order_.empty() ? 0 : rowHeight()) + (segmentOrder_.empty() ? 0 : kBarHeight) + (striped_ ? kBarHeight : 0);
  const QSize size(naturalWidth(), h);
  if (size == size_) return;
  size_ = size;
  emit sizeChanged();
}

QSize StatSectionLines::sizeHint() const { return size_; }
QSize StatSectionLines::minimumSizeHint() const { return size_; }

std::vector<StatLegendRow*> StatSectionLines::rows() const {
  std::vector<StatLegendRow*> out;
  out.reserve(order_.size());
  for (int key : order_) out.push_back(rows_.at(key).get());
  return out;
}

StatSegment* StatSectionLines::segment(int key) const {
  auto it = segments_.find(key);
  return it == segments_.end() ? nullptr : it->second.get();
}

void StatSectionLines::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    for (auto& [key, r] : rows_) measure(*r);
    size_ = {-1, -1};
    fit();
    syncLabels();
    update();
  }
  QWidget::changeEvent(event);
}

std::vector<StatSectionLines::TextBox> StatSectionLines::textBoxes() const {
  std::vector<TextBox> out;
  const int lineHeight = textHeight();
  int x = 0;
  for (int key : order_) {
    const StatLegendRow& r = *rows_.at(key);
    const int texts = std::max(r.labelWidth_, r.valueWidth_);
    const int left = x + kTextsAt;
    out.push_back({key, false, QRect(left + (texts - r.labelWidth_) / 2, 0, r.labelWidth_, lineHeight), &r.label_,
                   &r.labelShape_});
    out.push_back({key, true, QRect(left + (texts - r.valueWidth_) / 2, lineHeight, r.valueWidth_, lineHeight),
                   &r.value_, &r.valueShape_});
    x += kRowExtra + texts;
  }
  return out;
}

const StatSectionLines::TextBox* StatSectionLines::textAt(const std::vector<TextBox>& boxes, const QPoint& pos) const {
  for (const TextBox& b : boxes)
    if (b.box.contains(pos)) return &b;
  return nullptr;
}

QRect StatSectionLines::textBox(int key, bool value) const {
  for (const TextBox& b : textBoxes())
    if (b.key == key && b.value == value) return b.box;
  return {};
}

std::vector<std::pair<QString, QRect>> StatSectionLines::legendTexts() const {
  std::vector<std::pair<QString, QRect>> out;
  for (const TextBox& b : textBoxes()) out.emplace_back(*b.text, b.box);
  return out;
}

QLabel* StatSectionLines::pressedLabel(int key, bool value) const {
  auto it = labels_.find({key, value});
  return it == labels_.end() ? nullptr : it->second;
}

void StatSectionLines::syncLabels() {
  if (labels_.empty()) return;
  std::map<std::pair<int, bool>, QLabel*> kept;
  for (const TextBox& b : textBoxes()) {
    auto it = labels_.find({b.key, b.value});
    if (it == labels_.end()) continue;
    QLabel* label = it->second;
    labels_.erase(it);
    if (label->text() != *b.text) label->setText(*b.text);
    label->setGeometry(b.box);
    kept[{b.key, b.value}] = label;
  }
  for (auto& [key, label] : labels_) {
    pressed_.forget(label);
    delete label;
  }
  labels_ = std::move(kept);
}

void StatSectionLines::mousePressEvent(QMouseEvent* event) {
  const std::vector<TextBox> boxes = textBoxes();
  const TextBox* b = textAt(boxes, event->position().toPoint());
  if (!b) {
    event->ignore();
    return;
  }
  QLabel*& label = labels_[{b->key, b->value}];
  if (!label) {
    // The text's place taken by a selectable label, as the legend showed it before
    // it was painted.
    label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setText(*b->text);
    label->setGeometry(b->box);
    label->show();
    update(b->box);
  }
  pressed_.press(label, event);
}

void StatSectionLines::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_.move(event)) return;
  pressed_.hover(event, textAt(textBoxes(), event->position().toPoint()) != nullptr);
  event->ignore();
}

void StatSectionLines::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_.release(event)) event->ignore();
}

void StatSectionLines::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first press of a double click made the label, which takes the second itself.
  event->ignore();
}

void StatSectionLines::paintEvent(QPaintEvent*) {
  QPainter p(this);
  int y = 0;
  if (!order_.empty()) {
    const int h = rowHeight();
    int x = 0;
    for (int key : order_) {
      const StatLegendRow& r = *rows_.at(key);
      p.fillRect(QRect(x, (h - kSquare) / 2, kSquare, kSquare), QBrush(r.colour_));
      x += kRowExtra + std::max(r.labelWidth_, r.valueWidth_);
    }
    p.setPen(palette().color(QPalette::WindowText));
    for (const TextBox& b : textBoxes()) {
      if (pressedLabel(b.key, b.value)) continue;
      // Each text clipped to its own box, as a label would show it.
      p.setClipRect(b.box);
      b.shape->draw(p, b.box, Qt::AlignHCenter);
    }
    p.setClipping(false);
    y += h;
  }
  if (!segmentOrder_.empty()) {
    double x = 0;
    for (int key : segmentOrder_) {
      const StatSegment& s = *segments_.at(key);
      if (s.length() > 0 && s.colour().isValid() && s.colour().alpha() != 0) {
        p.fillRect(QRectF(x, y, s.length(), kBarHeight), s.colour());
      }
      x += std::ceil(s.length());
    }
    y += kBarHeight;
  }
  if (striped_) paintStripes(p, QRectF(0, y, *striped_, kBarHeight));
}

// ---- StatCardView ----------------------------------------------------------------------

namespace {

// A sideways strip showing a section's lines itself, with no container between.
class LinesStrip : public HScrollRow {
public:
  explicit LinesStrip(QWidget* parent) : HScrollRow(new StatSectionLines, parent) {
    connect(view(), &StatSectionLines::sizeChanged, this, [this] { contentResized(); });
  }
  StatSectionLines* view() const { return static_cast<StatSectionLines*>(content()); }
};

// A section: its headline centred, then its lines in a sideways strip (inset 10 above
// and below in a stat block), then its gap. The strip shows its scroll bar only while
// the lines are wider than the card, so no legend text is left past the card's edge.
// It places its parts itself, without a layout, so showing or hiding a part asks the
// card for a new height but lays out nothing else at once.
class SectionBox : public QWidget {
public:
  SectionBox(bool inset, QWidget* parent) : QWidget(parent), inset_(inset) {
    // A headline wider than the card is scaled down to its width, or wraps, never cut.
    headline = cardText(new FitLabel(FitLabel::Fit::wrap, this), 15);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    headline->setAlignment(Qt::AlignCenter);
    auto* strip = new LinesStrip(this);
    view = strip->view();
    lines = strip;
  }

  QLabel* headline;
  QWidget* lines;  // the view's scrolling strip
  StatSectionLines* view;
  int gap = 0;

  // Takes the parts' sizes again and places them.
  void refit() {
    QSize hint(0, 0), least(0, 0);
    if (!headline->isHidden()) {
      hint.setWidth(headline->sizeHint().width());
      least.setWidth(headline->minimumSizeHint().width());
    }
    int below = inset_ ? 20 : 0;  // the lines and the gap
    if (!lines->isHidden()) {
      below += lines->sizeHint().height();
      if (lines->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) {
        hint.setWidth(std::max(hint.width(), lines->sizeHint().width()));
        least.setWidth(std::max(least.width(), lines->minimumSizeHint().width()));
      }
    }
    below += gap;
    // The headline on one line, as its text runs; at least as many lines as it takes at
    // the width the box has, so that a layout that gives no more than the least still
    // gives room for a wrapped headline.
    hint.setHeight(below + (headline->isHidden() ? 0 : headline->sizeHint().height()));
    least.setHeight(below + (headline->isHidden() ? 0 : headlineHeight(width())));
    if (hint != hint_ || least != least_ || below != below_) {
      hint_ = hint;
      least_ = least;
      below_ = below;
      updateGeometry();
    }
    place();
  }

  QSize sizeHint() const override { return hint_; }
  // The headline may take more lines in a narrow card.
  int heightForWidth(int width) const override { return below_ + (headline->isHidden() ? 0 : headlineHeight(width)); }
  QSize minimumSizeHint() const override { return least_; }
  bool inset() const { return inset_; }
  // Back to where a new section starts: its strip scrolled to the start.
  void rewind() { static_cast<HScrollRow*>(lines)->horizontalScrollBar()->setValue(0); }

protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) {
      refit();
      return true;
    }
    return QWidget::event(event);
  }
  void showEvent(QShowEvent*) override { refit(); }
  void resizeEvent(QResizeEvent*) override {
    // A new width may take the headline onto another number of lines.
    if (!headline->isHidden() && heightForWidth(width()) != least_.height())
      refit();
    else
      place();
  }

private:
  void place() {
    const int w = width();
    int y = 0;
    if (!headline->isHidden()) {
      const int hw = std::min(headline->sizeHint().width(), w);
      const int hh = headlineHeight(w);
      headline->setGeometry((w - hw) / 2, y, hw, hh);
      y += hh;
    }
    if (inset_) y += 10;
    if (!lines->isHidden()) {
      const int h = lines->sizeHint().height();
      lines->setGeometry(0, y, w, h);
    }
  }

  int headlineHeight(int width) const {
    return headline->heightForWidth(std::min(headline->sizeHint().width(), width));
  }

  bool inset_;
  QSize hint_{0, 0}, least_{0, 0};
  int below_ = 0;  // the height under the headline
};

}  // namespace

// The sections' policy for the keyed list: a section is kept by its key, and one
// that goes waits hidden for its key to come back.
struct StatCardView::Sections {
  using Item = lines::StatSectionModel;
  struct Slot {
    std::string key;
    QWidget* widget = nullptr;  // its SectionBox
  };
  static constexpr bool parks = true;

  StatCardView* card;

  static SectionBox& box(const Slot& s) { return *static_cast<SectionBox*>(s.widget); }

  std::string key(const Item& m) const { return m.key; }
  bool fits(const Slot& s, const Item& m) const { return box(s).inset() == m.inset; }
  bool reusable(const Item&) const { return false; }

  void make(Slot& s, const Item& m, bool animate) {
    s.widget = new SectionBox(m.inset, card);
    s.widget->setObjectName(QString::fromStdString("statSection_" + m.key));
    ++card->made_;
    update(s, m, animate);
  }

  // A section that comes back starts as a new one, hidden until placed: its bars take
  // their lengths at once.
  void rebind(Slot& s, const Item& m, bool animate) {
    box(s).rewind();
    update(s, m, animate);
  }

  void update(Slot& s, const Item& m, bool animate) {
    SectionBox& b = box(s);
    if (m.headline) {
      const QString text = card->labeler_(*m.headline);
      if (b.headline->text() != text) b.headline->setText(text);
    }
    if (b.headline->isHidden() == m.headline.has_value()) b.headline->setVisible(m.headline.has_value());
    const bool lines = m.linesBuilt && (!m.legend.empty() || !m.segments.empty() || m.stripedWidth);
    if (b.lines->isHidden() == lines) b.lines->setVisible(lines);
    card->made_ += b.view->apply(m, card->labeler_, animate);
    b.gap = static_cast<int>(m.gapAfter);
    b.refit();
  }

  void park(Slot& s) { s.widget->hide(); }
  void drop(Slot& s) {
    delete s.widget;
    s.widget = nullptr;
  }
  void place(const std::vector<QWidget*>& widgets) { placeInOrder(card->sections_, widgets); }
};

StatCardView::StatCardView(Labeler labeler, QWidget* parent)
    : StatCardFrame(parent),
      labeler_(std::move(labeler)),
      list_(std::make_unique<KeyedList<Sections>>(Sections{this})) {
  setObjectName(QStringLiteral("statCard"));
  title_ = cardText(new TextLabel(this), 20);
  title_->setObjectName(QStringLiteral("statCardTitle"));
  content()->addWidget(title_, 0, Qt::AlignHCenter);
  content()->addSpacing(10);
  sections_ = new HeightCacheLayout(QBoxLayout::TopToBottom);
  sections_->setContentsMargins(0, 0, 0, 0);
  sections_->setSpacing(0);
  content()->addLayout(sections_);
}

// The sections' boxes are this card's children.
StatCardView::~StatCardView() = default;

void StatCardView::apply(lines::StatCardModel model, bool animate) {
  LayoutHold hold;
  if (titleKey_ != model.title || title_->text().isEmpty()) {
    titleKey_ = model.title;
    title_->setText(translate(QString::fromStdString(titleKey_)));
  }
  list_->apply(model.sections, animate);
  last_ = std::move(model);
}

void StatCardView::retranslate() {
  title_->setText(translate(QString::fromStdString(titleKey_)));
  apply(last_, false);
}

QString StatCardView::title() const { return title_->text(); }

QWidget* StatCardView::sectionBox(const std::string& section) const {
  const Sections::Slot* s = list_->find(section);
  return s ? s->widget : nullptr;
}

QString StatCardView::headline(const std::string& section) const {
  const auto* b = static_cast<const SectionBox*>(sectionBox(section));
  if (!b || b->headline->isHidden()) return {};
  return b->headline->text();
}

std::vector<StatLegendRow*> StatCardView::legendRows(const std::string& section) const {
  const auto* b = static_cast<const SectionBox*>(sectionBox(section));
  return b ? b->view->rows() : std::vector<StatLegendRow*>{};
}

StatSegment* StatCardView::segment(const std::string& section, int key) const {
  const auto* b = static_cast<const SectionBox*>(sectionBox(section));
  return b ? b->view->segment(key) : nullptr;
}

std::optional<int> StatCardView::stripedBar(const std::string& section) const {
  const auto* b = static_cast<const SectionBox*>(sectionBox(section));
  if (!b) return std::nullopt;
  return b->view->stripedWidth();
}

}  // namespace talmora
