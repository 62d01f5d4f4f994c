#include "widgets/shaped_text.h"

#include <QPainter>
#include <QTextLayout>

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

void ShapedText::set(const QString& text, const QFont& font, QPaintDevice* device) {
  if (made_ && text == text_ && font == font_) return;
  made_ = true;
  text_ = text;
  font_ = font;
  layout_.reset();
  width_ = height_ = 0;
  if (text.isEmpty() || leftToPainter(text)) return;
  // Laid out as the painter lays out one unwrapped line.
  layout_ = std::make_unique<QTextLayout>(text, font, device);
  QTextOption option;
  option.setAlignment(Qt::AlignLeft);
  option.setTextDirection(Qt::LeftToRight);
  layout_->setTextOption(option);
  layout_->setCacheEnabled(true);
  layout_->beginLayout();
  QTextLine line = layout_->createLine();
  line.setLineWidth(0x01000000);
  line.setPosition(QPointF(0, 0));
  width_ = line.naturalTextWidth();
  height_ = line.ascent() + line.descent();
  layout_->endLayout();
}

void ShapedText::draw(QPainter& p, const QRectF& r, int flags) const {
  if (!layout_) {
    if (!text_.isEmpty()) p.drawText(r, flags, text_);
    return;
  }
  const QTextLine line = layout_->lineAt(0);
  qreal y = 0;
  if (flags & Qt::AlignBottom)
    y = r.height() - height_;
  else if (flags & Qt::AlignVCenter)
    y = (r.height() - height_) / 2;
  // The box's place follows the natural width, the line's the advance (they differ by
  // trailing spaces).
  auto along = [&](qreal w) {
    if (flags & Qt::AlignRight) return r.width() - w;
    if (flags & Qt::AlignHCenter) return (r.width() - w) / 2;
    return qreal(0);
  };
  const qreal x = along(line.horizontalAdvance());
  // A text larger than its box is clipped to it, as the painter does.
  const bool clip = !r.contains(QRectF(r.x() + along(width_), r.y() + y, width_, height_));
  if (clip) {
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
  }
  line.draw(&p, QPointF(r.x() + x, r.y() + y));
  if (clip) p.restore();
}

}  // namespace talmora
