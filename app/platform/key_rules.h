#pragma once

#include <QList>

#include <functional>

class QKeyEvent;
class QWidget;

namespace talmora {

// Enter and Return press the focused button, wherever it is in the program, as Space does:
// an unmodified first press clicks it and its repeats do nothing; with Ctrl or Alt the key
// goes on as before. For the whole application; later calls do nothing.
void installEnterPresses();

// The same rule for a control that is pressed like a button but is none (a tile, a row):
// for Enter, Return or Space without Ctrl or Alt, takes the key and calls `press` on its
// first press, not on its repeats, and returns true; false for any other key.
bool pressByKey(QKeyEvent* event, const std::function<void()>& press);

// A control that Tab stops on: enabled, taking focus by Tab, not through a proxy.
bool isTabStop(const QWidget* w);

// The widgets inside `scope` that Tab reaches, in focus-chain order: visible, enabled,
// taking focus by Tab.
QList<QWidget*> tabStopsWithin(const QWidget* scope);

}  // namespace talmora
