#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QPaintDevice;
class QTextLayout;

namespace talmora {

// A text shaped once for its font: measured, and drawn in a rectangle as
// QPainter::drawText(rect, flags, text) draws it (same glyphs, same place, clipped the
// same way), without shaping it again on every paint. One unwrapped line, or lines
// wrapped at word ends to a width (flags with Qt::TextWordWrap). A text with line
// breaks or tabs is left to the painter. Shapes are shared: the same text in the same
// font and width is shaped once for every holder, and kept for a while after the last
// one lets it go (values shown before come back often).
class ShapedText {
public:
  ShapedText();
  ~ShapedText();
  ShapedText(ShapedText&&) noexcept;
  ShapedText& operator=(ShapedText&&) noexcept;

  // A paint device with its resolution, read once for the many texts shaped for it.
  struct Device {
    explicit Device(QPaintDevice* device);
    QPaintDevice* device;
    int dpiX, dpiY;
  };

  // Shapes `text` in `font` for `device`, wrapped to `wrapWidth` when that is not
  // negative; nothing is done when all are unchanged.
  void set(const QString& text, const QFont& font, QPaintDevice* device, qreal wrapWidth = -1);
  void set(const QString& text, const QFont& font, const Device& device, qreal wrapWidth = -1);
  const QString& text() const { return text_; }
  // Whether this draws the text itself (false: empty, or left to the painter).
  bool shaped() const { return shape_ != nullptr; }
  // The width of its widest line as the painter's bounding box has it (glyphs that
  // reach past their advance included).
  qreal width() const;
  // The advance of its widest line, as QFontMetricsF::horizontalAdvance gives it for one line.
  qreal advance() const;
  // The height of all its lines, as the painter lays them out in a box that holds them.
  qreal height() const;
  // Alignment flags only (and Qt::TextWordWrap for a wrapped text, drawn in a
  // rectangle as wide as its wrap width); a text left to the painter is drawn by it
  // with `flags`.
  void draw(QPainter& p, const QRectF& r, int flags) const;

private:
  bool unchanged(const QString& text, const QFont& font, qreal wrapWidth) const {
    return made_ && wrapWidth == wrapWidth_ && text == text_ && font == font_;
  }

  QString text_;
  QFont font_;
  struct Shape;
  std::shared_ptr<const Shape> shape_;
  qreal wrapWidth_ = -1;
  bool made_ = false;
};

}  // namespace talmora
