/*
 * Prints the start's timing. The constructor starts the clock and reads the time spent before
 * main. timed wraps the catalogue-load and restore hooks so each prints its own cost. watch prints
 * the window's milestones and quits after the panels' first frame.
 */
#include "shell/start_timing.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>

#include "calc/phase_clock.h"
#include "components/main_frame.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace talmora {

namespace {

// Milliseconds from the process's start to now (0 where the system does not say).
double msSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  // The fields after the command's closing parenthesis; the start time is the 22nd field.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  // Leaves field holding the 22nd field, the start time in clock ticks since boot.
  for (int i = 3; i <= 22 && rest >> field; ++i) {
  }
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  // Ticks over _SC_CLK_TCK give seconds since boot, matching CLOCK_BOOTTIME: 250 ticks at 100 per
  // second means a start 2500 ms after boot.
  return nowMs - std::stod(field) / ticks * 1e3;
}

// One step of the start: wall-clock and UI-thread CPU milliseconds.
void printPhase(const std::string& name, double ms, double cpuMs) {
  std::printf("%s-ms: %.1f\n%s-cpu-ms: %.1f\n", name.c_str(), ms, name.c_str(), cpuMs);
  std::fflush(stdout);
}

double wallMs(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

}  // namespace

StartTiming::StartTiming() {
  clock_.start();
  beforeMain_ = msSinceProcessStart();
  cpuBeforeMain_ = phase::threadCpuMs();
}

StartupHooks StartTiming::timed(StartupHooks hooks) {
  // The process start is the time before main().
  printPhase("process-start", beforeMain_, cpuBeforeMain_);
  // The wrappers hold this, so the StartTiming must outlive the hooks it returns.
  auto timed = [this](const char* name, auto step) {
    return [this, name, step](auto&&... args) {
      const double start = wallMs(clock_);
      const double cpuStart = phase::threadCpuMs();
      step(args...);
      printPhase(name, wallMs(clock_) - start, phase::threadCpuMs() - cpuStart);
      // The "-end" line is measured from the clock's start, the line above only covers the step
      // itself.
      printPhase(std::string(name) + "-end", wallMs(clock_), phase::threadCpuMs());
    };
  };
  hooks.initData = timed("catalogue-load", hooks.initData);
  hooks.restoreBuild = timed("restore", hooks.restoreBuild);
  return hooks;
}

void StartTiming::watch(MainWindow& window) {
  printPhase("window-built", wallMs(clock_), phase::threadCpuMs());
  auto* probe = new StartupProbe(&window, clock_, qApp);
  QObject::connect(probe, &StartupProbe::firstFrame,
                   [](qint64 ms) { printPhase("first-frame", static_cast<double>(ms), phase::threadCpuMs()); });
  QObject::connect(window.homePage()->mainFrame(), &MainFrame::loadedChanged, [this](bool loaded) {
    if (loaded) printPhase("panels-built", wallMs(clock_), phase::threadCpuMs());
  });
  QObject::connect(probe, &StartupProbe::panelsFrame, [](qint64 ms) {
    printPhase("panels-frame", static_cast<double>(ms), phase::threadCpuMs());
    // A zero timer lets this signal's handlers return before the loop ends.
    QTimer::singleShot(0, qApp, &QApplication::quit);
  });
  // Ends the run after 20 s if panelsFrame never comes.
  QTimer::singleShot(20000, qApp, &QApplication::quit);
}

}  // namespace talmora
