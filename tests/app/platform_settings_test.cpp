/*
 * Checks how AppSettings resolves each key: a value set in code wins over an environment variable,
 * which wins over the INI file, which wins over the built-in default. Each test builds its own
 * AppSettings from a path, or from an empty QString for no file. Files are written into a
 * temporary directory through writeIni. init clears every settings variable before each slot, so
 * values from the real environment cannot change what a test sees. The last slots cover the
 * process-wide instance, the scoped test helpers and the choice of image host.
 */
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/app_settings.h"
#include "support/scoped_platform.h"

using talmora::AppSettings;

namespace {

// Sets an environment variable for one scope.
struct EnvGuard {
  // Holds a copy of the name, so the destructor can unset the variable even after the caller's
  // string has gone.
  QByteArray name;
  EnvGuard(const char* n, const QString& value) : name(n) { qputenv(n, value.toUtf8()); }
  // Unsets rather than restores, which relies on init having cleared the variable before the test.
  ~EnvGuard() { qunsetenv(name.constData()); }
};

}  // namespace

class PlatformSettingsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  // Writes the pairs as an INI file in the temporary directory and returns its path. sync()
  // flushes the file before returning, so an AppSettings built from that path sees the values.
  QString writeIni(const QString& name, const QList<QPair<QString, QString>>& values) {
    const QString f = dir_.filePath(name);
    QSettings ini(f, QSettings::IniFormat);
    for (const auto& [k, v] : values) ini.setValue(k, v);
    ini.sync();
    return f;
  }

private slots:
  void init() {
    // Qt Test runs init before every slot, so each test starts with no TALMORA_ variable set.
    for (const auto& e : AppSettings::entries()) qunsetenv(AppSettings::envName(e.key).toLatin1().constData());
    qunsetenv("TALMORA_SETTINGS");
  }

  // Every address has a default; the bearer token has none, and no default looks like one.
  void defaultsExceptTheToken() {
    // An empty path means no file. The default constructor would instead read the path from
    // TALMORA_SETTINGS.
    AppSettings s{QString()};
    for (const auto& e : AppSettings::entries()) {
      if (QLatin1String(e.key) == AppSettings::kContentToken) continue;
      QVERIFY2(s.find(e.key).has_value(), e.key);
      QVERIFY2(!s.value(e.key).isEmpty(), e.key);
      // No default may contain 32 lowercase hex characters, the shape a token would have.
      QVERIFY2(!s.value(e.key).contains(QRegularExpression("[0-9a-f]{32}")), e.key);
    }
    QVERIFY(!s.contentToken());
    QCOMPARE(s.accessCode(), QString("vqe"));
    QVERIFY(s.contentServer().startsWith("https://"));
    QVERIFY(s.imageBase().endsWith('/'));
    QVERIFY(s.imageBaseCn().endsWith('/'));
    QVERIFY(s.showcaseMirror().endsWith('/'));
    QVERIFY(s.sponsorPage().endsWith("/secret.html"));
    QVERIFY(!s.find("no_such_key"));
  }

  void envNames() {
    // The name is TALMORA_ followed by the key in upper case, for example image_base_cn becomes
    // TALMORA_IMAGE_BASE_CN.
    QCOMPARE(AppSettings::envName("content_server"), QString("TALMORA_CONTENT_SERVER"));
    QCOMPARE(AppSettings::envName("image_base_cn"), QString("TALMORA_IMAGE_BASE_CN"));
  }

  // Order: code override, then environment, then file, then default.
  void sourcesInOrder() {
    const QString f = writeIni("order.ini", {{"content_server", "http://127.0.0.1:1001"},
                                             {"visit_counter", "http://127.0.0.1:1002"},
                                             {"content_token", "abc123"}});
    // The guard below is created after s, yet it changes the result at once, so the environment is
    // read at each lookup and not when s is built.
    AppSettings s(f);
    QCOMPARE(s.contentServer(), QString("http://127.0.0.1:1001"));
    QCOMPARE(s.visitCounter(), QString("http://127.0.0.1:1002"));
    QCOMPARE(s.contentToken().value(), QString("abc123"));
    QCOMPARE(s.ratingService(), AppSettings{QString()}.ratingService());  // untouched key keeps its default

    {
      EnvGuard env("TALMORA_CONTENT_SERVER", "http://127.0.0.1:2001");
      QCOMPARE(s.contentServer(), QString("http://127.0.0.1:2001"));
      s.setOverride("content_server", "http://127.0.0.1:3001");
      QCOMPARE(s.contentServer(), QString("http://127.0.0.1:3001"));
      s.clearOverrides();
      QCOMPARE(s.contentServer(), QString("http://127.0.0.1:2001"));
    }
    // With the guard gone, the file's value 1001 shows again.
    QCOMPARE(s.contentServer(), QString("http://127.0.0.1:1001"));
  }

  void tokenFromEnvironmentAndBlankToken() {
    AppSettings s{QString()};
    {
      // A token made only of blanks counts as no token at all.
      EnvGuard env("TALMORA_CONTENT_TOKEN", "  ");
      QVERIFY(!s.contentToken());
    }
    EnvGuard env("TALMORA_CONTENT_TOKEN", "0123abcd");
    QCOMPARE(s.contentToken().value(), QString("0123abcd"));
  }

  void fileNamedByEnvironment() {
    const QString f = writeIni("named.ini", {{"showcase_service", "http://127.0.0.1:4001"}});
    EnvGuard env("TALMORA_SETTINGS", f);
    AppSettings s;
    QCOMPARE(s.fileName(), f);
    QCOMPARE(s.showcaseService(), QString("http://127.0.0.1:4001"));
  }

  void missingFileGivesDefaults() {
    // A path that does not exist is no error: every key gives its default.
    AppSettings s(dir_.filePath("absent.ini"));
    QCOMPARE(s.contentServer(), AppSettings{QString()}.contentServer());
  }

  void scopedHelpersRestore() {
    // instance() is shared by the whole process, so ScopedSetting has to put back the earlier
    // value when its scope ends.
    const QString before = AppSettings::instance().contentServer();
    {
      talmora::test::ScopedSetting s(AppSettings::kContentServer, "http://127.0.0.1:5001");
      QCOMPARE(AppSettings::instance().contentServer(), QString("http://127.0.0.1:5001"));
    }
    QCOMPARE(AppSettings::instance().contentServer(), before);
    {
      talmora::test::ScopedPreferences prefs;
      prefs.prefs().setUid("42");
      QCOMPARE(talmora::Preferences::instance().uid().value(), QString("42"));
      QVERIFY(talmora::Preferences::instance().fileName().endsWith("prefs.ini"));
    }
  }

  void imageHostFollowsDataSource() {
    AppSettings s{QString()};
    s.setOverride("image_base", "http://127.0.0.1:1/int/");
    s.setOverride("image_base_cn", "http://127.0.0.1:1/cn/");
    QCOMPARE(s.imageBaseFor(false), QString("http://127.0.0.1:1/int/"));
    QCOMPARE(s.imageBaseFor(true), QString("http://127.0.0.1:1/cn/"));
  }
};

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(PlatformSettingsTest)
#include "platform_settings_test.moc"
