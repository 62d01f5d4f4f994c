/*
 * A scrolling row whose canvas holds one elided title line and one bar. setRow keeps the row,
 * retitles only when the label changes, sets bar layer 0, then refits the canvas.
 */
#include "widgets/value_bar_row.h"

#include "widgets/animated_bar.h"
#include "widgets/row_canvas.h"

namespace talmora {

ValueBarRow::ValueBarRow(const lines::BarRow& row, RowText text, QWidget* parent)
    : HScrollRow(new RowCanvas(text), parent) {
  setObjectName(QStringLiteral("valueBarRow"));
  canvas_ = static_cast<RowCanvas*>(content());
  canvas_->addLine(RowCanvas::Fit::elide);
  title_ = canvas_->addText();
  bar_ = canvas_->addBars(1);
  // The scrolling row is told of each canvas resize so its scroll range follows.
  connect(canvas_, &RowCanvas::sizeChanged, this, [this] { contentResized(); });
  setRow(row, false);
}

void ValueBarRow::setRow(const lines::BarRow& row, bool animate) {
  // The title is translated again only when it changes (retranslate() follows the language).
  const bool relabel = !labelled_ || !(row.label == row_.label);
  // A new label after the first scrolls back to the left edge before the text is replaced.
  if (relabel && labelled_) toLeftEdge();
  row_ = row;
  if (relabel) retranslate();
  bar_->setLayer(0, row.width, paletteColor(row.colour), animate);
  canvas_->fitSize();
}

void ValueBarRow::retranslate() {
  labelled_ = true;
  canvas_->setText(title_, translatedLabel(row_.label), Qt::black);
}

// The width in view becomes the width the title is elided to.
void ValueBarRow::visibleWidthChanged(int width) { canvas_->setFitWidth(width); }

QString ValueBarRow::title() const { return canvas_->text(title_); }

}  // namespace talmora
