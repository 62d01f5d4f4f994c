/*
 * A QLabel that paints plain left-to-right text itself through shape_, in the rectangle and with
 * the flags QLabel would use, and remembers recent heightForWidth results. Rich, selectable or
 * right-to-left text, pixmaps, movies and buddy shortcuts fall back to QLabel's own painting.
 */
#include "widgets/text_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace talmora {

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) {}

TextLabel::TextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool TextLabel::plainText() const {
  const QString& t = text();
  if (t.isEmpty() || !pixmap().isNull() || movie() || layoutDirection() != Qt::LeftToRight || t.isRightToLeft())
    return false;
  if (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
    return false;
  if (textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText) return false;
  if (textFormat() == Qt::AutoText && Qt::mightBeRichText(t)) return false;
  // With a buddy, an ampersand is left to QLabel, which reads it as a shortcut marker rather than
  // plain text.
  return !(buddy() && t.contains(QLatin1Char('&')));
}

TextLabel::Measure TextLabel::measure() const {
  return Measure{text(), font(), contentsMargins(), margin(), indent(), int(alignment()), wordWrap()};
}

int TextLabel::heightForWidth(int width) const {
  Measure m = measure();
  // A hit needs the same width and every Measure field equal, so a change of text, font, margins
  // or wrapping misses; on a miss the slots are overwritten in turn, round-robin.
  for (const Height& h : heights_) {
    if (h.width == width && h.measure == m) return h.height;
  }
  Height& h = heights_[nextHeight_];
  nextHeight_ = (nextHeight_ + 1) % int(heights_.size());
  h.height = QLabel::heightForWidth(width);
  h.width = width;
  h.measure = std::move(m);
  return h.height;
}

void TextLabel::paintEvent(QPaintEvent* event) {
  if (!plainText()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  // The rectangle and flags QLabel draws its text with.
  QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
  int m = indent();
  // A negative indent on a framed label becomes half the width of an 'x', less the margin.
  if (m < 0 && frameWidth()) m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
  if (m > 0) {
    if (align & Qt::AlignLeft) r.setLeft(r.left() + m);
    if (align & Qt::AlignRight) r.setRight(r.right() - m);
    if (align & Qt::AlignTop) r.setTop(r.top() + m);
    if (align & Qt::AlignBottom) r.setBottom(r.bottom() - m);
  }
  const int flags = int(align) | (wordWrap() ? Qt::TextWordWrap : 0);
  // The widget's palette comes in the colour group of its state (disabled, inactive).
  painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
  // The text wraps at the rectangle's width only when word wrap is on; -1 leaves it unwrapped.
  shape_.set(text(), font(), this, wordWrap() ? r.width() : -1);
  shape_.draw(painter, r, flags);
}

}  // namespace talmora
