#include "widgets/reaction_bar_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/animated_bar.h"

namespace talmora {

ReactionBarRow::ReactionBarRow(const lines::ReactionRow& row, RowText text, QWidget* parent) : HScrollRow(parent) {
  setObjectName(QStringLiteral("reactionBarRow"));
  QWidget* c = content();
  title_ = makeRowLabel(c, text);
  setTextColor(title_, Qt::black);
  column()->addWidget(title_, 0, Qt::AlignLeft);
  for (std::size_t i = 0; i < row.values.size(); ++i) {
    if (i > 0 && row.valueGap > 0) column()->addSpacing(static_cast<int>(row.valueGap));
    Part part;
    auto* line = new QHBoxLayout();
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    part.key = makeRowLabel(c, text);
    setTextColor(part.key, Qt::black);
    part.value = makeRowLabel(c, text);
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
