#pragma once

#include <functional>

class QWidget;

namespace talmora {

// Updates of widgets that lie wholly below what their scroll areas show are held back.
// A held update runs just before its window paints once the widget has come up into
// view (a scroll, a resize or a layout above it brought it there), or once the program
// has had a moment without new updates, whichever comes first. A newer update of the
// widget takes the held one's place; an update run at once drops it.

// Whether `widget` is shown and lies wholly below the part of its scroll areas that
// shows. Widgets above the view are not below: their height moves what shows.
bool liesBelowView(const QWidget* widget);

// Whether an update of `widget` can wait, as it lies below the view: the caller then holds
// it. When it cannot, the update held for the widget is dropped: the caller runs its own.
bool updateCanWait(QWidget* widget);

// Holds `update` for `widget`, in place of the update held for it before.
void holdUpdate(QWidget* widget, std::function<void()> update);

// Forgets the update held for `widget`, if any.
void dropHeldUpdate(QWidget* widget);

// Runs every held update now, those of widgets still below the view too.
void runHeldUpdates();

// How many updates are held.
int heldUpdateCount();

}  // namespace talmora
