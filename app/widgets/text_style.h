#pragma once

#include <QColor>

class QLabel;
class QWidget;

namespace talmora {

// Sets a widget's font size and text colour through its font and palette (cheaper
// than a style sheet when many widgets show at once). An invalid colour keeps the
// widget's own.
void setTextStyle(QWidget* widget, int pixelSize, const QColor& colour = {});

// Makes a label's text selectable with the mouse. A selectable label lays its text out
// as a document on every change and size query, so the label turns into one only when
// it is first pressed; until then it shows and measures as a plain label.
void makeSelectable(QLabel* label);

// A plain, selectable text in black.
QLabel* selectableText(QWidget* parent, int pixelSize);

}  // namespace talmora
