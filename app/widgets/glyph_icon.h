#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace talmora {

// Small monochrome icons drawn from symbol glyphs of the installed fonts.
enum class Glyph { notifications, web, movie, trophy, toolbox, source, character, language, appShortcut, coffee, back, forward, link, copy, bin, verified, gear };

QIcon glyphIcon(Glyph glyph, const QColor& color, int size = 24);

}  // namespace talmora
