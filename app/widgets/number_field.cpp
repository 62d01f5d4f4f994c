/*
 * Draws a fixed 100×50 rounded outline that holds a scaled-down FitLabel above a frameless,
 * transparent line edit. User edits arrive through textEdited and pass through the filter; when
 * the filter changes them, the kept text is written back with the cursor adjusted. previous_ holds
 * the last kept or program-set text, and edited() fires only when the kept text differs from it.
 */
#include "widgets/number_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "widgets/fit_label.h"
#include "widgets/paint/text_style.h"

namespace talmora {

NumberField::NumberField(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("numberField"));
  setFixedHeight(50);
  setFixedWidth(100);
  setFrameShape(QFrame::NoFrame);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(5, 2, 5, 2);
  col->setSpacing(0);
  // Fonts and palettes rather than style sheets: many fields show at once.
  // A label longer than the field is scaled down, never cut.
  label_ = new FitLabel(FitLabel::Fit::scale, this);
  setTextStyle(label_, 11, QColor(0x61, 0x61, 0x61));
  label_->setTextFormat(Qt::PlainText);
  edit_ = new QLineEdit(this);
  edit_->setFrame(false);
  setTextStyle(edit_, 15);
  QPalette ep = edit_->palette();
  ep.setColor(QPalette::Base, Qt::transparent);
  edit_->setPalette(ep);
  edit_->setInputMethodHints(Qt::ImhDigitsOnly);
  col->addWidget(label_);
  col->addWidget(edit_);
  connect(edit_, &QLineEdit::textEdited, this, &NumberField::onTextEdited);
}

void NumberField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 1));
  p.setBrush(Qt::NoBrush);
  // The half-pixel inset puts the 1 px outline on pixel centres, so it stays sharp under
  // antialiasing.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

void NumberField::setLabel(const QString& label) {
  label_->setText(label);
  label_->setToolTip(label);
}

QString NumberField::label() const { return label_->text(); }

void NumberField::setDecimal(bool decimal) {
  edit_->setInputMethodHints(decimal ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
}

void NumberField::setFieldWidth(int width) { setFixedWidth(width); }

void NumberField::setText(const QString& text) {
  previous_ = text;
  // previous_ is updated even when the shown text already matches, so the filter compares against
  // it. An equal text is not set again, which leaves the cursor where it is.
  if (edit_->text() != text) edit_->setText(text);
}

QString NumberField::text() const { return edit_->text(); }

void NumberField::onTextEdited(const QString& typed) {
  const QString kept = filter_ ? filter_(previous_, typed) : typed;
  if (kept != typed) {
    // Put the cursor where the typing left it, less what was dropped.
    const int dropped = static_cast<int>(typed.size() - kept.size());
    // Example: previous "12", typed "12a" with the cursor at 3, and the filter keeps "12": one
    // character is dropped, so the cursor goes to 2. setText raises no textEdited, so this handler
    // does not run again.
    const int cursor = std::clamp(edit_->cursorPosition() - std::max(0, dropped), 0, static_cast<int>(kept.size()));
    edit_->setText(kept);
    edit_->setCursorPosition(cursor);
  }
  // An edit that the filter undid entirely leaves previous_ as it was and emits nothing.
  if (kept == previous_) return;
  previous_ = kept;
  emit edited(kept);
}

}  // namespace talmora
