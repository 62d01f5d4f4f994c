#pragma once

#include <optional>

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

// The pixels a turn of the wheel moves a row that scrolls sideways by `singleStep` a line:
// a sideways turn (to the left: negative, the row moves right), or an up and down turn
// with shift held while the row can scroll. Nothing for a turn that belongs to the view
// around.
std::optional<int> sidewaysWheelPixels(const QWheelEvent* event, int singleStep, bool scrolls);

// Whole notches turned, away from the user positive; the part of a notch left over (from
// fine-grained wheels) is kept in `rest` for the next turn.
int wheelNotches(const QWheelEvent* event, int& rest);

}  // namespace talmora
