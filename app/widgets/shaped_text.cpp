#include "widgets/shaped_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace talmora {

namespace {

// What the painter lays out over several lines or with tab stops.
bool leftToPainter(const QString& text) {
  for (QChar c : text) {
    if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator)
      return true;
  }
  return false;
}

}  // namespace

ShapedText::ShapedText() = default;
ShapedText::~ShapedText() = default;
ShapedText::ShapedText(ShapedText&&) noexcept = default;
ShapedText& ShapedText::operator=(ShapedText&&) noexcept = default;

void ShapedText::set(const QString& text, const QFont& font, QPaintDevice* device, qreal wrapWidth) {
  if (wrapWidth < 0) wrapWidth = -1;
  if (made_ && text == text_ && font == font_ && wrapWidth == wrapWidth_) return;
  made_ = true;
  text_ = text;
  font_ = font;
  wrapWidth_ = wrapWidth;
  layout_.reset();
  width_ = 0;
  if (text.isEmpty() || leftToPainter(text)) return;
  // Laid out as the painter lays out a text in a rectangle: lines a leading apart,
  // each on a whole pixel.
  layout_ = std::make_unique<QTextLayout>(text, font, device);
  QTextOption option;
  option.setAlignment(Qt::AlignLeft);
  option.setTextDirection(Qt::LeftToRight);
  layout_->setTextOption(option);
  layout_->setCacheEnabled(true);
  const qreal lineWidth = wrapWidth < 0 ? qreal(0x01000000) : wrapWidth;
  const qreal leading = QFontMetricsF(font).leading();
  qreal y = -leading;
  layout_->beginLayout();
  for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
    line.setLineWidth(lineWidth);
    y = std::ceil(y + leading);
    line.setPosition(QPointF(0, y));
    y += line.ascent() + line.descent();
    width_ = std::max(width_, line.naturalTextWidth());
  }
  layout_->endLayout();
}

void ShapedText::draw(QPainter& p, const QRectF& r, int flags) const {
  if (!layout_) {
    if (!text_.isEmpty()) p.drawText(r, flags, text_);
    return;
  }
  // The painter stops at the first line that reaches the box's bottom: the lines it
  // lays out place the text in the box.
  int lines = 0;
  qreal width = 0, height = 0;
  for (const int n = layout_->lineCount(); lines < n;) {
    const QTextLine line = layout_->lineAt(lines++);
    height = line.y() + line.ascent() + line.descent();
    width = std::max(width, line.naturalTextWidth());
    if (height >= r.height()) break;
  }
  qreal y = 0;
  if (flags & Qt::AlignBottom)
    y = r.height() - height;
  else if (flags & Qt::AlignVCenter)
    y = (r.height() - height) / 2;
  // The box's place follows the widest natural width, a line's its advance (they
  // differ by trailing spaces).
  auto along = [&](qreal w) {
    if (flags & Qt::AlignRight) return r.width() - w;
    if (flags & Qt::AlignHCenter) return (r.width() - w) / 2;
    return qreal(0);
  };
  // A text larger than its box is clipped to it, as the painter does.
  const bool clip = !r.contains(QRectF(r.x() + along(width), r.y() + y, width, height));
  if (clip) {
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
  }
  for (int i = 0; i < lines; ++i) {
    const QTextLine line = layout_->lineAt(i);
    line.draw(&p, QPointF(r.x() + along(line.horizontalAdvance()), r.y() + y));
  }
  if (clip) p.restore();
}

}  // namespace talmora
