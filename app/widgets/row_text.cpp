/*
 * Builds plain-text row labels and turns line models' colours and label texts into Qt colours and
 * translated strings. makeRowLabel makes a label at kTextPx with 1-pixel vertical margins,
 * selectable by mouse only when asked. setTextColor puts a colour into a label's palette and falls
 * back to the parent's colour. paletteColor resolves a swatch and shade, and translatedLabel hands
 * the model a callback that translates each key.
 */
#include "widgets/row_text.h"

#include <QLabel>
#include <QWidget>

#include <string>

#include "platform/theme.h"
#include "platform/translator.h"

namespace talmora {

namespace {

constexpr int kTextPx = 15;

// The accent swatch is not among the platform's colours.
QColor greenAccent(int shade) {
  switch (shade) {
    case 100: return QColor(0xB9, 0xF6, 0xCA);
    case 200: return QColor(0x69, 0xF0, 0xAE);
    case 700: return QColor(0x00, 0xC8, 0x53);
    default: return QColor(0x00, 0xE6, 0x76);  // 400
  }
}

// An accent colour by its shade number (100, 200, 400, 700); A200 for any other.
QColor accent(const AccentShades& a, int shade) {
  // The shade number becomes a key such as "A400"; when the swatch has no such name, A200 is used
  // instead.
  const std::string name = "A" + std::to_string(shade);
  return a.shade(name).value_or(*a.shade("A200"));
}

}  // namespace

QLabel* makeRowLabel(QWidget* parent, RowText text) {
  auto* l = new QLabel(parent);
  QFont f = l->font();
  f.setPixelSize(kTextPx);
  l->setFont(f);
  // Plain text makes characters in a row's text show literally instead of being read as rich-text
  // markup.
  l->setTextFormat(Qt::PlainText);
  l->setContentsMargins(0, 1, 0, 1);
  if (text == RowText::selectable) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

void setTextColor(QLabel* label, const QColor& c) {
  QPalette p = label->palette();
  // An invalid colour, such as paletteColor gives for none, sets the text back to the parent's
  // window-text colour.
  p.setColor(QPalette::WindowText, c.isValid() ? c : label->parentWidget()->palette().color(QPalette::WindowText));
  label->setPalette(p);
}

QColor paletteColor(const lines::Colour& colour) {
  switch (colour.swatch) {
    case lines::Swatch::none: return {};
    case lines::Swatch::black: return QColor(Qt::black);
    case lines::Swatch::greenAccent: return greenAccent(colour.shade);
    case lines::Swatch::blueAccent: return accent(accents::blue(), colour.shade);
    case lines::Swatch::tealAccent: return accent(accents::teal(), colour.shade);
    // Swatches not handled above are looked up by name among the platform shades; an unknown name
    // gives an invalid colour.
    default: break;
  }
  const ColorShades* s = shades::byName(lines::swatchName(colour.swatch));
  return s ? s->shade(colour.shade) : QColor();
}

QString translatedLabel(const lines::LabelText& label) {
  // The model builds its text and calls this for each key it needs translated; the key's UTF-8
  // bytes go through translate and back to std::string.
  return QString::fromStdString(label.text([](std::string_view key) {
    return translate(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))).toStdString();
  }));
}

}  // namespace talmora
