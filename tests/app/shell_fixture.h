#pragma once

// Shared set-up of the shell tests: a temporary preference store, remote
// addresses pointed at a fake server on 127.0.0.1, English tables and a fresh
// calculation state.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include "calc/buff.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/managers.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "platform/app_settings.h"
#include "platform/preferences.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "shell/main_window.h"
#include "support/at_rest.h"
#include "support/fake_http_server.h"
#include "support/served_app.h"

namespace talmora::test {

struct ShellEnv {
  QTemporaryDir dir;
  FakeHttpServer server;

  ShellEnv() {
    QVERIFY(dir.isValid());
    Preferences::setInstance(std::make_unique<Preferences>(dir.filePath("prefs.ini")));
    startServedApp(server);
    auto& s = AppSettings::instance();
    s.setOverride(AppSettings::kContentServer, server.baseUrl());
    s.setOverride(AppSettings::kVisitCounter, server.baseUrl());
    s.setOverride(AppSettings::kVisitCounterNamespace, "talmora-test");
    resetState();
  }

  ~ShellEnv() {
    AppSettings::instance().clearOverrides();
    Preferences::setInstance(nullptr);
  }

  static void resetState() {
    GlobalState::instance().reset();
    resetValues();
    StateBridge::instance().attach();
    CharacterManager::reset();
    WeaponManager::reset();
    ArtifactManager::reset();
    BuffPool::clearForTests();
  }
};

// A top-level window holding one main frame.
struct FrameWindow {
  QWidget window;
  MainFrame* frame;
  explicit FrameWindow(
      QSize size, std::function<void()> onImportUid = [] {}) {
    window.resize(size);
    frame = new MainFrame(std::move(onImportUid), &window);
    frame->resize(size);
    window.show();
  }
  // Activates the window (keys go to it) and waits for the loaded frame; false when either
  // does not come.
  bool activeAndLoaded() {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([this] { return frame->isLoaded(); }, kEventWaitMs);
  }
  // Resizes the window and the frame, then lets the frame tell its panels.
  void resize(QSize size) {
    window.resize(size);
    frame->resize(size);
    QCoreApplication::processEvents();
  }
};

// Shows `w` at `size` and waits for its start tasks and its panels; null when they do not come.
inline MainFrame* showLoaded(MainWindow& w, QSize size) {
  QSignalSpy started(w.session(), &Session::startTaskFinished);
  w.resize(size);
  w.show();
  // The start task may run while the window is exposed, before the wait.
  if (!QTest::qWaitForWindowExposed(&w) || !caught(started)) return nullptr;
  MainFrame* frame = w.homePage()->mainFrame();
  return QTest::qWaitFor([frame] { return frame->isLoaded(); }, kEventWaitMs) ? frame : nullptr;
}

}  // namespace talmora::test
