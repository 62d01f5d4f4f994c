#include "widgets/stat_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/animated_bar.h"
#include "widgets/damage_bar_row.h"
#include "widgets/text_style.h"

namespace talmora {

namespace {

QLabel* cardText(QWidget* parent, int px) {
  auto* l = new QLabel(parent);
  QFont f = l->font();
  f.setPixelSize(px);
  l->setFont(f);
  l->setTextFormat(Qt::PlainText);
  makeSelectable(l);
  return l;
}

QHBoxLayout* line(QWidget* parent) {
  auto* l = new QHBoxLayout(parent);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

// Takes every widget out of a layout without deleting it.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) delete item;
}

}  // namespace

// ---- StatCardFrame -----------------------------------------------------------------

StatCardFrame::StatCardFrame(QWidget* parent) : QWidget(parent) {
  content_ = new QVBoxLayout(this);
  content_->setContentsMargins(20, 20, 20, 20);  // margin 10 + padding 10
  content_->setSpacing(0);
  content_->setAlignment(Qt::AlignTop);
  // As wide as the column gives: content wider than the card overflows it (and is
  // clipped) rather than widening the column.
  content_->setSizeConstraint(QLayout::SetNoConstraint);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatCardFrame::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 204));
  p.drawRoundedRect(QRectF(rect()).adjusted(10, 10, -10, -10), 10, 10);
}

// ---- StatLegendRow -----------------------------------------------------------------

StatLegendRow::StatLegendRow(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 4, 0);
  row->setSpacing(2);
  square_ = new QWidget(this);
  square_->setFixedSize(10, 10);
  square_->setAutoFillBackground(true);
  auto* texts = new QVBoxLayout();
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(0);
  label_ = cardText(this, 10);
  value_ = cardText(this, 10);
  label_->setAlignment(Qt::AlignHCenter);
  value_->setAlignment(Qt::AlignHCenter);
  texts->addWidget(label_, 0, Qt::AlignHCenter);
  texts->addWidget(value_, 0, Qt::AlignHCenter);
  row->addWidget(square_, 0, Qt::AlignVCenter);
  row->addLayout(texts);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StatLegendRow::setTexts(const QString& label, const QString& value) {
  if (label_->text() != label) label_->setText(label);
  if (value_->text() != value) value_->setText(value);
}

void StatLegendRow::setColour(const QColor& colour) {
  if (square_->palette().color(QPalette::Window) == colour) return;
  QPalette p = square_->palette();
  p.setColor(QPalette::Window, colour);
  square_->setPalette(p);
}

QString StatLegendRow::label() const { return label_->text(); }
QString StatLegendRow::value() const { return value_->text(); }

// ---- StripedBar ------------------------------------------------------------------------

StripedBar::StripedBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(AnimatedBarStack::kHeight);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StripedBar::paintEvent(QPaintEvent*) {
  // From the alignment point (0.5, 0.5) to (0.6, 0.8), repeated beyond its ends.
  const QRectF r = rect();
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
  QPainter p(this);
  p.fillRect(r, g);
}

// ---- StatCardView ----------------------------------------------------------------------

struct StatCardView::Section {
  QWidget* box = nullptr;
  QLabel* headline = nullptr;
  QWidget* legendLine = nullptr;
  QWidget* barLine = nullptr;
  QWidget* lines = nullptr;  // the block holding both lines
  StripedBar* striped = nullptr;
  QWidget* gap = nullptr;
  std::map<int, StatLegendRow*> rows;
  std::map<int, AnimatedBarStack*> segments;
  std::vector<int> order;         // legend keys in shown order
  std::vector<int> segmentOrder;  // segment keys in shown order
};

StatCardView::StatCardView(Labeler labeler, QWidget* parent) : StatCardFrame(parent), labeler_(std::move(labeler)) {
  setObjectName(QStringLiteral("statCard"));
  title_ = cardText(this, 20);
  title_->setObjectName(QStringLiteral("statCardTitle"));
  content()->addWidget(title_, 0, Qt::AlignHCenter);
  content()->addSpacing(10);
  sections_ = new QVBoxLayout();
  sections_->setContentsMargins(0, 0, 0, 0);
  sections_->setSpacing(0);
  content()->addLayout(sections_);
}

StatCardView::~StatCardView() {
  for (auto& [key, s] : shown_) delete s;
}

StatCardView::Section& StatCardView::makeSection(const lines::StatSectionModel& model) {
  auto* s = new Section;
  s->box = new QWidget(this);
  s->box->setObjectName(QString::fromStdString("statSection_" + model.key));
  auto* col = new QVBoxLayout(s->box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  s->headline = cardText(s->box, 15);
  col->addWidget(s->headline, 0, Qt::AlignHCenter);

  QVBoxLayout* linesColumn = nullptr;
  if (model.scrolls) {
    // Inset 10, scrolling sideways when wider than the card.
    auto* strip = new HScrollRow(s->box);
    s->lines = strip;
    linesColumn = strip->column();
    col->addSpacing(10);
    col->addWidget(strip);
    col->addSpacing(10);
  } else {
    s->lines = new QWidget(s->box);
    linesColumn = new QVBoxLayout(s->lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(0);
    col->addWidget(s->lines);
  }
  linesColumn->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  s->legendLine = new QWidget(s->lines);
  line(s->legendLine);
  s->barLine = new QWidget(s->lines);
  line(s->barLine);
  s->striped = new StripedBar(s->lines);
  s->striped->hide();
  linesColumn->addWidget(s->legendLine, 0, Qt::AlignLeft);
  linesColumn->addWidget(s->barLine, 0, Qt::AlignLeft);
  linesColumn->addWidget(s->striped, 0, Qt::AlignLeft);
  s->gap = new QWidget(s->box);
  s->gap->setFixedHeight(0);
  col->addWidget(s->gap);
  ++made_;
  return *s;
}

void StatCardView::applySection(Section& s, const lines::StatSectionModel& m, bool animate) {
  s.headline->setVisible(m.headline.has_value());
  if (m.headline) s.headline->setText(labeler_(*m.headline));
  s.lines->setVisible(m.linesBuilt && (!m.legend.empty() || !m.segments.empty() || m.stripedWidth));

  // Legend rows by key, in the model's order.
  std::map<int, StatLegendRow*> rows;
  std::vector<int> order;
  for (const lines::StatLegendModel& r : m.legend) {
    StatLegendRow* w = nullptr;
    if (auto it = s.rows.find(r.key); it != s.rows.end()) {
      w = it->second;
      s.rows.erase(it);
    } else {
      w = new StatLegendRow(s.legendLine);
      ++made_;
    }
    w->setTexts(labeler_(r.label), QString::fromStdString(r.value));
    w->setColour(paletteColor(r.colour));
    rows[r.key] = w;
    order.push_back(r.key);
  }
  for (auto& [key, w] : s.rows) delete w;
  auto* legend = s.legendLine->layout();
  if (order != s.order) {
    clearLayout(legend);
    for (int key : order) {
      legend->addWidget(rows[key]);
      rows[key]->show();
    }
  }
  s.rows = std::move(rows);
  s.order = std::move(order);

  // Segments by key; a kept one moves from its width, a new one starts at its own.
  std::map<int, AnimatedBarStack*> segments;
  std::vector<int> segmentOrder;
  for (const lines::StatSegmentModel& seg : m.segments) {
    AnimatedBarStack* bar = nullptr;
    bool kept = false;
    if (auto it = s.segments.find(seg.key); it != s.segments.end()) {
      bar = it->second;
      s.segments.erase(it);
      kept = true;
    } else {
      bar = new AnimatedBarStack(1, s.barLine);
      ++made_;
    }
    const QColor colour = paletteColor(seg.colour);
    if (!kept || bar->target(0) != seg.width || bar->color(0) != colour) {
      bar->setLayer(0, seg.width, colour, animate && kept);
    }
    segments[seg.key] = bar;
    segmentOrder.push_back(seg.key);
  }
  for (auto& [key, bar] : s.segments) delete bar;
  s.segments = std::move(segments);
  if (segmentOrder != s.segmentOrder) {
    auto* bars = s.barLine->layout();
    clearLayout(bars);
    for (int key : segmentOrder) {
      bars->addWidget(s.segments[key]);
      s.segments[key]->show();
    }
    s.segmentOrder = std::move(segmentOrder);
  }

  s.striped->setVisible(m.stripedWidth.has_value());
  if (m.stripedWidth) s.striped->setFixedWidth(static_cast<int>(*m.stripedWidth));
  s.gap->setFixedHeight(static_cast<int>(m.gapAfter));
}

void StatCardView::apply(const lines::StatCardModel& model, bool animate) {
  if (titleKey_ != model.title || title_->text().isEmpty()) {
    titleKey_ = model.title;
    title_->setText(translate(QString::fromStdString(titleKey_)));
  }
  std::map<std::string, Section*> next;
  bool reordered = shown_.size() != model.sections.size();
  for (const lines::StatSectionModel& m : model.sections) {
    Section* s = nullptr;
    if (auto it = shown_.find(m.key); it != shown_.end()) {
      s = it->second;
      shown_.erase(it);
    } else {
      s = &makeSection(m);
      reordered = true;
    }
    applySection(*s, m, animate);
    next[m.key] = s;
  }
  for (auto& [key, s] : shown_) {
    delete s->box;
    delete s;
  }
  shown_ = std::move(next);
  if (reordered) {
    clearLayout(sections_);
    for (const lines::StatSectionModel& m : model.sections) {
      sections_->addWidget(shown_.at(m.key)->box);
      shown_.at(m.key)->box->show();
    }
  }
  last_ = model;
}

void StatCardView::retranslate() {
  title_->setText(translate(QString::fromStdString(titleKey_)));
  apply(last_, false);
}

QString StatCardView::title() const { return title_->text(); }

QString StatCardView::headline(const std::string& section) const {
  auto it = shown_.find(section);
  if (it == shown_.end() || it->second->headline->isHidden()) return {};
  return it->second->headline->text();
}

std::vector<StatLegendRow*> StatCardView::legendRows(const std::string& section) const {
  std::vector<StatLegendRow*> out;
  auto it = shown_.find(section);
  if (it == shown_.end()) return out;
  for (int key : it->second->order) out.push_back(it->second->rows.at(key));
  return out;
}

AnimatedBarStack* StatCardView::segment(const std::string& section, int key) const {
  auto it = shown_.find(section);
  if (it == shown_.end()) return nullptr;
  auto seg = it->second->segments.find(key);
  return seg == it->second->segments.end() ? nullptr : seg->second;
}

StripedBar* StatCardView::stripedBar(const std::string& section) const {
  auto it = shown_.find(section);
  if (it == shown_.end() || it->second->striped->isHidden()) return nullptr;
  return it->second->striped;
}

}  // namespace talmora
