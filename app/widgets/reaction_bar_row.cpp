/*
 * Lays a reaction row onto one RowCanvas: an elided title line, then for each value a scaled line
 * with key and value texts above a one-layer bar, with optional gaps between. The constructor
 * fixes these parts. setRow pushes value texts, colours and bar widths into them, and retranslate
 * fills in the title and keys. The canvas reports size changes back to the scrolling row, and the
 * row's visible width becomes the canvas's fit width.
 */
#include "widgets/reaction_bar_row.h"

#include <algorithm>

#include "widgets/animated_bar.h"
#include "widgets/row_canvas.h"

namespace talmora {

ReactionBarRow::ReactionBarRow(const lines::ReactionRow& row, RowText text, QWidget* parent)
    : HScrollRow(new RowCanvas(text), parent) {
  setObjectName(QStringLiteral("reactionBarRow"));
  canvas_ = static_cast<RowCanvas*>(content());
  canvas_->addLine(RowCanvas::Fit::elide);
  title_ = canvas_->addText();
  for (std::size_t i = 0; i < row.values.size(); ++i) {
    // A gap goes only between value blocks, never before the first one.
    if (i > 0 && row.valueGap > 0) canvas_->addSpacing(static_cast<int>(row.valueGap));
    Part part;
    canvas_->addLine(RowCanvas::Fit::scale);
    part.key = canvas_->addText();
    part.value = canvas_->addText();
    part.bar = canvas_->addBars(1);
    parts_.push_back(part);
  }
  connect(canvas_, &RowCanvas::sizeChanged, this, [this] { contentResized(); });
  // labelled_ is still false here, so this first call always retranslates.
  setRow(row, false);
}

void ReactionBarRow::setRow(const lines::ReactionRow& row, bool animate) {
  // The texts are translated again only when they change (retranslate() follows the language).
  bool relabel = !labelled_ || !(row.label == row_.label) || row.values.size() != row_.values.size();
  // Keys are compared pairwise only when the counts match, which the check above ensures before
  // this loop runs.
  for (std::size_t i = 0; !relabel && i < row.values.size(); ++i) relabel = !(row.values[i].key == row_.values[i].key);
  // The call to toLeftEdge is skipped on the first labelling, since the constructor's call has
  // nothing to reset yet.
  if (relabel && labelled_) toLeftEdge();
  row_ = row;
  if (relabel) retranslate();
  // Only as many values as both sides have are shown. Extra values in the row are dropped, and
  // with fewer values the remaining parts keep their old contents.
  const std::size_t n = std::min(parts_.size(), row.values.size());
  for (std::size_t i = 0; i < n; ++i) {
    const lines::ReactionValue& v = row.values[i];
    const QColor c = paletteColor(v.colour);
    canvas_->setText(parts_[i].value, QString::fromStdString(v.text), c);
    // Layer 0 is the bar's only layer, made by addBars(1) in the constructor.
    parts_[i].bar->setLayer(0, v.width, c, animate);
  }
  canvas_->fitSize();
}

void ReactionBarRow::retranslate() {
  labelled_ = true;
  canvas_->setText(title_, translatedLabel(row_.label), Qt::black);
  const std::size_t n = std::min(parts_.size(), row_.values.size());
  for (std::size_t i = 0; i < n; ++i) canvas_->setText(parts_[i].key, translatedLabel(row_.values[i].key), Qt::black);
}

void ReactionBarRow::visibleWidthChanged(int width) { canvas_->setFitWidth(width); }

QString ReactionBarRow::title() const { return canvas_->text(title_); }

QString ReactionBarRow::keyText(int i) const {
  // An index out of range gives an empty string rather than failing.
  return i >= 0 && i < valueCount() ? canvas_->text(parts_[static_cast<std::size_t>(i)].key) : QString();
}

QString ReactionBarRow::valueText(int i) const {
  return i >= 0 && i < valueCount() ? canvas_->text(parts_[static_cast<std::size_t>(i)].value) : QString();
}

AnimatedBarStack* ReactionBarRow::bar(int i) const {
  return i >= 0 && i < valueCount() ? parts_[static_cast<std::size_t>(i)].bar : nullptr;
}

}  // namespace talmora
