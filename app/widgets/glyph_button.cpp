/*
 * Builds and restyles buttons that show a glyph and a translated label on the theme's primary
 * fill.
 */
#include "widgets/glyph_button.h"

#include <QVariant>

#include "platform/theme.h"
#include "platform/translator.h"

namespace talmora {

FilledButton* glyphButton(Glyph icon, const char* label, QWidget* parent) {
  auto* b = new FilledButton(glyphIcon(icon, ThemeSwitcher::instance().colors().onPrimary), translate(label), parent);
  // The glyph is stored on the button so styleGlyphButton can redraw its icon in new colours.
  b->setProperty("glyph", static_cast<int>(icon));
  b->setIconSize(QSize(24, 24));
  b->setCursor(Qt::PointingHandCursor);
  return b;
}

void styleGlyphButton(FilledButton* button) {
  const ThemeColors& t = ThemeSwitcher::instance().shownColors();
  button->setIcon(glyphIcon(static_cast<Glyph>(button->property("glyph").toInt()), t.onPrimary));
  // darker(115) divides the fill's value by 1.15. The hovered colour stays invalid, so hovering
  // shows the plain fill.
  button->setLook({.fill = t.primary, .pressed = t.primary.darker(115), .text = t.onPrimary});
}

}  // namespace talmora
