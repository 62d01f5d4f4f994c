/*
 * Implements StatBar as a label over one animated bar layer, inside a scroll area that scrolls
 * only sideways and lets the parent show through. The setters store the value, scale or colour and
 * call refresh, which works out the length and animates the single layer to it.
 */
#include "widgets/stat_bar.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/animated_bar.h"
#include "widgets/scroll_area.h"
#include "widgets/paint/text_style.h"

namespace talmora {

// For example, value 250 at scale 10 gives 250 / 50 × 10 / 10 = 5.
double StatBar::barLength(double value, double dmgScale) { return value / 50 * dmgScale / 10; }

StatBar::StatBar(const QString& label, const QColor& color, double value, double scale, QWidget* parent)
    : QWidget(parent), color_(color), value_(value), scale_(scale) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = makeScrollArea(
      this, {.horizontal = Qt::ScrollBarAsNeeded, .vertical = Qt::ScrollBarAlwaysOff, .seeThrough = true});
  auto* inner = new QWidget(scroll);
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  label_ = new QLabel(label, inner);
  makeSelectable(label_);
  QFont f = label_->font();
  f.setPixelSize(15);
  label_->setFont(f);
  label_->setStyleSheet("color: black;");
  bar_ = new AnimatedBarStack(1, inner);
  col->addWidget(label_, 0, Qt::AlignLeft);
  col->addWidget(bar_, 0, Qt::AlignLeft);
  scroll->setWidget(inner);
  inner->setAutoFillBackground(false);  // setWidget turned it on
  outer->addWidget(scroll);
  // The height is fixed to the content's hinted height plus 2, and vertical scrolling is off, so
  // the row never grows taller.
  scroll->setFixedHeight(inner->sizeHint().height() + 2);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The first length is set without animation, so the bar starts at its value.
  refresh(false);
}

void StatBar::setLabel(const QString& label) { label_->setText(label); }
QString StatBar::label() const { return label_->text(); }

void StatBar::setValue(double value) {
  value_ = value;
  refresh(true);
}

void StatBar::setScale(double scale) {
  scale_ = scale;
  refresh(true);
}

void StatBar::setColor(const QColor& color) {
  color_ = color;
  refresh(true);
}

void StatBar::refresh(bool animate) { bar_->setLayer(0, barLength(value_, scale_), color_, animate); }

}  // namespace talmora
