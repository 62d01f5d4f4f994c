#pragma once

#include "widgets/filled_button.h"
#include "widgets/glyph_icon.h"

namespace talmora {

// A button with a glyph and a translated label, in the theme's primary colour.
FilledButton* glyphButton(Glyph icon, const char* label, QWidget* parent);
// Gives a glyph button the shown theme's look: the primary colour, darker while
// pressed, its glyph and label in the colour that reads on it.
void styleGlyphButton(FilledButton* button);

}  // namespace talmora
