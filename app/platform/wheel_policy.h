#pragma once

class QAbstractScrollArea;
class QScrollBar;
class QWheelEvent;
class QWidget;

namespace talmora {

// A control that edits a value with the wheel (slider, combo box, drop-down) takes the
// wheel only once it has focus, from a click or Tab; until then a turn over it scrolls
// the nearest view around that scrolls vertically, and the value stays. A focused
// slider moves one step per notch. Set where each such control is made.
void takeWheelOnlyWhenFocused(QWidget* control);

// Hands a turn of the wheel to the nearest view around `from` that scrolls vertically.
// False (and the event ignored) when there is none.
bool scrollViewAround(QWidget* from, QWheelEvent* event);

// The one rule for a turn of the wheel over a row that scrolls sideways, over its
// content or over its bar: a sideways turn, or shift + wheel, moves `bar` (the row's;
// nullptr while the row fits); an up and down turn goes on to the nearest view around
// that scrolls vertically.
void wheelOverSidewaysRow(QWidget* over, QScrollBar* bar, QWheelEvent* event);

// Gives a sideways bar that rule for turns over the bar itself; a bar that no view
// scrolling vertically holds (a strip alone in a dialog, a row above a grid) takes every
// turn, up and down ones too, as the toolkit's bars do. Set where each such bar is made.
void takeOnlySidewaysWheel(QScrollBar* bar);
// The same for a scroll area that scrolls sideways, over its viewport and its bar.
void takeOnlySidewaysWheel(QAbstractScrollArea* area);

// Whole notches turned, away from the user positive; the part of a notch left over (from
// fine-grained wheels) is kept in `rest` for the next turn.
int wheelNotches(const QWheelEvent* event, int& rest);

}  // namespace talmora
