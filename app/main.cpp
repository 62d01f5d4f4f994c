#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

#include "calc/global_state.h"
#include "shell/application.h"
#include "shell/main_window.h"

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  // The calculation state exists before anything else runs.
  talmora::GlobalState::instance();

  QApplication app(argc, argv);
  QApplication::setApplicationName("Talmora");
  QApplication::setOrganizationName("Talmora");
  const bool measure = QApplication::arguments().contains("--measure-startup");

  talmora::setupApplication();
  talmora::MainWindow window;
  if (measure) {
    // Prints the time to the first frame and to the first frame with the panels, then quits.
    auto* probe = new talmora::StartupProbe(&window, clock, &app);
    QObject::connect(probe, &talmora::StartupProbe::firstFrame, [](qint64 ms) {
      std::printf("first-frame-ms: %lld\n", static_cast<long long>(ms));
      std::fflush(stdout);
    });
    QObject::connect(probe, &talmora::StartupProbe::panelsFrame, [](qint64 ms) {
      std::printf("panels-frame-ms: %lld\n", static_cast<long long>(ms));
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QApplication::quit);
    });
    QTimer::singleShot(20000, qApp, &QApplication::quit);
  }
  window.showAtStart();
  return QApplication::exec();
}
