#pragma once

#include <QtTest>

#include <functional>
#include <memory>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "platform/app_settings.h"
#include "platform/translator.h"
#include "services/startup_services.h"
#include "support/fake_http_server.h"

namespace talmora::test {

// The start of a test of panels that ask a server: settings from no file and no
// environment (each test points the addresses it needs at `server`), the fake server
// started, English tables, a fresh calculation state and, when `wire` is given, what it
// hooks to the state (the panels' bridge, the engine) before the shipped catalogue loads.
inline void startServedApp(FakeHttpServer& server, const std::function<void()>& wire = {}) {
  qunsetenv("TALMORA_SETTINGS");
  for (const AppSettings::Entry& e : AppSettings::entries()) qunsetenv(qPrintable(AppSettings::envName(e.key)));
  AppSettings::setInstance(std::make_unique<AppSettings>(QString()));
  QVERIFY(server.start());
  Translator::instance().setLocale("en", nullptr);
  GlobalState::instance().reset();
  resetValues();
  if (!wire) return;
  wire();
  runCatalogueLoad();
}

}  // namespace talmora::test
