#pragma once

#include <QtTest>

#include <memory>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "platform/app_settings.h"
#include "platform/translator.h"
#include "support/fake_http_server.h"

namespace talmora::test {

// The start of a test of panels that ask a server: settings from no file and no
// environment (each test points the addresses it needs at `server`), the fake server
// started, English tables and a fresh calculation state.
inline void startServedApp(FakeHttpServer& server) {
  qunsetenv("TALMORA_SETTINGS");
  for (const AppSettings::Entry& e : AppSettings::entries()) qunsetenv(qPrintable(AppSettings::envName(e.key)));
  AppSettings::setInstance(std::make_unique<AppSettings>(QString()));
  QVERIFY(server.start());
  Translator::instance().setLocale("en", nullptr);
  GlobalState::instance().reset();
  resetValues();
}

}  // namespace talmora::test
