#pragma once

#include <QColor>

#include "widgets/paint/text_label.h"

class QLabel;
class QMouseEvent;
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

// For a widget that paints texts and turns one into a selectable label where it is
// pressed: the label takes that press and, through the widget, the moves and the
// release after it.
class PressedLabel {
public:
  explicit PressedLabel(QWidget* host) : host_(host) {}
  // Gives `label` this press.
  void press(QLabel* label, QMouseEvent* event);
  // The host's handlers: true when the event went to the pressed label (moves only
  // while a button is down).
  bool move(QMouseEvent* event);
  bool release(QMouseEvent* event);
  // The text cursor over a text while no button is down.
  void hover(QMouseEvent* event, bool overText);
  // A label that is about to go.
  void forget(const QLabel* label);

private:
  bool forward(QMouseEvent* event);

  QWidget* host_;
  QLabel* label_ = nullptr;
};

// A plain, selectable text in black.
TextLabel* selectableText(QWidget* parent, int pixelSize);

}  // namespace talmora
