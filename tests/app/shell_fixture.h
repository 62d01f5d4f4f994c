#pragma once

// Shared set-up of the shell tests: a temporary preference store, remote
// addresses pointed at a fake server on 127.0.0.1, English tables and a fresh
// calculation state.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "calc/buff.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/managers.h"
#include "platform/app_settings.h"
#include "platform/preferences.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "support/fake_http_server.h"

namespace talmora::test {

struct ShellEnv {
  QTemporaryDir dir;
  FakeHttpServer server;

  ShellEnv() {
    QVERIFY(dir.isValid());
    Preferences::setInstance(std::make_unique<Preferences>(dir.filePath("prefs.ini")));
    QVERIFY(server.start());
    auto& s = AppSettings::instance();
    s.clearOverrides();
    s.setOverride(AppSettings::kContentServer, server.baseUrl());
    s.setOverride(AppSettings::kVisitCounter, server.baseUrl());
    s.setOverride(AppSettings::kVisitCounterNamespace, "talmora-test");
    Translator::instance().setLocale("en", nullptr);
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

}  // namespace talmora::test
