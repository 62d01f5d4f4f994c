#include "widgets/damage_bar_row.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/animated_bar.h"

namespace talmora {

namespace {

constexpr int kTextPx = 15;

QLabel* makeText(QWidget* parent, RowText text) {
  auto* l = new QLabel(parent);
  QFont f = l->font();
  f.setPixelSize(kTextPx);
  l->setFont(f);
  l->setTextFormat(Qt::PlainText);
  l->setContentsMargins(0, 1, 0, 1);
  if (text == RowText::selectable) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// A text colour; no colour keeps the default text colour.
void setTextColor(QLabel* label, const QColor& c) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, c.isValid() ? c : label->parentWidget()->palette().color(QPalette::WindowText));
  label->setPalette(p);
}

QString caption(const char* key) { return translate(key) + QLatin1Char(':'); }

constexpr std::array<const char*, 3> kCaptionKeys = {"Non-Crit", "Expectation", "Crit"};
// Layer of each mode in the stack: crit is painted first, non-crit last.
constexpr std::array<int, 3> kLayerOfMode = {2, 1, 0};

}  // namespace

QColor paletteColor(const lines::Colour& colour) {
  switch (colour.swatch) {
    case lines::Swatch::none: return {};
    case lines::Swatch::black: return QColor(Qt::black);
    case lines::Swatch::rgb: return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | colour.rgb));
    default: break;
  }
  const std::string_view name = lines::swatchName(colour.swatch);
  if (const ColorShades* s = shades::byName(name)) return s->shade(colour.shade);
  return shades::accent(name, colour.shade);
}

QString translatedLabel(const lines::LabelText& label) {
  return QString::fromStdString(label.text([](std::string_view key) {
    return translate(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))).toStdString();
  }));
}

// ---- HScrollRow ------------------------------------------------------------------

HScrollRow::HScrollRow(QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  content_ = new QWidget(this);
  content_->setAutoFillBackground(false);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  setWidget(content_);
  content_->setAutoFillBackground(false);  // setWidget switched it on
  content_->installEventFilter(this);
  // A thin bar under the row rather than the platform's full scroll bar.
  horizontalScrollBar()->setStyleSheet(QStringLiteral(
      "QScrollBar:horizontal { height: 6px; background: transparent; margin: 2px 0 0 0; }"
      "QScrollBar::handle:horizontal { background: rgba(0, 0, 0, 45); border-radius: 2px; min-width: 24px; }"
      "QScrollBar::handle:horizontal:hover { background: rgba(0, 0, 0, 120); }"
      "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; height: 0; }"
      "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: transparent; }"));
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateGeometry(); });
}

QSize HScrollRow::sizeHint() const {
  int h = content_->sizeHint().height();
  if (horizontalScrollBar()->maximum() > 0) h += horizontalScrollBar()->sizeHint().height();
  return QSize(0, h);
}

QSize HScrollRow::minimumSizeHint() const { return sizeHint(); }

bool HScrollRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::LayoutRequest) updateGeometry();
  return QScrollArea::eventFilter(watched, event);
}

void HScrollRow::wheelEvent(QWheelEvent* event) {
  const QPoint d = event->angleDelta();
  if (std::abs(d.x()) > std::abs(d.y())) {
    QScrollArea::wheelEvent(event);
    return;
  }
  // Up and down turns belong to the nearest view around that scrolls vertically.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    if (!area || area->verticalScrollBar()->maximum() <= 0) continue;
    QCoreApplication::sendEvent(area->verticalScrollBar(), event);
    return;
  }
  event->ignore();
}

// ---- DamageBarRow ----------------------------------------------------------------

DamageBarRow::DamageBarRow(const lines::DamageRow& row, RowText text, QWidget* parent) : HScrollRow(parent) {
  setObjectName(QStringLiteral("damageBarRow"));
  QWidget* c = content();
  title_ = makeText(c, text);
  title_->setObjectName(QStringLiteral("title"));
  column()->addWidget(title_, 0, Qt::AlignLeft);

  auto* valueLine = new QHBoxLayout();
  valueLine->setContentsMargins(0, 0, 0, 0);
  valueLine->setSpacing(0);
  for (std::size_t i = 0; i < 3; ++i) {
    captions_[i] = makeText(c, text);
    setTextColor(captions_[i], Qt::black);
    values_[i] = makeText(c, text);
    valueLine->addWidget(captions_[i]);
    valueLine->addWidget(values_[i]);
  }
  valueLine->addStretch(1);
  column()->addLayout(valueLine);

  bars_ = new AnimatedBarStack(3, c);
  column()->addWidget(bars_, 0, Qt::AlignLeft);
  setRow(row, false);
}

void DamageBarRow::setRow(const lines::DamageRow& row, bool animate) {
  row_ = row;
  retranslate();
  for (std::size_t i = 0; i < 3; ++i) {
    const QColor c = paletteColor(row.colours[i]);
    values_[i]->setText(QString::fromStdString(row.texts[i]));
    setTextColor(values_[i], c);
    bars_->setLayer(kLayerOfMode[i], row.widths[i], c, animate);
  }
}

void DamageBarRow::retranslate() {
  title_->setText(translatedLabel(row_.label));
  setTextColor(title_, paletteColor(row_.labelColour));
  for (std::size_t i = 0; i < 3; ++i) captions_[i]->setText(caption(kCaptionKeys[i]));
}

QString DamageBarRow::title() const { return title_->text(); }

QString DamageBarRow::valueText(int mode) const {
  return mode >= 0 && mode < 3 ? values_[static_cast<std::size_t>(mode)]->text() : QString();
}

QString DamageBarRow::captionText(int mode) const {
  return mode >= 0 && mode < 3 ? captions_[static_cast<std::size_t>(mode)]->text() : QString();
}

QColor DamageBarRow::valueColor(int mode) const {
  return mode >= 0 && mode < 3 ? paletteColor(row_.colours[static_cast<std::size_t>(mode)]) : QColor();
}

double DamageBarRow::barLength(int mode) const {
  return mode >= 0 && mode < 3 ? bars_->length(kLayerOfMode[static_cast<std::size_t>(mode)]) : 0.0;
}

double DamageBarRow::barTarget(int mode) const {
  return mode >= 0 && mode < 3 ? bars_->target(kLayerOfMode[static_cast<std::size_t>(mode)]) : 0.0;
}

// ---- ValueBarRow -----------------------------------------------------------------

ValueBarRow::ValueBarRow(const lines::BarRow& row, RowText text, QWidget* parent) : HScrollRow(parent) {
  setObjectName(QStringLiteral("valueBarRow"));
  title_ = makeText(content(), text);
  setTextColor(title_, Qt::black);
  column()->addWidget(title_, 0, Qt::AlignLeft);
  bar_ = new AnimatedBarStack(1, content());
  column()->addWidget(bar_, 0, Qt::AlignLeft);
  setRow(row, false);
}

void ValueBarRow::setRow(const lines::BarRow& row, bool animate) {
  row_ = row;
  retranslate();
  bar_->setLayer(0, row.width, paletteColor(row.colour), animate);
}

void ValueBarRow::retranslate() { title_->setText(translatedLabel(row_.label)); }

QString ValueBarRow::title() const { return title_->text(); }

// ---- ReactionBarRow --------------------------------------------------------------

ReactionBarRow::ReactionBarRow(const lines::ReactionRow& row, RowText text, QWidget* parent)
    : HScrollRow(parent) {
  setObjectName(QStringLiteral("reactionBarRow"));
  QWidget* c = content();
  title_ = makeText(c, text);
  setTextColor(title_, Qt::black);
  column()->addWidget(title_, 0, Qt::AlignLeft);
  for (std::size_t i = 0; i < row.values.size(); ++i) {
    if (i > 0 && row.valueGap > 0) column()->addSpacing(static_cast<int>(row.valueGap));
    Part part;
    auto* line = new QHBoxLayout();
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    part.key = makeText(c, text);
    setTextColor(part.key, Qt::black);
    part.value = makeText(c, text);
    line->addWidget(part.key);
    line->addWidget(part.value);
    line->addStretch(1);
    column()->addLayout(line);
    part.bar = new AnimatedBarStack(1, c);
    column()->addWidget(part.bar, 0, Qt::AlignLeft);
    parts_.push_back(part);
  }
  setRow(row, false);
}

void ReactionBarRow::setRow(const lines::ReactionRow& row, bool animate) {
  row_ = row;
  retranslate();
  const std::size_t n = std::min(parts_.size(), row.values.size());
  for (std::size_t i = 0; i < n; ++i) {
    const lines::ReactionValue& v = row.values[i];
    const QColor c = paletteColor(v.colour);
    parts_[i].value->setText(QString::fromStdString(v.text));
    setTextColor(parts_[i].value, c);
    parts_[i].bar->setLayer(0, v.width, c, animate);
  }
}

void ReactionBarRow::retranslate() {
  title_->setText(translatedLabel(row_.label));
  const std::size_t n = std::min(parts_.size(), row_.values.size());
  for (std::size_t i = 0; i < n; ++i) parts_[i].key->setText(translatedLabel(row_.values[i].key));
}

QString ReactionBarRow::title() const { return title_->text(); }

QString ReactionBarRow::keyText(int i) const {
  return i >= 0 && i < valueCount() ? parts_[static_cast<std::size_t>(i)].key->text() : QString();
}

QString ReactionBarRow::valueText(int i) const {
  return i >= 0 && i < valueCount() ? parts_[static_cast<std::size_t>(i)].value->text() : QString();
}

AnimatedBarStack* ReactionBarRow::bar(int i) const {
  return i >= 0 && i < valueCount() ? parts_[static_cast<std::size_t>(i)].bar : nullptr;
}

}  // namespace talmora
