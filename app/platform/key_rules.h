#pragma once

#include <QList>

class QWidget;

namespace talmora {

// Enter and Return press the focused button, wherever it is in the program, as Space does:
// an unmodified first press clicks it and its repeats do nothing; with Ctrl or Alt the key
// goes on as before. For the whole application; later calls do nothing.
void installEnterPresses();

// A control that Tab stops on: enabled, taking focus by Tab, not through a proxy.
bool isTabStop(const QWidget* w);

// The widgets inside `scope` that Tab reaches, in focus-chain order: visible, enabled,
// taking focus by Tab.
QList<QWidget*> tabStopsWithin(const QWidget* scope);

}  // namespace talmora
