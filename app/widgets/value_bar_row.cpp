#include "widgets/value_bar_row.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/animated_bar.h"

namespace talmora {

ValueBarRow::ValueBarRow(const lines::BarRow& row, RowText text, QWidget* parent) : HScrollRow(parent) {
  setObjectName(QStringLiteral("valueBarRow"));
  title_ = makeRowLabel(content(), text);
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

}  // namespace talmora
