#pragma once

#include <QColor>
#include <QString>

#include "lines/panel_model.h"

class QLabel;
class QWidget;

namespace talmora {

// Text styles of the bar rows.
enum class RowText { selectable, plain };

// A label in the bar rows' text size; selectable text can be marked with the mouse.
QLabel* makeRowLabel(QWidget* parent, RowText text);
// A text colour; no colour keeps the parent's text colour.
void setTextColor(QLabel* label, const QColor& colour);

// The palette colour of a model colour; invalid (no colour) for Swatch::none.
QColor paletteColor(const colour::Colour& colour);
// The colour a text of a model colour takes on the cards: the nearest shade of it that
// reads there. Bars and swatches keep paletteColor.
QColor textColor(const colour::Colour& colour);
// A label with each key piece in the interface language.
QString translatedLabel(const lines::LabelText& label);

}  // namespace talmora
