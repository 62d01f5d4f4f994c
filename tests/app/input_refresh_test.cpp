// The input panels inside the main frame: plugged into their slots, and one slider
// change recomputes and refreshes every panel on screen quickly.
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

#include <algorithm>
#include <ctime>
#include <vector>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "components/artifact_panel.h"
#include "components/character_panel.h"
#include "shell/panels.h"
#include "components/main_frame.h"
#include "components/weapon_panel.h"
#include "shell/panels.h"
#include "services/state_bridge.h"
#include "widgets/stop_slider.h"

using namespace talmora;

namespace {

// Sorts a copy, so the caller's vector keeps its order, and returns the upper middle for an even
// count (index 2 of 4); v must not be empty.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Milliseconds of CPU time of this thread: the work itself, whatever else the machine runs.
double threadCpuMs() {
#ifdef __linux__
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
#else
  // Elsewhere it falls back to wall time since the first call, so the figures include time when
  // this thread was not running.
  static QElapsedTimer wall;
  if (!wall.isValid()) wall.start();
  return static_cast<double>(wall.nsecsElapsed()) / 1e6;
#endif
}

}  // namespace

// One MainFrame is built in initTestCase and shared by all tests, so the slot checks and the
// timings use the same window.
class InputRefreshTest : public QObject {
  Q_OBJECT
private slots:
  // The state is reset and the bridge attached before the data loads, and the panels are installed
  // and registered before the frame is built, so the frame finds them for its slots.
  void initTestCase() {
    GlobalState::instance().reset();
    resetValues();
    StateBridge::instance().attach();
    initData();
    installPanels();
    registerInputPanels();
    frame_ = new MainFrame({});
    frame_->resize(1400, 1000);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_));
    // The frame finishes loading later; QTRY_VERIFY spins events until it does.
    QTRY_VERIFY(frame_->isLoaded());
  }

  void cleanupTestCase() { delete frame_; }

  void panelsArePluggedIntoTheirSlots() {
    QVERIFY(qobject_cast<CharacterBasic*>(frame_->panel(PanelSlot::characterBasic)));
    QVERIFY(qobject_cast<WeaponPanel*>(frame_->panel(PanelSlot::weaponPanel)));
    QVERIFY(qobject_cast<ArtifactPanel*>(frame_->panel(PanelSlot::artifactPanel)));
    auto* character = static_cast<CharacterBasic*>(frame_->panel(PanelSlot::characterBasic));
    // Wider than 1200: the character panel takes the frame's panel height.
    QCOMPARE(character->panelHeight(), frame_->panelHeight());
    QCOMPARE(character->height(), static_cast<int>(frame_->panelHeight()));
    // At 1200 wide the frame tells it so, and its content decides its height.
    frame_->resize(1200, 1000);
    QTRY_COMPARE(character->height(), character->scrollArea()->widget()->sizeHint().height());
    frame_->resize(1400, 1000);
    QTRY_COMPARE(character->height(), static_cast<int>(frame_->panelHeight()));
  }

  void oneSliderChangeRefreshesEveryPanelWithin8ms() {
    auto* character = static_cast<CharacterBasic*>(frame_->panel(PanelSlot::characterBasic));
    auto* artifacts = static_cast<ArtifactPanel*>(frame_->panel(PanelSlot::artifactPanel));
    StopSlider* level = character->slider(CharacterBasic::level);
    StateBridge& bridge = StateBridge::instance();
    std::vector<double> refreshed;
    std::vector<double> painted;
    std::vector<double> cpu;
    std::vector<double> engine;
    // 80 rounds alternate between stops 8 and 9, so every write is a real change and exactly one
    // refresh must follow it.
    for (int i = 0; i < 80; ++i) {
      const int refreshesBefore = bridge.refreshCount();
      QElapsedTimer clock;
      clock.start();
      const double cpu0 = threadCpuMs();
      // The handler writes the state; the engine runs; the panels refresh on the next turn.
      level->applyUserValue(level->stopValue(i % 2 == 0 ? 8 : 9));
      while (bridge.pending()) QCoreApplication::processEvents();
      refreshed.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
      frame_->repaint();
      painted.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
      cpu.push_back(threadCpuMs() - cpu0);
      QCOMPARE(bridge.refreshCount(), refreshesBefore + 1);
      const double e0 = threadCpuMs();
      // The engine runs again outside the timed round, to measure its CPU cost on its own.
      GlobalState::instance().runEngine();
      engine.push_back(threadCpuMs() - e0);
    }
    // The last round is i = 79, which is odd, so the level ends on stop 9, that is 90.
    QCOMPARE(character->rowText(CharacterBasic::level)->text(), QString("Lv: 90"));
    QCOMPARE(artifacts->slotRow(ArtifactType::flower)->levelText()->text(), QString("Lv: 20"));
    qInfo("slider change -> engine -> in-place refresh of every panel: wall median %.3f ms, max %.3f ms",
          median(refreshed), *std::max_element(refreshed.begin(), refreshed.end()));
    qInfo("... plus a full synchronous repaint of the window: wall median %.3f ms; UI thread CPU median %.3f ms",
          median(painted), median(cpu));
    qInfo("... of which the engine alone: CPU median %.3f ms", median(engine));
    auto* weapon = static_cast<WeaponPanel*>(frame_->panel(PanelSlot::weaponPanel));
    std::vector<double> own;
    // Calls the three panels' refresh directly, 40 times, to separate their own cost from the
    // engine's and the bridge's.
    for (int i = 0; i < 40; ++i) {
      const double c0 = threadCpuMs();
      character->refresh();
      weapon->refresh();
      artifacts->refresh();
      own.push_back(threadCpuMs() - c0);
    }
    qInfo("... of which the three input panels' own refresh: CPU median %.3f ms", median(own));
#ifdef NDEBUG
    // The 8 ms limit applies only in release builds; debug builds just log the timings.
    QVERIFY2(median(cpu) < 8.0, qPrintable(QString::number(median(cpu))));
#endif
  }

private:
  // Owned by the test and deleted in cleanupTestCase.
  MainFrame* frame_ = nullptr;
};

QTEST_MAIN(InputRefreshTest)
#include "input_refresh_test.moc"
