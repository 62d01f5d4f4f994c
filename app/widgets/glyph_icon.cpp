#include "widgets/glyph_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace talmora {

namespace {

QString glyphText(Glyph g) {
  switch (g) {
    case Glyph::notifications: return QString::fromUtf8("\u26A0");  // warning sign
    case Glyph::web: return QString::fromUtf8("\u2302");            // house
    case Glyph::movie: return QString::fromUtf8("\u25B6");          // play
    case Glyph::trophy: return QString::fromUtf8("\u2605");         // star
    case Glyph::toolbox: return QString::fromUtf8("\u2692");        // hammer and pick
    case Glyph::source: return QString::fromUtf8("\u21C4");         // arrows
    case Glyph::character: return QString::fromUtf8("\u263A");      // face
    case Glyph::language: return QString::fromUtf8("\u6587");       // the "text" ideograph
    case Glyph::appShortcut: return QString::fromUtf8("\u2197");    // north-east arrow
    case Glyph::coffee: return QString::fromUtf8("\u2615");         // hot beverage
    case Glyph::back: return QString::fromUtf8("\u2190");           // left arrow
    case Glyph::forward: return QString::fromUtf8("\u2192");        // right arrow
    case Glyph::link: return QString::fromUtf8("\u260D");           // opposition (two joined rings)
    case Glyph::copy: return QString::fromUtf8("\u2750");           // shadowed square
    case Glyph::bin: return QString::fromUtf8("\u2716");            // heavy cross
    case Glyph::verified: return QString::fromUtf8("\u2714");       // heavy check mark
    case Glyph::gear: return QString::fromUtf8("\u2699");           // gear
  }
  return {};
}

}  // namespace

QIcon glyphIcon(Glyph glyph, const QColor& color, int size) {
  QPixmap pm(size * 2, size * 2);
  pm.setDevicePixelRatio(2.0);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont f;
  f.setPixelSize(static_cast<int>(size * 0.8));
  p.setFont(f);
  p.setPen(color);
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyphText(glyph));
  return QIcon(pm);
}

}  // namespace talmora
