#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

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

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
constexpr int kUsualHeapStep = 128 * 1024;  // the library's own value for each setting below
#endif

// Building the window touches tens of megabytes of fresh heap, a page fault for every
// 4 KB page. For the start, the heap grows once by a large step backed by 2 MB pages
// where the system allows them, and keeps it; large blocks come from it too: a few
// hundred faults instead of thousands.
void beginStartHeap() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  constexpr int kStep = 64 << 20;
  constexpr std::uintptr_t kPage = std::uintptr_t{2} << 20;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 2 * kStep);
  mallopt(M_TOP_PAD, kStep);
  // Small blocks until the heap grows once, then the new range is marked.
  char* const start = static_cast<char*>(sbrk(0));
  std::vector<void*> blocks;
  while (static_cast<char*>(sbrk(0)) == start && blocks.size() < 64) blocks.push_back(std::malloc(64 << 10));
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  for (void* b : blocks) std::free(b);
  mallopt(M_TOP_PAD, kUsualHeapStep);
  const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(start) + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t to = end & ~(kPage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

// After the start the heap hands out and gives back memory in the usual steps again.
void endStartHeap() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  mallopt(M_MMAP_THRESHOLD, kUsualHeapStep);
  mallopt(M_TRIM_THRESHOLD, kUsualHeapStep);
  malloc_trim(0);
#endif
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
  beginStartHeap();
  // The calculation state exists before anything else runs.
  talmora::GlobalState::instance();
  talmora::prepareProcess();

  QApplication app(argc, argv);
  QApplication::setApplicationName("Talmora");
  QApplication::setOrganizationName("Talmora");
  const bool measure = QApplication::arguments().contains("--measure-startup");

  talmora::setupApplication();
  if (const QStringList missing = talmora::missingProgramData(QApplication::applicationDirPath()); !missing.isEmpty()) {
    const QString text = talmora::missingProgramDataMessage(missing);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    QMessageBox::critical(nullptr, QApplication::applicationName(), text);
    return 1;
  }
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
  QObject::connect(window.homePage()->mainFrame(), &talmora::MainFrame::loadedChanged, qApp, [](bool loaded) {
    if (loaded) QTimer::singleShot(1000, qApp, [] { endStartHeap(); });
  });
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
