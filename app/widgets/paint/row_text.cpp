/*
 * Builds the bar rows' labels and sets their text colours through the palette, turning model
 * colours into palette colours and model label pieces into interface-language text.
 */
#include "widgets/paint/row_text.h"

#include <QLabel>
#include <QWidget>

#include <string>

#include "platform/theme.h"
#include "platform/translator.h"
#include "widgets/paint/text_label.h"
#include "widgets/paint/text_style.h"

namespace talmora {

namespace {

constexpr int kTextPx = 15;

}  // namespace

QLabel* makeRowLabel(QWidget* parent, RowText text) {
  auto* l = new TextLabel(parent);
  QFont f = l->font();
  f.setPixelSize(kTextPx);
  l->setFont(f);
  l->setTextFormat(Qt::PlainText);
  l->setContentsMargins(0, 1, 0, 1);
  if (text == RowText::selectable) makeSelectable(l);
  return l;
}

void setTextColor(QLabel* label, const QColor& c) {
  // An invalid colour takes the parent's window text colour, so the label needs a parent here.
  const QColor colour = c.isValid() ? c : label->parentWidget()->palette().color(QPalette::WindowText);
  // An equal colour already set: setting it again would only repaint the label.
  if (label->testAttribute(Qt::WA_SetPalette) && label->palette().color(QPalette::WindowText) == colour) return;
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
}

QColor paletteColor(const colour::Colour& colour) {
  switch (colour.swatch) {
    case colour::Swatch::none: return {};
    case colour::Swatch::black: return QColor(Qt::black);
    // Setting the top byte to 0xFF makes the colour fully opaque.
    case colour::Swatch::rgb: return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | colour.rgb));
    default: break;
  }
  // Any other swatch is looked up by name: a named shade table first, else an accent shade.
  const std::string_view name = colour::swatchName(colour.swatch);
  if (const ColorShades* s = shades::byName(name)) return s->shade(colour.shade);
  return shades::accent(name, colour.shade);
}

QColor textColor(const colour::Colour& colour) { return paletteColor(colour::readableShade(colour)); }

QString translatedLabel(const lines::LabelText& label) {
  return QString::fromStdString(label.text([](std::string_view key) {
    // The key is converted with its explicit size, as a string_view need not end in a null.
    return translate(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))).toStdString();
  }));
}

}  // namespace talmora
