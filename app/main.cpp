// The program's entry point, read as a table of contents: the start-up's steps in order,
// each one a call into the file that holds it.
//
//   shell/start_timing    what `--measure-startup` prints, from the process's start on
//   shell/start_heap      the heap's settings while the window is built
//   calc/global_state     the calculation state, made before anything else runs
//   shell/application     the process and application set-up (assets, translations,
//                         themes, every panel registration)
//   services/session      the start task (catalogue load, restore of the saved build),
//                         the autosave and keeping the build for the next start
//   shell/main_window     the window and its pages; closing it, quitting and a
//                         termination signal (platform/termination_watch) keep the build
//
// How a change travels from a control to the screen: ARCHITECTURE.md.

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <utility>

#include "calc/global_state.h"
#include "platform/termination_watch.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/start_heap.h"
#include "shell/start_timing.h"

int main(int argc, char** argv) {
  talmora::StartTiming timing;
  talmora::beginStartHeap();
  talmora::GlobalState::instance();
  talmora::prepareProcess();

  QApplication app(argc, argv);
  QApplication::setApplicationName("Talmora");
  QApplication::setOrganizationName("Talmora");
  const bool measure = QApplication::arguments().contains("--measure-startup");
  talmora::setupApplication();
  // A termination signal quits as a close does, keeping the build for the next start.
  talmora::TerminationWatch termination;
  if (const QStringList missing = talmora::missingProgramData(QApplication::applicationDirPath()); !missing.isEmpty()) {
    const QString text = talmora::missingProgramDataMessage(missing);
    std::fprintf(stderr, "%s\n", qPrintable(text));
    QMessageBox::critical(nullptr, QApplication::applicationName(), text);
    return 1;
  }

  talmora::StartupHooks hooks = talmora::defaultStartupHooks();
  if (measure) hooks = timing.timed(std::move(hooks));
  talmora::MainWindow window({}, hooks);
  talmora::endStartHeapAfterLoad(window);
  if (measure) {
    timing.watch(window);
    // Measured at a fixed size, where every column is on screen.
    window.resize(1600, 1000);
    window.show();
  } else {
    window.showAtStart();
  }
  return QApplication::exec();
}
