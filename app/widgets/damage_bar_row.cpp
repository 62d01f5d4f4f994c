/*
 * Builds one hit's row on a RowCanvas: an elided title line, a scaled line of three caption/value
 * pairs and a three-layer bar stack, all addressed by ids the canvas hands back. setRow rewrites
 * values and bars in place and refits the canvas. The first setRow goes through retranslate to set
 * the captions and title; later ones redraw only a changed title. Getters take a mode 0..2 and
 * return an empty value for any other.
 */
#include "widgets/damage_bar_row.h"

#include "platform/translator.h"
#include "widgets/animated_bar.h"
#include "widgets/row_canvas.h"

namespace talmora {

namespace {

QString caption(const char* key) { return translate(key) + QLatin1Char(':'); }

constexpr std::array<const char*, 3> kCaptionKeys = {"Non-Crit", "Expectation", "Crit"};
// Layer of each mode in the stack: crit is painted first, non-crit last.
constexpr std::array<int, 3> kLayerOfMode = {2, 1, 0};

}  // namespace

DamageBarRow::DamageBarRow(const lines::DamageRow& row, RowText text, QWidget* parent)
    : HScrollRow(new RowCanvas(text), parent) {
  setObjectName(QStringLiteral("damageBarRow"));
  // content() is the RowCanvas passed to the base, so the cast holds; it is kept typed for the
  // text and bar ids.
  canvas_ = static_cast<RowCanvas*>(content());
  canvas_->addLine(RowCanvas::Fit::elide);
  title_ = canvas_->addText();
  canvas_->addLine(RowCanvas::Fit::scale);
  for (std::size_t i = 0; i < 3; ++i) {
    captions_[i] = canvas_->addText(i > 0);  // a narrow row shows the pairs on more rows
    values_[i] = canvas_->addText();
  }
  bars_ = canvas_->addBars(3);
  connect(canvas_, &RowCanvas::sizeChanged, this, [this] { contentResized(); });
  setRow(row, false);
}

void DamageBarRow::setRow(const lines::DamageRow& row, bool animate) {
  // The title is translated again only when it changes (retranslate() follows the language).
  const bool relabel = !labelled_ || !(row.label == row_.label) || !(row.labelColour == row_.labelColour);
  row_ = row;
  if (!labelled_)
    retranslate();
  else if (relabel) {
    showTitle();
    toLeftEdge();
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const QColor c = paletteColor(row.colours[i]);
    canvas_->setText(values_[i], QString::fromStdString(row.texts[i]), c);
    // Mode i draws into layer kLayerOfMode[i]: mode 0, non-crit, goes to layer 2.
    bars_->setLayer(kLayerOfMode[i], row.widths[i], c, animate);
  }
  canvas_->fitSize();
}

void DamageBarRow::retranslate() {
  labelled_ = true;
  showTitle();
  for (std::size_t i = 0; i < 3; ++i) canvas_->setText(captions_[i], caption(kCaptionKeys[i]), Qt::black);
}

void DamageBarRow::showTitle() {
  canvas_->setText(title_, translatedLabel(row_.label), paletteColor(row_.labelColour));
}

// Texts are elided and scaled against the width in view, not the canvas's full width.
void DamageBarRow::visibleWidthChanged(int width) { canvas_->setFitWidth(width); }

QRect DamageBarRow::valueRect(int mode) const {
  if (mode < 0 || mode >= 3) return {};
  // The text's canvas rectangle shifted by the canvas's position inside the scroll row.
  return canvas_->textRect(values_[static_cast<std::size_t>(mode)]).translated(canvas_->pos());
}

QString DamageBarRow::title() const { return canvas_->text(title_); }

QString DamageBarRow::valueText(int mode) const {
  return mode >= 0 && mode < 3 ? canvas_->text(values_[static_cast<std::size_t>(mode)]) : QString();
}

QString DamageBarRow::captionText(int mode) const {
  return mode >= 0 && mode < 3 ? canvas_->text(captions_[static_cast<std::size_t>(mode)]) : QString();
}

QColor DamageBarRow::valueColor(int mode) const {
  return mode >= 0 && mode < 3 ? paletteColor(row_.colours[static_cast<std::size_t>(mode)]) : QColor();
}

double DamageBarRow::barLength(int mode) const {
  // A mode is mapped to its layer first, so barLength(0) reads layer 2.
  return mode >= 0 && mode < 3 ? bars_->length(kLayerOfMode[static_cast<std::size_t>(mode)]) : 0.0;
}

double DamageBarRow::barTarget(int mode) const {
  return mode >= 0 && mode < 3 ? bars_->target(kLayerOfMode[static_cast<std::size_t>(mode)]) : 0.0;
}

}  // namespace talmora
