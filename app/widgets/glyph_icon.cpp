/*
 * Builds small one-colour Qt icons from one constant table, where each entry either names a font
 * character or points to a function that draws shapes on a 24-unit square. glyphIcon finds the
 * entry by the glyph's numeric value, which the static_assert ties to the table's order. It
 * returns a cached icon when glyph, colour, size and, for characters, the default font match an
 * earlier call. Otherwise drawIcon renders into a transparent double-size pixmap, sets pen and
 * brush by the entry's Ink, scales 24 units to the logical size and runs the entry's draw
 * function.
 */
#include "widgets/glyph_icon.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <initializer_list>
#include <map>
#include <tuple>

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
  // drawIcon calls this without a null check for line and fill entries, so every entry that is not
  // Ink::text must set it.
  DrawFn draw;       // otherwise: the shape, in 24 units
};

// A filled outline through `points`, closed back to the first.
QPainterPath closedPolygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  // The closing edge matters for stroked outlines such as saveDisk, drawn with the line pen; a
  // fill would close the shape anyway.
  path.closeSubpath();
  return path;
}

void arrowRight(QPainter& p, const QColor& color) {
  // Shaft from x 4 to 16.2 between y 11 and 13, head tip at (20, 12); fillPath paints with the
  // colour directly, whatever brush is set.
  p.fillPath(
      closedPolygon({{4, 11}, {16.2, 11}, {10.6, 5.4}, {12, 4}, {20, 12}, {12, 20}, {10.6, 18.6}, {16.2, 13}, {4, 13}}),
      color);
}

// One page of the open book; `side` -1 the left page, 1 the right, mirrored about x = 12.
QPainterPath bookPage(double side) {
  // Maps a distance from the spine to x: fromSpine 10 gives 2 on the left page (side -1) and 22 on
  // the right.
  const auto x = [side](double fromSpine) { return 12 + side * fromSpine; };
  QPainterPath page;
  page.moveTo(x(1), 6);
  page.cubicTo(x(3), 4.5, x(7), 4, x(10), 4.5);
  page.lineTo(x(10), 19);
  page.cubicTo(x(7), 18.5, x(3), 19, x(1), 20.5);
  page.closeSubpath();
  return page;
}

// An open book.
void book(QPainter& p, const QColor&) {
  // Drawn with fill ink: the pages are filled, with no pen, and the 2-unit gap between x 11 and 13
  // shows as the spine.
  p.drawPath(bookPage(-1));
  p.drawPath(bookPage(1));
}

void saveDisk(QPainter& p, const QColor&) {
  // Outline with its top-right corner cut from (16, 4) to (20, 8).
  p.drawPath(closedPolygon({{4, 4}, {16, 4}, {20, 8}, {20, 20}, {4, 20}}));
  p.drawRect(QRectF(8, 4, 7, 5));
  p.drawEllipse(QPointF(12, 15), 2.5, 2.5);
}

// Must list one entry per glyph, in the enum's order, because glyphIcon indexes it by the enum
// value.
constexpr std::array<IconDef, 35> kIcons = {{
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
       // Three 2-unit bars at y 6, 11.5 and 17.
       for (int i = 0; i < 3; ++i) p.drawRect(QRectF(3, 6 + i * 5.5, 18, 2));
     }},
    {Glyph::book, Ink::fill, nullptr, book},
    {Glyph::arrowLeft, Ink::fill, nullptr,
     [](QPainter& p, const QColor& color) {
       p.translate(24, 0);
       // Translate then mirror maps x to 24 - x, so arrowRight's tip at x 20 lands at x 4.
       p.scale(-1, 1);
       arrowRight(p, color);
     }},
    {Glyph::arrowRight, Ink::fill, nullptr, arrowRight},
    {Glyph::share, Ink::line, nullptr,
     [](QPainter& p, const QColor& color) {
       p.drawLine(QPointF(7, 12), QPointF(17, 6));
       p.drawLine(QPointF(7, 12), QPointF(17, 18));
       // The brush is set after the lines so only the three circles are filled; the 2-unit pen
       // still strokes their edges.
       p.setBrush(color);
       p.drawEllipse(QPointF(17, 6), 2.5, 2.5);
       p.drawEllipse(QPointF(7, 12), 2.5, 2.5);
       p.drawEllipse(QPointF(17, 18), 2.5, 2.5);
     }},
    {Glyph::list, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       for (int y : {7, 12, 17}) {
         // With the 2-unit round-cap pen a point draws as a round dot.
         p.drawPoint(QPointF(5, y));
         p.drawLine(QPointF(9, y), QPointF(19, y));
       }
     }},
    {Glyph::paste, Ink::line, nullptr,
     [](QPainter& p, const QColor& color) {
       p.drawRoundedRect(QRectF(5, 5, 14, 16), 2, 2);
       p.setBrush(color);
       // The clip at the top is filled, while the board below stays an outline.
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
    {Glyph::badge, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawRoundedRect(QRectF(3, 6, 18, 14), 2, 2);
       p.drawEllipse(QPointF(8.5, 12), 2, 2);
       p.drawLine(QPointF(13, 11), QPointF(18, 11));
       p.drawLine(QPointF(13, 15), QPointF(17, 15));
       p.drawLine(QPointF(10, 6), QPointF(10, 3.5));
       p.drawLine(QPointF(14, 6), QPointF(14, 3.5));
     }},
    {Glyph::restart, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       // Angles are in sixteenths of a degree: the arc starts at 100 degrees and runs 300, ending
       // at 40, which leaves a gap at the top right.
       p.drawArc(QRectF(5, 5, 14, 14), 100 * 16, 300 * 16);
       p.drawPolyline(QPolygonF({QPointF(9, 2.5), QPointF(12, 5), QPointF(9, 7.5)}));
     }},
    {Glyph::insights, Ink::line, nullptr,
     [](QPainter& p, const QColor& color) {
       p.drawPolyline(QPolygonF({QPointF(3, 18), QPointF(9, 11), QPointF(14, 15), QPointF(21, 6)}));
       p.setBrush(color);
       // Same four points as the polyline, each marked with a filled dot.
       for (const QPointF& c : {QPointF(3, 18), QPointF(9, 11), QPointF(14, 15), QPointF(21, 6)})
         p.drawEllipse(c, 1.5, 1.5);
     }},
    {Glyph::magic, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawLine(QPointF(4, 20), QPointF(15, 9));
       p.drawLine(QPointF(18, 2.5), QPointF(18, 7.5));
       p.drawLine(QPointF(15.5, 5), QPointF(20.5, 5));
       p.drawLine(QPointF(8, 3), QPointF(8, 6));
       p.drawLine(QPointF(20, 13), QPointF(20, 16));
     }},
    {Glyph::pieChart, Ink::fill, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawPie(QRectF(3, 3, 18, 18), 90 * 16, 270 * 16);
       // The missing top-right quarter is drawn as its own slice, moved 1.5 units right and up, so
       // it stands apart from the rest.
       p.drawPie(QRectF(4.5, 1.5, 18, 18), 0, 90 * 16);
     }},
    {Glyph::attributes, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       for (int y : {6, 11, 16}) p.drawLine(QPointF(3, y), QPointF(12, y));
       p.drawLine(QPointF(14, 20), QPointF(21, 13));
       p.drawLine(QPointF(14, 20), QPointF(13.5, 21));
     }},
    {Glyph::barChart, Ink::fill, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawRect(QRectF(4, 10, 4, 10));
       p.drawRect(QRectF(10, 4, 4, 16));
       p.drawRect(QRectF(16, 13, 4, 7));
     }},
    {Glyph::accountBox, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
       p.drawEllipse(QPointF(12, 10), 3, 3);
       p.drawArc(QRectF(6, 15, 12, 10), 0, 180 * 16);
     }},
    {Glyph::playList, Ink::line, nullptr,
     [](QPainter& p, const QColor&) {
       p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
       for (int y : {9, 13}) p.drawLine(QPointF(7, y), QPointF(17, y));
       p.drawLine(QPointF(7, 17), QPointF(13, 17));
     }},
}};

// True only when each entry's glyph equals its index and the table ends at playList, so every enum
// value up to playList has exactly its own entry.
constexpr bool inGlyphOrder() {
  for (std::size_t i = 0; i < kIcons.size(); ++i)
    if (static_cast<std::size_t>(kIcons[i].glyph) != i) return false;
  return kIcons.size() == static_cast<std::size_t>(Glyph::playList) + 1;
}
static_assert(inGlyphOrder(), "one entry per glyph, in the enum's order");

// Renders one entry at `size` logical pixels; the caller caches the result.
QIcon drawIcon(const IconDef& def, const QColor& color, int size) {
  QPixmap pm(size * 2, size * 2);
  // Twice the pixels at a ratio of 2 keeps the logical size at `size` while staying sharp on
  // high-density screens.
  pm.setDevicePixelRatio(2.0);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  switch (def.ink) {
    case Ink::text: {
      p.setRenderHint(QPainter::TextAntialiasing);
      QFont f;
      // Characters take 80 % of the square: size 24 gives a 19-pixel font.
      f.setPixelSize(static_cast<int>(size * 0.8));
      p.setFont(f);
      p.setPen(color);
      p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(def.text));
      break;
    }
    case Ink::line:
      // The shapes are written in 24 units: at size 16 the scale is 0.667, so the 2-unit pen
      // strokes about 1.33 logical pixels.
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

}  // namespace

QIcon glyphIcon(Glyph glyph, const QColor& color, int size) {
  // Indexed with no range check, so glyph must be one of the table's values.
  const IconDef& def = kIcons[static_cast<std::size_t>(glyph)];
  // Drawn once per glyph, colour and size, and font for the characters.
  using Key = std::tuple<Glyph, quint64, int, QString>;
  static auto& drawn = *new std::map<Key, QIcon>;  // kept to the end: no pixmap is freed after the application
  // The font key is only part of the key for characters, so a change of the default font redraws
  // them while drawn shapes keep their cached icons.
  Key key{glyph, static_cast<quint64>(color.rgba64()), size, def.ink == Ink::text ? QFont().key() : QString()};
  if (auto it = drawn.find(key); it != drawn.end()) return it->second;
  // Once 512 icons are kept the whole cache is emptied rather than trimmed, and the cache then
  // fills again from this call.
  if (drawn.size() >= 512) drawn.clear();
  QIcon& icon = drawn[std::move(key)];
  icon = drawIcon(def, color, size);
  return icon;
}

}  // namespace talmora
