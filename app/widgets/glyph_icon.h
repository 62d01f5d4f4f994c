#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace talmora {

// The program's small one-colour icons: symbol glyphs of the installed fonts and
// shapes drawn on a 24-unit square, all from one table.
enum class Glyph {
  // glyphs
  notifications,
  web,
  movie,
  trophy,
  toolbox,
  source,
  character,
  language,
  appShortcut,
  coffee,
  back,
  bin,
  verified,
  gear,
  // drawn shapes
  menu,
  book,
  arrowLeft,
  arrowRight,
  share,
  list,
  paste,
  save,
  link,
  copy,
  close,
  download,
};

// The icon in a colour, `size` pixels square (drawn at twice that for sharp screens).
QIcon glyphIcon(Glyph glyph, const QColor& color, int size = 24);

}  // namespace talmora
