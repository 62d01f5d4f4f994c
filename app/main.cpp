#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "calc/global_state.h"
#include "calc/phase_clock.h"
#include "components/main_frame.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace {

// Milliseconds from the process's start to now (0 where the system does not say).
double msSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  // The fields after the command's closing parenthesis; the start time is the 22nd field.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i) {
  }
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - std::stod(field) / ticks * 1e3;
}

// One step of the start: wall-clock and UI-thread CPU milliseconds.
void printPhase(const std::string& name, double ms, double cpuMs) {
  std::printf("%s-ms: %.1f\n%s-cpu-ms: %.1f\n", name.c_str(), ms, name.c_str(), cpuMs);
  std::fflush(stdout);
}

double wallMs(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  const double beforeMain = msSinceProcessStart();
  const double cpuBeforeMain = talmora::phase::threadCpuMs();
  // The calculation state exists before anything else runs.
  talmora::GlobalState::instance();

  QApplication app(argc, argv);
  QApplication::setApplicationName("Talmora");
  QApplication::setOrganizationName("Talmora");
  const bool measure = QApplication::arguments().contains("--measure-startup");

  talmora::setupApplication();
  talmora::StartupHooks hooks = talmora::defaultStartupHooks();
  if (measure) {
    // Times each start-up step from main(); the process start is the time before main().
    printPhase("process-start", beforeMain, cpuBeforeMain);
    auto timed = [&clock](const char* name, auto step) {
      return [&clock, name, step](auto&&... args) {
        const double start = wallMs(clock);
        const double cpuStart = talmora::phase::threadCpuMs();
        step(args...);
        printPhase(name, wallMs(clock) - start, talmora::phase::threadCpuMs() - cpuStart);
        printPhase(std::string(name) + "-end", wallMs(clock), talmora::phase::threadCpuMs());
      };
    };
    hooks.initData = timed("catalogue-load", hooks.initData);
    hooks.restoreBuild = timed("restore", hooks.restoreBuild);
  }
  talmora::MainWindow window({}, hooks);
  if (measure) {
    printPhase("window-built", wallMs(clock), talmora::phase::threadCpuMs());
    // Prints the time to the first frame and to the first frame with the panels, then quits.
    auto* probe = new talmora::StartupProbe(&window, clock, &app);
    QObject::connect(probe, &talmora::StartupProbe::firstFrame, [](qint64 ms) {
      printPhase("first-frame", static_cast<double>(ms), talmora::phase::threadCpuMs());
    });
    QObject::connect(window.homePage()->mainFrame(), &talmora::MainFrame::loadedChanged, [&clock](bool loaded) {
      if (loaded) printPhase("panels-built", wallMs(clock), talmora::phase::threadCpuMs());
    });
    QObject::connect(probe, &talmora::StartupProbe::panelsFrame, [](qint64 ms) {
      printPhase("panels-frame", static_cast<double>(ms), talmora::phase::threadCpuMs());
      QTimer::singleShot(0, qApp, &QApplication::quit);
    });
    QTimer::singleShot(20000, qApp, &QApplication::quit);
  }
  if (measure) {
    // Measured at a fixed size, where every column is on screen.
    window.resize(1600, 1000);
    window.show();
  } else {
    window.showAtStart();
  }
  return QApplication::exec();
}
