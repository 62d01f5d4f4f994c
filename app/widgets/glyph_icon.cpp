#include "widgets/glyph_icon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace talmora {

namespace {

// How an entry is drawn: a character of the fonts, lines in a 2-unit pen, or
// shapes filled with the colour.
enum class Ink { text, line, fill };

using DrawFn = void (*)(QPainter& p, const QColor& color);

struct IconDef {
  Glyph glyph;
  Ink ink;
  const char* text;  // Ink::text: the character
  DrawFn draw;       // otherwise: the shape, in 24 units
};

void arrowRight(QPainter& p, const QColor& color) {
  QPainterPath path;
  path.moveTo(4, 11);
  path.lineTo(16.2, 11);
  path.lineTo(10.6, 5.4);
  path.lineTo(12, 4);
  path.lineTo(20, 12);
  path.lineTo(12, 20);
  path.lineTo(10.6, 18.6);
  path.lineTo(16.2, 13);
  path.lineTo(4, 13);
  path.closeSubpath();
  p.fillPath(path, color);
}

// An open book.
void book(QPainter& p, const QColor&) {
  QPainterPath left;
  left.moveTo(11, 6);
  left.cubicTo(9, 4.5, 5, 4, 2, 4.5);
  left.lineTo(2, 19);
  left.cubicTo(5, 18.5, 9, 19, 11, 20.5);
  left.closeSubpath();
  QPainterPath right;
  right.moveTo(13, 6);
  right.cubicTo(15, 4.5, 19, 4, 22, 4.5);
  right.lineTo(22, 19);
  right.cubicTo(19, 18.5, 15, 19, 13, 20.5);
  right.closeSubpath();
  p.drawPath(left);
  p.drawPath(right);
}

void saveDisk(QPainter& p, const QColor&) {
  QPainterPath disk;
  disk.moveTo(4, 4);
  disk.lineTo(16, 4);
  disk.lineTo(20, 8);
  disk.lineTo(20, 20);
  disk.lineTo(4, 20);
  disk.closeSubpath();
  p.drawPath(disk);
  p.drawRect(QRectF(8, 4, 7, 5));
  p.drawEllipse(QPointF(12, 15), 2.5, 2.5);
}

constexpr std::array<IconDef, 26> kIcons = {{
    {Glyph::notifications, Ink::text, "\u26A0", nullptr},  // warning sign
    {Glyph::web, Ink::text, "\u2302", nullptr},            // house
    {Glyph::movie, Ink::text, "\u25B6", nullptr},          // play
    {Glyph::trophy, Ink::text, "\u2605", nullptr},         // star
    {Glyph::toolbox, Ink::text, "\u2692", nullptr},        // hammer and pick
    {Glyph::source, Ink::text, "\u21C4", nullptr},         // arrows
    {Glyph::character, Ink::text, "\u263A", nullptr},      // face
    {Glyph::language, Ink::text, "\u6587", nullptr},       // the "text" ideograph
    {Glyph::appShortcut, Ink::text, "\u2197", nullptr},    // north-east arrow
    {Glyph::coffee, Ink::text, "\u2615", nullptr},         // hot beverage
    {Glyph::back, Ink::text, "\u2190", nullptr},           // left arrow
    {Glyph::bin, Ink::text, "\u2716", nullptr},            // heavy cross
    {Glyph::verified, Ink::text, "\u2714", nullptr},       // heavy check mark
    {Glyph::gear, Ink::text, "\u2699", nullptr},           // gear
    {Glyph::menu, Ink::fill, nullptr,
     [](QPainter& p, const QColor&) {
       for (int i = 0; i < 3; ++i) p.drawRect(QRectF(3, 6 + i * 5.5, 18, 2));
     }},
    {Glyph::book, Ink::fill, nullptr, book},
    {Glyph::arrowLeft, Ink::fill, nullptr,
     [](QPainter& p, const QColor& color) {
       p.translate(24, 0);
       p.scale(-1, 1);
       arrowRight(p, color);
     }},
    {Glyph::arrowRight, Ink::fill, nullptr, arrowRight},
    {Glyph::share, Ink::line, nullptr,
     [](QPainter& p, const QColor& color) {
       p.drawLine(QPointF(7, 12), QPointF(17, 6));
       p.drawLine(QPointF(7, 12), QPointF(17, 18));
       p.setBrush(color);
       p.drawEllipse(QPointF(17, 6), 2.5, 2.5);
       p.drawEllipse(QPointF(7, 12), 2.5, 2.5);
       p.drawEllipse(QPointF(17, 18), 2.5, 2.5);
     }},
    {Glyph::list, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       for (int y : {7, 12, 17}) {
         p.drawPoint(QPointF(5, y));
         p.drawLine(QPointF(9, y), QPointF(19, y));
       }
     }},
    {Glyph::paste, Ink::line, nullptr,
     [](QPainter& p, const QColor& color) {
       p.drawRoundedRect(QRectF(5, 5, 14, 16), 2, 2);
       p.setBrush(color);
       p.drawRoundedRect(QRectF(9, 3, 6, 4), 1, 1);
     }},
    {Glyph::save, Ink::line, nullptr, saveDisk},
    {Glyph::link, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawRoundedRect(QRectF(2.5, 8.5, 10, 7), 3.5, 3.5);
       p.drawRoundedRect(QRectF(11.5, 8.5, 10, 7), 3.5, 3.5);
     }},
    {Glyph::copy, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawRoundedRect(QRectF(8, 7, 11, 13), 1.5, 1.5);
       p.drawPolyline(QPolygonF({QPointF(5, 16), QPointF(5, 4), QPointF(15, 4)}));
     }},
    {Glyph::close, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawLine(QPointF(6, 6), QPointF(18, 18));
       p.drawLine(QPointF(18, 6), QPointF(6, 18));
     }},
    {Glyph::download, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawLine(QPointF(12, 3), QPointF(12, 15));
       p.drawPolyline(QPolygonF({QPointF(7, 10), QPointF(12, 15), QPointF(17, 10)}));
       p.drawLine(QPointF(5, 20), QPointF(19, 20));
     }},
}};

constexpr bool inGlyphOrder() {
  for (std::size_t i = 0; i < kIcons.size(); ++i)
    if (static_cast<std::size_t>(kIcons[i].glyph) != i) return false;
  return kIcons.size() == static_cast<std::size_t>(Glyph::download) + 1;
}
static_assert(inGlyphOrder(), "one entry per glyph, in the enum's order");

}  // namespace

QIcon glyphIcon(Glyph glyph, const QColor& color, int size) {
  const IconDef& def = kIcons[static_cast<std::size_t>(glyph)];
  QPixmap pm(size * 2, size * 2);
  pm.setDevicePixelRatio(2.0);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (def.ink) {
    case Ink::text: {
      p.setRenderHint(QPainter::TextAntialiasing);
      QFont f;
      f.setPixelSize(static_cast<int>(size * 0.8));
      p.setFont(f);
      p.setPen(color);
      p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(def.text));
      break;
    }
    case Ink::line:
      p.scale(size / 24.0, size / 24.0);
      p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      def.draw(p, color);
      break;
    case Ink::fill:
      p.scale(size / 24.0, size / 24.0);
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      def.draw(p, color);
      break;
  }
  return QIcon(pm);
}

}  // namespace talmora
