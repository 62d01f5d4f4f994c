#include "widgets/damage_bar_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/translator.h"
#include "widgets/animated_bar.h"

namespace talmora {

namespace {

QString caption(const char* key) { return translate(key) + QLatin1Char(':'); }

constexpr std::array<const char*, 3> kCaptionKeys = {"Non-Crit", "Expectation", "Crit"};
// Layer of each mode in the stack: crit is painted first, non-crit last.
constexpr std::array<int, 3> kLayerOfMode = {2, 1, 0};

}  // namespace

DamageBarRow::DamageBarRow(const lines::DamageRow& row, RowText text, QWidget* parent) : HScrollRow(parent) {
  setObjectName(QStringLiteral("damageBarRow"));
  QWidget* c = content();
  title_ = makeRowLabel(c, text);
  title_->setObjectName(QStringLiteral("title"));
  column()->addWidget(title_, 0, Qt::AlignLeft);

  auto* valueLine = new QHBoxLayout();
  valueLine->setContentsMargins(0, 0, 0, 0);
  valueLine->setSpacing(0);
  for (std::size_t i = 0; i < 3; ++i) {
    captions_[i] = makeRowLabel(c, text);
    setTextColor(captions_[i], Qt::black);
    values_[i] = makeRowLabel(c, text);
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

}  // namespace talmora
