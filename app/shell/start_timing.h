#pragma once

// What `--measure-startup` prints: each step of the start as "<step>-ms" (wall clock)
// and "<step>-cpu-ms" (UI-thread CPU), from the process's start to the first frame that
// shows the loaded panels; then the program quits.

#include <QElapsedTimer>

#include "services/session.h"

namespace talmora {

class MainWindow;

class StartTiming {
public:
  // Starts the clock; made first thing in main().
  StartTiming();

  // Prints the time before main(), then the hooks that print the catalogue load and
  // the restore of the saved build as they run.
  StartupHooks timed(StartupHooks hooks);

  // Prints that the window is built, then its first frame, the panels' load and their
  // first frame, and quits after that (or after 20 s).
  void watch(MainWindow& window);

private:
  QElapsedTimer clock_;
  double beforeMain_ = 0;
  double cpuBeforeMain_ = 0;
};

}  // namespace talmora
