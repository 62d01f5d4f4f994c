/*
 * Tests of the application's start: the version and notice requests and how their answers fill the
 * shared values, the choice of start locale, where shipped data is looked up, and the autosave and
 * restore of a stored build, including stored texts that cannot be applied and a damaged copy of
 * the shipped files. Each test first builds a test::ShellEnv, then a Session with its timings and
 * hooks, then a HomePage on that session. It then waits on the session's startTaskFinished or
 * autosaved signal before reading GlobalState, vals() and Preferences. Private helpers make a
 * saved build of another character, copy the shipped assets with one file spoiled, and read a stat
 * card's headline.
 */
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include <nlohmann/json.hpp>

#include "calc/buildcalc.h"
#include "calc/load_sequence.h"
#include "catalogue/asset_reader.h"
#include "components/home_page.h"
#include "shell/application.h"
#include "shell/panels.h"
#include "widgets/image_view.h"
#include "platform/message_bar.h"
#include "record/build_apply.h"
#include "record/build_record.h"
#include "platform/clipboard.h"
#include "services/paste_build.h"
#include "services/server_info.h"
#include "services/session.h"
#include "services/startup_services.h"
#include "shell_fixture.h"
#include "widgets/stat_card.h"

using namespace talmora;

namespace {

// Hooks that leave the catalogue alone, for the request tests.
StartupHooks idleHooks() {
  // Every hook does nothing, and the one that returns text returns an empty JSON object; sessions
  // built with these are used where only the server traffic and answers are checked.
  return StartupHooks{[] {}, [] { return std::string("{}"); }, [](const QString&) {}};
}

// A far-off autosave, for tests that do not look at it.
constexpr StartupTimings kNoAutosave{3600000, 3600000};

// Shows `home` and counts in `bars` each bar that shows over it from now on.
void showCountingBars(HomePage& home, int& bars) {
  home.resize(1600, 1000);
  home.show();
  // Connected after show(), so only bars that appear from now on are counted; a change to no bar
  // (a null pointer) is not counted. `bars` is captured by reference, so the caller must keep it
  // alive as long as `home`, which is the connection's context.
  QObject::connect(MessageBarHost::of(&home), &MessageBarHost::currentChanged, &home, [&bars](MessageBar* bar) {
    if (bar) ++bars;
  });
}

}  // namespace

// Start-up tests; test functions with a `_data` twin run once per row of that table.
class StartupTest : public QObject {
  Q_OBJECT
private slots:
  void versionAndNotices_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("versionBody");
    QTest::addColumn<QString>("serverVersion");
    QTest::addColumn<bool>("hasNewVersion");
    QTest::addColumn<QString>("emergency");
    QTest::addColumn<QString>("history");
    // Builds a version answer, e.g. body("3.3") gives {"data":{"attributes":{"version":"3.3"}}}.
    auto body = [](const char* v) { return QByteArray(R"({"data":{"attributes":{"version":")") + v + "\"}}}"; };
    // "3.10" reads as the number 3.1, below 3.2.
    QTest::newRow("same") << "en" << 200 << body("3.2") << "3.2" << false << "E-en"
                          << "H-en";
    QTest::newRow("3.10") << "en" << 200 << body("3.10") << "3.10" << false << "E-en"
                          << "H-en";
    // 3.3 is above the start version 3.2, so a newer version is flagged.
    QTest::newRow("3.3") << "en" << 200 << body("3.3") << "3.3" << true << "E-en"
                         << "H-en";
    // The locale picks which notice fields are read: ja reads the "jp" fields, zh_CN the "cn"
    // fields.
    QTest::newRow("japanese") << "ja" << 200 << body("3.3") << "3.3" << true << "E-jp"
                              << "H-jp";
    QTest::newRow("chinese") << "zh_CN" << 200 << body("3.3") << "3.3" << true << "E-cn"
                             << "H-cn";
    // A failed version answer sets nothing: the start values stay.
    QTest::newRow("404") << "en" << 404 << body("9.9") << "3.2" << false << ""
                         << "";
    // A 200 answer whose body is not JSON is treated like the 404: nothing changes.
    QTest::newRow("not json") << "en" << 200 << QByteArray("<html>") << "3.2" << false << ""
                              << "";
  }
  void versionAndNotices() {
    QFETCH(QString, locale);
    QFETCH(int, status);
    QFETCH(QByteArray, versionBody);
    QFETCH(QString, serverVersion);
    QFETCH(bool, hasNewVersion);
    QFETCH(QString, emergency);
    QFETCH(QString, history);
    test::ShellEnv env;
    // The locale is set before the fetch because the notice suffix is chosen from it.
    Translator::instance().setLocale(locale, nullptr);
    // The version route answers with the row's status, so the 404 row's body is never read.
    env.server.route("GET", "/api/version", test::ScriptedReply::json(versionBody, status));
    // The notice answer carries all three languages; only the fields for the current suffix should
    // reach vals().
    env.server.route("GET", "/api/notificaiton",
                     test::ScriptedReply::json(R"({"data":{"attributes":{)"
                                               R"("emergencycn":"E-cn","historycn":"H-cn",)"
                                               R"("emergencyen":"E-en","historyen":"H-en",)"
                                               R"("emergencyjp":"E-jp","historyjp":"H-jp"}}})"));
    Session session(kNoAutosave, idleHooks());
    HomePage home("t", session);
    QSignalSpy fetched(&home, &HomePage::serverInfoFetched);
    // The fetch is started directly and its end is awaited through serverInfoFetched.
    home.fetchserverversion();
    QVERIFY(fetched.wait(5000));
    QCOMPARE(QString::fromStdString(vals().serverVersion), serverVersion);
    QCOMPARE(vals().hasNewVersion, hasNewVersion);
    QCOMPARE(QString::fromStdString(vals().emergencyNotice), emergency);
    QCOMPARE(QString::fromStdString(vals().historyNotice), history);
    // Set back so the next row and the later tests start in English.
    Translator::instance().setLocale("en", nullptr);
  }

  void requestsAtStart() {
    test::ShellEnv env;
    Session session(kNoAutosave, idleHooks());
    HomePage home("t", session);
    QSignalSpy started(&session, &Session::startTaskFinished);
    // The session sends its start requests by itself; no fetch is called here.
    QVERIFY(started.wait(5000));
    // Exactly these three requests are expected, each a GET.
    QVERIFY(env.server.waitForRequests(3));
    QStringList paths;
    for (const auto& r : env.server.requests()) {
      paths << r.path;
      QCOMPARE(r.method, QByteArray("GET"));
    }
    // Sorted because the order in which the requests arrive is not fixed.
    paths.sort();
    QCOMPARE(paths, (QStringList{"/api/notificaiton", "/api/version", "/hit/talmora-test/windowscounter"}));
  }

  void unknownLanguageLeavesNotices() {
    // A text the function does not know gives an empty suffix.
    QCOMPARE(noticeSuffix("Star"), QString("en"));
    QCOMPARE(noticeSuffix("Étoile"), QString());
    // With no suffix, the version of a 200 answer is still read, but neither notice is set,
    // although the notice body has an "en" field.
    const ServerInfo info = readServerAnswers(200, R"({"data":{"attributes":{"version":"3.3"}}})",
                                              R"({"data":{"attributes":{"emergencyen":"x"}}})", "Étoile");
    QCOMPARE(info.serverVersion.value_or(""), QString("3.3"));
    QVERIFY(!info.emergencyNotice && !info.historyNotice);
  }

  void localeResolution_data() {
    // Rows: the saved locale ("-" for none), the system locale, and the locale the start should
    // use.
    QTest::addColumn<QString>("saved");  // "-" for none
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("expected");
    QTest::newRow("en_US") << "-"
                           << "en_US"
                           << "en";
    QTest::newRow("ja_JP") << "-"
                           << "ja_JP"
                           << "ja";
    QTest::newRow("zh_CN") << "-"
                           << "zh_CN"
                           << "zh_CN";
    // Of the Chinese locales only zh_CN is matched; zh_TW falls back to English.
    QTest::newRow("zh_TW gives en") << "-"
                                    << "zh_TW"
                                    << "en";
    QTest::newRow("unsupported") << "-"
                                 << "fr_FR"
                                 << "en";
    // A saved locale wins over the system one.
    QTest::newRow("saved ja wins") << "ja"
                                   << "zh_CN"
                                   << "ja";
    QTest::newRow("saved zh_CN") << "zh_CN"
                                 << "en_US"
                                 << "zh_CN";
  }
  void localeResolution() {
    QFETCH(QString, saved);
    QFETCH(QString, system);
    QFETCH(QString, expected);
    // "-" becomes no saved locale at all.
    const std::optional<QString> s = saved == "-" ? std::nullopt : std::optional<QString>(saved);
    QCOMPARE(Translator::resolveStartLocale(s, QLocale(system)), expected);
  }

  void startLocaleFromPreferences() {
    test::ShellEnv env;
    // The saved "ja" must win over the zh_CN system locale given to init below.
    Preferences::instance().setLocale("ja");
    Translator t(Translator::defaultLangsDir());
    t.init(Preferences::instance(), QLocale("zh_CN"));
    QCOMPARE(t.languageCode(), QString("ja"));
    // Checked by a known entry read from the shipped langs folder.
    QCOMPARE(t.translate("Star"), QString::fromUtf8("スター"));
  }

  // ---- Shipped data: beside the binary, and only there ----------------------------

  void shippedDataIsReadBesideTheBinaryOnly() {
    const QString dir = QCoreApplication::applicationDirPath();
    // Translations are looked up in "langs" beside the running binary.
    QCOMPARE(Translator::defaultLangsDir(), QDir(dir).filePath("langs"));
    QVERIFY(missingProgramData(dir).isEmpty());  // the build copied them there
    // A file of the checkout that is not shipped is not found.
    QVERIFY(QFileInfo::exists(QStringLiteral(TALMORA_SOURCE_DIR "/CMakeLists.txt")));
    // The file exists in the source checkout, yet the lookup gives an empty path, because only
    // shipped locations are searched.
    QCOMPARE(resolveImageFile("CMakeLists.txt"), QString());
  }

  void missingDataIsNamedAtStart_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("both") << QStringList{"assets", "langs"} << QStringList{};
    QTest::newRow("no assets") << QStringList{"langs"} << QStringList{"assets"};
    QTest::newRow("no translations") << QStringList{"assets"} << QStringList{"langs"};
    QTest::newRow("neither") << QStringList{} << QStringList{"assets", "langs"};
  }
  void missingDataIsNamedAtStart() {
    QFETCH(QStringList, present);
    QFETCH(QStringList, missing);
    QTemporaryDir dir;
    // Only the `present` folders are made in a fresh temporary folder.
    for (const QString& name : present) QVERIFY(QDir(dir.path()).mkdir(name));
    QStringList expected;
    // Expected paths use native separators and come in the order assets, then langs.
    for (const QString& name : missing) expected << QDir::toNativeSeparators(QDir(dir.path()).filePath(name));
    QCOMPARE(missingProgramData(dir.path()), expected);
    // With nothing missing there is no message to check.
    if (expected.isEmpty()) return;
    const QString message = missingProgramDataMessage(expected);
    QVERIFY2(message.startsWith("The program cannot start: its data folders are missing ("), qPrintable(message));
    for (const QString& path : expected) QVERIFY2(message.contains(path), qPrintable(message));
  }

  // ---- Autosave and restore, on the shipped catalogue ----------------------------

  void autosaveWritesAcceptedRecord() {
    test::ShellEnv env;
    // The theme is set first so the final check can see that the start left it alone.
    ThemeSwitcher::instance().setThemeId(0);
    // No stored build, so this is a first start.
    QVERIFY(!Preferences::instance().savedState());
    // Short timings, so the first autosave comes well within the wait.
    Session session(StartupTimings{0, 20});
    HomePage home("t", session);
    QSignalSpy saved(&session, &Session::autosaved);
    QVERIFY(saved.wait(10000));
    const auto text = Preferences::instance().savedState();
    QVERIFY(text);
    const auto record = nlohmann::ordered_json::parse(text->toStdString());
    QCOMPARE(QString::fromStdString(record.at("character").get<std::string>()), QString("10000037"));
    // Applying the written record must not throw either, with empty action hooks.
    checkBuildRecord(record);  // throws on a record that the application refuses
    applyBuild(text->toStdString(), ActionHooks{});
    // Without a stored build the plain light theme stays, although the default character is cryo.
    QCOMPARE(ThemeSwitcher::instance().themeId(), 0);
  }

  void savedBuildIsRestoredAndSurvives() {
    test::ShellEnv env;
    // makeSavedBuild resets the state afterwards, so the session itself must restore the other
    // character.
    const std::string savedText = makeSavedBuild();
    Preferences::instance().setSavedState(QString::fromStdString(savedText));

    Session session(StartupTimings{0, 20});
    HomePage home("t", session);
    QSignalSpy started(&session, &Session::startTaskFinished);
    QSignalSpy saved(&session, &Session::autosaved);
    QVERIFY(started.wait(10000));
    // The signal's first argument is true here, as in the other tests where the start shows no
    // error bar.
    QCOMPARE(started.first().first().toBool(), true);
    QVERIFY(saved.wait(5000));
    auto& gs = GlobalState::instance();
    QCOMPARE(QString::fromStdString(gs.currentCharacter()), QString("10000052"));
    QCOMPARE(gs.level(), Int(90));
    QCOMPARE(gs.cons(), Int(2));
    QCOMPARE(QString::fromStdString(vals().currentcharacter), QString("10000052"));
    QCOMPARE(ThemeSwitcher::instance().themeId(), 6);  // the restored character's element
    const auto after = nlohmann::ordered_json::parse(Preferences::instance().savedState()->toStdString());
    // The autosave after the restore writes back a record that parses the same as the stored text.
    QCOMPARE(after, nlohmann::ordered_json::parse(savedText));
  }

  // A restore that takes longer than several autosave periods: no tick may write
  // the default build over the saved one meanwhile.
  void autosaveWaitsForSlowRestore() {
    test::ShellEnv env;
    const std::string savedText = makeSavedBuild();
    Preferences::instance().setSavedState(QString::fromStdString(savedText));
    // Filled in after the session is built; the hook runs later, from the event loop, and reads it
    // through the reference capture.
    Session* session = nullptr;
    int ticksDuringRestore = -1;
    StartupHooks hooks = defaultStartupHooks();
    hooks.restoreBuild = [&](const QString& text) {
      // A nested loop blocks the restore for 300 ms while timers, the autosave among them, keep
      // firing.
      QEventLoop wait;
      QTimer::singleShot(300, &wait, &QEventLoop::quit);
      wait.exec();  // the autosave timer keeps running meanwhile
      // Read before restoreSavedBuild runs: any autosave so far would have written the default
      // build.
      ticksDuringRestore = session->autosaveCount();
      // The stored text must still be untouched at this point.
      QCOMPARE(Preferences::instance().savedState().value_or(""), QString::fromStdString(savedText));
      restoreSavedBuild(text);
    };
    Session restoring(StartupTimings{0, 10}, hooks);
    session = &restoring;
    HomePage home("t", restoring);
    QSignalSpy saved(&restoring, &Session::autosaved);
    QVERIFY(saved.wait(10000));
    // -1 would mean the hook never ran; 0 means no autosave ran during the restore.
    QCOMPARE(ticksDuringRestore, 0);
    QVERIFY(restoring.restoreFinished());
    const auto after = nlohmann::ordered_json::parse(Preferences::instance().savedState()->toStdString());
    QCOMPARE(QString::fromStdString(after.at("character").get<std::string>()), QString("10000052"));
  }

  // A stored text that cannot be applied: the start goes on as a first start (the
  // default build with its detail, one engine run), one red bar says why and where
  // the text is kept, and it is still there after the autosave replaced the stored build.
  void unusableSavedBuild_data() {
    QTest::addColumn<QString>("saved");
    QTest::newRow("not json") << "{broken";
    QTest::newRow("not json either") << "{not json";
    QTest::newRow("no weapon") << R"({"character":"10000037"})";
    QTest::newRow("unknown id") << R"({"character":"99999999","weapon":"15502"})";
    // A record the program wrote itself, edited to turn on a crit rate sub-stat of 40, which the
    // application refuses.
    QTest::newRow("crit rate sub-stat 40") << QString::fromStdString(makeSavedBuild([](nlohmann::ordered_json& r) {
      r["stat1CRpercentOn"] = true;
      r["stat1CRpercent"] = 40;
    }));
    // Valid JSON but not a record: the start treats it as a first start, with no bar.
    QTest::newRow("999") << "999";
  }
  void unusableSavedBuild() {
    QFETCH(QString, saved);
    const bool firstStart = saved == "999";
    test::ShellEnv env;
    int engineRuns = 0;
    // Every engine run is counted, then the real calculation runs.
    GlobalState::instance().setEngine([&engineRuns] {
      ++engineRuns;
      buildcalc();
    });
    StartupHooks hooks = defaultStartupHooks();
    hooks.initData = [&engineRuns] {
      runCatalogueLoad();
      // Runs made while loading the catalogue are not counted, so the check below sees only the
      // runs after it.
      engineRuns = 0;  // counted from the restore on
    };
    Preferences::instance().setSavedState(saved);
    installPanels();
    Session session(StartupTimings{0, 20}, hooks);
    HomePage home("t", session);
    int bars = 0;
    showCountingBars(home, bars);
    QSignalSpy started(&session, &Session::startTaskFinished);
    QSignalSpy autosaved(&session, &Session::autosaved);
    QVERIFY(started.wait(10000));
    // The start reports true only for the first-start row.
    QCOMPARE(started.first().first().toBool(), firstStart);
    QCOMPARE(QString::fromStdString(GlobalState::instance().currentCharacter()), QString("10000037"));
    // The default build is computed exactly once, whatever was stored.
    QCOMPARE(engineRuns, 1);
    // Retried, as the stat cards may fill after the start signal.
    QTRY_COMPARE(headline(home, "atk"), QString("ATK:827 + 1070.2 = 1897.2"));
    QCOMPARE(headline(home, "hp"), QString("HP:8643 + 4780.0 = 13423.0"));

    QString keptIn;
    if (firstStart) {
      QCOMPARE(bars, 0);
    } else {
      QCOMPARE(bars, 1);
      MessageBar* bar = MessageBarHost::of(&home)->current();
      QVERIFY(bar);
      QCOMPARE(bar->kind(), MessageKind::error);
      // Group 1 holds the reader's reason and group 2 the path of the kept copy.
      const QRegularExpressionMatch m =
          QRegularExpression("^Error: the stored build could not be restored \\((.+)\\); its text is kept in (.+)$")
              .match(bar->text());
      QVERIFY2(m.hasMatch(), qPrintable(bar->text()));
      keptIn = m.captured(2);
      // The copy is written into the test environment's folder.
      QCOMPARE(QFileInfo(keptIn).absolutePath(), env.dir.path());
    }

    QVERIFY(autosaved.wait(5000));
    // The autosave has replaced the stored text with the default build's record.
    QVERIFY(Preferences::instance().savedState()->startsWith("{\"character\":\"10000037\""));
    if (!firstStart) {
      QFile kept(keptIn);
      QVERIFY(kept.open(QIODevice::ReadOnly));
      // The kept copy holds the refused text exactly, byte for byte.
      QCOMPARE(QString::fromUtf8(kept.readAll()), saved);
    }
  }

  // Where the refused text cannot be written aside, it stays in the store: the bar says
  // so and no autosave runs.
  void unusableSavedBuildThatCannotBeKeptStaysStored() {
    test::ShellEnv env;
    QFile blocker(env.dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The store's folder is a file: nothing can be written beside the store.
    Preferences::setInstance(std::make_unique<Preferences>(env.dir.filePath("blocker/prefs.ini")));
    Preferences::instance().setSavedState("{not json");
    Session session(StartupTimings{0, 20});
    HomePage home("t", session);
    QSignalSpy started(&session, &Session::startTaskFinished);
    QVERIFY(started.wait(10000));
    MessageBar* bar = MessageBarHost::of(&home)->current();
    QVERIFY(bar);
    QCOMPARE(bar->text(), QString("Error: the stored build could not be restored (invalid build record: is not JSON) "
                                  "nor kept aside; it stays stored, and this run does not autosave"));
    // Waits well past the session's short timings, so an autosave would have run by now.
    QTest::qWait(200);
    QCOMPARE(session.autosaveCount(), 0);
    // The refused text stays in the store, unchanged.
    QCOMPARE(Preferences::instance().savedState(), std::optional<QString>("{not json"));
    QCOMPARE(QString::fromStdString(GlobalState::instance().currentCharacter()), QString("10000037"));
  }

  // Why a stored build is not restored and why a pasted one is refused read wholly in
  // the interface language, the record reader's reasons included.
  void refusedBuildsReadInTheLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("pasted");
    // `stored` is only the message's start, as the path of the kept copy follows it; `pasted` is
    // the whole message.
    QTest::newRow("zh") << "zh_CN"
                        << QString::fromUtf8("错误：无法恢复上次保存的配装（配装数据无效：不是 JSON）；其内容已保存在 ")
                        << QString::fromUtf8("错误：配装数据无效：“level”缺失");
    QTest::newRow("ja") << "ja"
                        << QString::fromUtf8(
                               "エラー：前回保存したビルドを復元できませんでした（無効なビルドデータ：JSON "
                               "ではありません）。その内容は ")
                        << QString::fromUtf8("エラー：無効なビルドデータ：「level」がありません");
  }
  void refusedBuildsReadInTheLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, stored);
    QFETCH(QString, pasted);
    test::ShellEnv env;
    Translator::instance().setLocale(locale, nullptr);
    // Puts English back even when a check below ends the test early.
    const auto restore = qScopeGuard([] { Translator::instance().setLocale("en", nullptr); });
    Preferences::instance().setSavedState("{not json");
    Session session(kNoAutosave);
    HomePage home("t", session);
    QSignalSpy started(&session, &Session::startTaskFinished);
    QVERIFY(started.wait(10000));
    MessageBar* bar = MessageBarHost::of(&home)->current();
    QVERIFY(bar);
    QVERIFY2(bar->text().startsWith(stored), qPrintable(bar->text()));

    // The current build's own export with "level" removed, so the record reader refuses it for
    // that key alone.
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(exportText());
    record.erase("level");
    Clipboard::setText(QString::fromStdString(record.dump()));
    // The paste reads the record from the clipboard.
    QCOMPARE(pasteBuild(&home), PasteOutcome::failed);
    QVERIFY(MessageBarHost::shown());
    QCOMPARE(MessageBarHost::shown()->text(), pasted);
  }

  // A shipped file that cannot be read, on a start with a stored build: one red bar names
  // the file and where the stored build's text is also kept; the run neither autosaves nor
  // saves on close, so the stored build stays where it was too; the figures are those of the
  // default build, weapons included.
  void damagedInstall_data() {
    QTest::addColumn<QString>("file");
    // An empty content means the file is removed rather than overwritten.
    QTest::addColumn<QByteArray>("content");  // empty: the file is removed
    QTest::addColumn<QString>("named");
    QTest::newRow("buff list") << "assets/bufflist.json" << QByteArray("[1,2")
                               << "the program's file assets/bufflist.json is damaged";
    QTest::newRow("default weapon") << "assets/weapon/15502.json" << QByteArray()
                                    << "the program's file assets/weapon/15502.json is missing";
    QTest::newRow("character list") << "assets/characterlist.json" << QByteArray(R"({"data":[)")
                                    << "the program's file assets/characterlist.json is damaged";
  }
  void damagedInstall() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, named);
    test::ShellEnv env;
    const QString saved = QString::fromStdString(makeSavedBuild());
    Preferences::instance().setSavedState(saved);
    // The real engine, so the headline below comes from the default build's figures.
    GlobalState::instance().setEngine(buildcalc);
    QTemporaryDir install;
    // From here on the catalogue is read from the damaged copy.
    damagedCopyOfAssets(install.path(), file, content);
    // Sets the reader back to the shipped files when the test ends, even on failure.
    const auto shippedAgain = qScopeGuard([] { setAssetReader(nullptr); });
    installPanels();
    Session session(StartupTimings{0, 20});
    HomePage home("t", session);
    int bars = 0;
    showCountingBars(home, bars);
    QSignalSpy started(&session, &Session::startTaskFinished);
    QVERIFY(started.wait(10000));
    // A damaged install reports false, like an unusable stored build.
    QCOMPARE(started.first().first().toBool(), false);
    MessageBar* bar = MessageBarHost::of(&home)->current();
    QVERIFY(bar);
    QCOMPARE(bar->kind(), MessageKind::error);
    // The file's name is escaped so its dots and slashes match literally; the group holds the path
    // of the kept copy.
    const QRegularExpressionMatch m =
        QRegularExpression("^Error: " + QRegularExpression::escape(named) +
                           "; install the program again\\. Until then the stored build stays stored, and this run "
                           "does not autosave; its text is also kept in (.+)$")
            .match(bar->text());
    QVERIFY2(m.hasMatch(), qPrintable(bar->text()));
    QCOMPARE(QFileInfo(m.captured(1)).absolutePath(), env.dir.path());
    // The default build with its detail; the weapons of the list are all there.
    QCOMPARE(QString::fromStdString(GlobalState::instance().currentCharacter()), QString("10000037"));
    QTRY_VERIFY2(headline(home, "hp").startsWith("HP:8643 + "), qPrintable(headline(home, "hp")));
    // The saved build's weapon is still found in the default list.
    QVERIFY(WeaponManager::findWeapon("13509"));
    // Many autosave periods later the text is still where the bar says, and no other bar came.
    QTest::qWait(300);
    QCOMPARE(session.autosaveCount(), 0);
    // Nothing is set to be saved on close either.
    QVERIFY(!session.keepBuildForNextStart());
    QCOMPARE(Preferences::instance().savedState().value_or(""), saved);
    QFile kept(m.captured(1));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(kept.readAll()), saved);
    // Only the one bar came during the whole run.
    QCOMPARE(bars, 1);
  }

  // A file found damaged after the start (a weapon's detail, read when the list is shown)
  // is named by a bar of its own, once.
  void damagedFileFoundLater() {
    test::ShellEnv env;
    QTemporaryDir install;
    // Only this weapon's detail file is removed; the lists stay whole.
    damagedCopyOfAssets(install.path(), "assets/weapon/11409.json", QByteArray());
    const auto shippedAgain = qScopeGuard([] { setAssetReader(nullptr); });
    Session session(kNoAutosave);
    HomePage home("t", session);
    QSignalSpy started(&session, &Session::startTaskFinished);
    QVERIFY(started.wait(10000));
    // The detail is not read at start, so the start succeeds with no bar.
    QCOMPARE(started.first().first().toBool(), true);
    QVERIFY(!MessageBarHost::of(&home)->current());
    // The weapon is still listed, because only its detail file is gone.
    QVERIFY(WeaponManager::getWeapons().find("11409"));  // what the weapon picker lists
    // The bar comes later, once the detail is read for the list.
    QTRY_VERIFY(MessageBarHost::of(&home)->current());
    MessageBar* bar = MessageBarHost::of(&home)->current();
    QCOMPARE(bar->text(),
             QString("Error: the program's file assets/weapon/11409.json is missing; install the program again"));
    bar->closeButton()->click();
    // A second load of the same detail still throws, but must not raise a new bar.
    QVERIFY_EXCEPTION_THROWN(WeaponManager::loadFromRemote(WeaponManager::getWeapon("11409")), AssetError);
    QTest::qWait(50);
    // After 50 ms there is still no bar: the file is named once.
    QVERIFY(!MessageBarHost::of(&home)->current());
  }

private:
  // The shipped catalogue's files copied below `root`, with `file` damaged (`content`)
  // or removed (empty `content`); the catalogue is read from there.
  static void damagedCopyOfAssets(const QString& root, const QString& file, const QByteArray& content) {
    const QDir shipped(QCoreApplication::applicationDirPath());
    // Every JSON file below the shipped assets folder, subfolders included.
    QDirIterator it(shipped.filePath("assets"), {"*.json"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString rel = shipped.relativeFilePath(it.next());
      // Keeps each file's path relative to the binary's folder, making any missing subfolders.
      QVERIFY(QDir(root).mkpath(QFileInfo(rel).path()));
      QVERIFY(QFile::copy(shipped.filePath(rel), QDir(root).filePath(rel)));
    }
    // The chosen file must exist in the copy, so a mistyped path fails here and not later.
    QVERIFY(QFileInfo::exists(QDir(root).filePath(file)));
    if (content.isEmpty()) {
      QVERIFY(QFile::remove(QDir(root).filePath(file)));
    } else {
      QFile damaged(QDir(root).filePath(file));
      QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
      damaged.write(content);
    }
    // Every later catalogue read goes through this reader, rooted at the copy.
    setAssetReader(std::make_shared<FileAssetReader>(root.toStdString()));
  }

  // A build of another character, written by the program itself and then changed by
  // `edit`; the state is reset afterwards.
  static std::string makeSavedBuild(const std::function<void(nlohmann::ordered_json&)>& edit = {}) {
    // Loads the catalogue so the character and weapon below can be set.
    initData();
    auto& gs = GlobalState::instance();
    // Both vals() and GlobalState are set to the other character before the export.
    vals().currentcharacter = "10000052";
    gs.setCurrentCharacter("10000052");
    gs.setWeaponSelect("13509");
    gs.setLevel(90);
    gs.setCons(2);
    std::string text = exportText();
    if (edit) {
      auto record = nlohmann::ordered_json::parse(text);
      edit(record);
      // The edited record is written back as compact JSON.
      text = record.dump();
    }
    // Resets the state, so the test starts from the default build and only the returned text
    // carries the other character.
    test::ShellEnv::resetState();
    return text;
  }

  // The headline of a stat card section the page shows ("" when none does).
  static QString headline(const QWidget& page, const std::string& section) {
    // Returns the first non-empty headline for `section` among all stat cards below `page`.
    for (const StatCardView* card : page.findChildren<StatCardView*>())
      if (const QString text = card->headline(section); !text.isEmpty()) return text;
    return {};
  }
};

// Builds the application object the widgets need, then runs every test slot in order.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
