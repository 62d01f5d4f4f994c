#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "platform/app_settings.h"
#include "platform/preferences.h"

namespace talmora::test {

// Gives the process a fresh preference store in a temporary file for one scope, so that
// tests neither read nor write the user's own preferences.
class ScopedPreferences {
public:
  ScopedPreferences() {
    Preferences::setInstance(std::make_unique<Preferences>(dir_.filePath(QStringLiteral("prefs.ini"))));
  }
  ~ScopedPreferences() { Preferences::setInstance(nullptr); }
  ScopedPreferences(const ScopedPreferences&) = delete;
  ScopedPreferences& operator=(const ScopedPreferences&) = delete;

  Preferences& prefs() { return Preferences::instance(); }

private:
  QTemporaryDir dir_;
};

// Points one setting (e.g. AppSettings::kContentServer) at a test value for one scope.
class ScopedSetting {
public:
  ScopedSetting(const QString& key, const QString& value) : key_(key) {
    AppSettings::instance().setOverride(key, value);
  }
  ~ScopedSetting() { AppSettings::instance().clearOverride(key_); }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
  QString key_;
};

}  // namespace talmora::test
