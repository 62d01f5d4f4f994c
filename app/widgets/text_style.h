#pragma once

#include <QColor>

class QLabel;
class QWidget;

namespace talmora {

// Sets a widget's font size and text colour through its font and palette (cheaper
// than a style sheet when many widgets show at once). An invalid colour keeps the
// widget's own.
void setTextStyle(QWidget* widget, int pixelSize, const QColor& colour = {});

// A plain, selectable text in black.
QLabel* selectableText(QWidget* parent, int pixelSize);

}  // namespace talmora
