/*
 * Tests the footer panel's four actions and its two scale sliders against a local fake HTTP
 * server, the clipboard, the stored preferences and the global build state. Sharing posts the
 * exported build with a bearer token and must show a link, or a refusal or failure message, in the
 * message bar, and a late reply from an earlier share must be ignored. Saving appends to a stored
 * list capped at 101 entries, and pasting either applies a checked record or reports the bad key
 * and leaves the state unchanged. The server is started once; init gives every test fresh
 * preferences, settings overrides, a new window and a new footer, and cleanup destroys them.
 */
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "components/footer_panel.h"
#include "platform/app_settings.h"
#include "platform/clipboard.h"
#include "platform/message_bar.h"
#include "platform/preferences.h"
#include "platform/translator.h"
#include "platform/url_opener.h"
#include "record/build_record.h"
#include "services/build_share.h"
#include "services/state_bridge.h"
#include "support/fake_http_server.h"
#include "support/served_app.h"
#include "support/transfer_watch.h"
#include "widgets/stop_slider.h"

using namespace talmora;
using talmora::test::FakeHttpServer;
using talmora::test::ScriptedReply;
using talmora::test::TransferWatch;
using json = nlohmann::ordered_json;

namespace {

// A 256-character token, 16 hex digits repeated 16 times, long enough that a substring search of
// each log line reliably shows whether it leaked.
const QString kToken = QString(QStringLiteral("0123456789abcdef")).repeated(16);

}  // namespace

class FooterPanelTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // Started once in initTestCase and shared by all tests; init clears its recorded requests and
  // queued replies so counts start at zero.
  FakeHttpServer server_;
  // Owns the whole widget tree; the footer is its child, so resetting this pointer also deletes
  // the footer.
  std::unique_ptr<QWidget> window_;
  FooterPanel* footer_ = nullptr;
  // Counts calls of the import callback handed to FooterPanel; reset to zero in init.
  int importCalls_ = 0;

  // Returns an empty string when no bar is showing, so a comparison with an expected message fails
  // instead of dereferencing null.
  QString barText() const {
    MessageBar* bar = MessageBarHost::of(footer_)->current();
    return bar ? bar->text() : QString();
  }
  // Needs a bar to be showing, because current() is used without a check.
  MessageKind barKind() const { return MessageBarHost::of(footer_)->current()->kind(); }

private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // The served-app helper starts the shared server and receives the state bridge attach step as
    // its setup.
    test::startServedApp(server_, [] { StateBridge::instance().attach(); });
  }

  void init() {
    // Each test gets a new Preferences object on prefs.ini; the file survives between tests, so
    // the saved-build list is removed explicitly to start empty.
    Preferences::setInstance(std::make_unique<Preferences>(dir_.filePath("prefs.ini")));
    Preferences::instance().remove(Preferences::kItems);
    auto& s = AppSettings::instance();
    // Overrides are reset and then pointed at the fake server with a valid token and a fixed
    // website, which undoes any test that changed them.
    s.clearOverrides();
    s.setOverride(AppSettings::kContentServer, server_.baseUrl());
    s.setOverride(AppSettings::kContentToken, kToken);
    s.setOverride(AppSettings::kWebsite, "https://site.talmora.example");
    server_.clearRequests();
    server_.clearQueue();
    vals().spoilerMode = false;
    importCalls_ = 0;
    window_ = std::make_unique<QWidget>();
    window_->resize(1200, 300);
    // The lambda is the panel's import callback, observed through importCalls_.
    footer_ = new FooterPanel([this] { ++importCalls_; }, window_.get());
    footer_->resize(1200, 200);
    window_->show();
  }

  void cleanup() {
    // Deleting the window deletes the footer too, so footer_ is nulled rather than left dangling.
    window_.reset();
    footer_ = nullptr;
  }

  void cleanupTestCase() {
    AppSettings::instance().clearOverrides();
    Preferences::setInstance(nullptr);
  }

  void shareSendsTheRecordAndShowsTheLink() {
    // A route answers every POST to this path; the id 42 in the body becomes the link's query
    // value.
    server_.route("POST", "/api/dbuilds/", ScriptedReply::json(R"({"data":{"id":42}})"));
    std::vector<std::string> lines;
    // The debug threshold makes even debug lines reach the sink, so the token check below also
    // covers them.
    logging::logger().setThreshold(logging::Level::debug);
    logging::logger().setSink([&](const std::string& line) { lines.push_back(line); });
    QSignalSpy done(footer_, &FooterPanel::shareFinished);
    footer_->shareButton()->click();
    // The loading bar appears synchronously on click, before any reply arrives.
    QCOMPARE(barText(), QString("Loading....."));
    QVERIFY(done.wait(5000));
    logging::logger().setSink({});
    logging::logger().setThreshold(logging::Level::info);

    // The first argument of shareFinished is the HTTP status, 200 here.
    QCOMPARE(done.first().first().toInt(), 200);
    QVERIFY(footer_->shareLinkDialog());
    // The link is the kWebsite override followed by /build.html?id= and the id from the reply.
    QCOMPARE(footer_->shareLinkDialog()->link(), QString("https://site.talmora.example/build.html?id=42"));
    QVERIFY(footer_->shareLinkDialog()->link().endsWith("/build.html?id=42"));
    QVERIFY(!MessageBarHost::of(footer_)->current());  // the loading bar is gone

    QCOMPARE(server_.requests().size(), 1);
    const auto& req = server_.requests().first();
    QCOMPARE(req.method, QByteArray("POST"));
    QCOMPARE(req.path, QString("/api/dbuilds/"));
    QCOMPARE(req.header("content-type"), QByteArray("application/json; charset=UTF-8"));
    QCOMPARE(req.header("authorization"), "Bearer " + kToken.toLatin1());
    const json body = json::parse(req.body.toStdString());
    QCOMPARE(QString::fromStdString(body["data"]["character"].get<std::string>()),
             QString::fromStdString(vals().currentcharacter));
    QVERIFY(body["data"]["buildinfo"].is_string());
    // buildinfo is itself a JSON string and must parse back to the same value exportdata() gives.
    QVERIFY(json::parse(body["data"]["buildinfo"].get<std::string>()) == exportdata());

    // The token is never logged.
    for (const auto& line : lines) QVERIFY2(line.find(kToken.toStdString()) == std::string::npos, line.c_str());

    // The link dialog copies the link and opens it only through the URL opener.
    QUrl opened;
    // The handler records the URL and reports success, so no real browser opens; it is cleared
    // straight after.
    UrlOpener::setHandler([&](const QUrl& u) {
      opened = u;
      return true;
    });
    QVERIFY(footer_->shareLinkDialog()->openLink());
    UrlOpener::setHandler({});
    QCOMPARE(opened.toString(), QString("https://site.talmora.example/build.html?id=42"));
    footer_->shareLinkDialog()->copyButton()->click();
    QCOMPARE(Clipboard::text(), QString("https://site.talmora.example/build.html?id=42"));
  }

  void shareFailuresAndRefusals_data() {
    // An empty server column keeps the fake server address set in init.
    QTest::addColumn<QString>("server");  // "" = the fake server
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("sent");
    QTest::newRow("401") << "" << kToken << 401 << "Failed to post 401" << 1;
    QTest::newRow("500") << "" << kToken << 500 << "Failed to post 500" << 1;
    // Status -1 marks a refusal before any request: shareFinished still fires once, synchronously,
    // and nothing is sent.
    QTest::newRow("no token") << ""
                              << "" << -1 << "Sharing is not available: no access token is set" << 0;
    // A token holding CR LF would break the header line, so it is reported the same way as a
    // missing token.
    QTest::newRow("token with a line break")
        << ""
        << "abc\r\nX-Other: 1" << -1 << "Sharing is not available: no access token is set" << 0;
    // Plain http to a non-loopback host is refused; shareTargetChecks shows loopback http being
    // allowed.
    QTest::newRow("plain http to another host")
        << "http://content.talmora.example" << kToken << -1 << "Sharing needs a secure (https) server address" << 0;
    QTest::newRow("not an address") << "content" << kToken << -1 << "Sharing needs a secure (https) server address"
                                    << 0;
  }

  void shareFailuresAndRefusals() {
    QFETCH(QString, server);
    QFETCH(QString, token);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(int, sent);
    auto& s = AppSettings::instance();
    if (!server.isEmpty()) s.setOverride(AppSettings::kContentServer, server);
    // An empty token drops every override, then restores only the server address, so no token
    // override remains.
    if (token.isEmpty()) {
      s.clearOverrides();
      s.setOverride(AppSettings::kContentServer, server_.baseUrl());
    } else {
      s.setOverride(AppSettings::kContentToken, token);
    }
    // Only rows with a positive status queue a reply, and it answers just the next request.
    if (status > 0) server_.enqueue(ScriptedReply::json(R"({"error":"no"})", status));
    QSignalSpy done(footer_, &FooterPanel::shareFinished);
    footer_->shareBuild();
    // Refusals emit before shareBuild returns, so the wait happens only when a request goes out;
    // either way exactly one emission is expected.
    if (status > 0) QVERIFY(done.wait(5000));
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().first().toInt(), status);
    QCOMPARE(barText(), message);
    QCOMPARE(barKind(), MessageKind::error);
    QCOMPARE(int(server_.requests().size()), sent);
    QVERIFY(!footer_->shareLinkDialog());
  }

  void shareTokenIsNotForwardedToAnotherHost() {
    FakeHttpServer other;
    QVERIFY(other.start());
    other.route("POST", "/api/dbuilds/", ScriptedReply::json(R"({"data":{"id":7}})"));
    ScriptedReply redirect = ScriptedReply::json("", 307);
    // The redirect points at a second server on a different port; following it would carry the
    // token there.
    redirect.headers.append({"Location", other.url("/api/dbuilds/").toEncoded()});
    server_.enqueue(redirect);
    QSignalSpy done(footer_, &FooterPanel::shareFinished);
    footer_->shareBuild();
    QVERIFY(done.wait(5000));
    // This short pause gives a followed redirect time to reach the other server before its request
    // list is checked.
    QTest::qWait(100);
    QCOMPARE(server_.requests().size(), 1);
    QVERIFY(other.requests().isEmpty());
    QVERIFY(!footer_->shareLinkDialog());
    QCOMPARE(barText(), QString("The server redirected the request to an address it may not go to"));
  }

  // Shared again while the first share runs: the first one's late end, whatever it
  // is, shows nothing.
  void onlyTheNewestShareSpeaks_data() {
    QTest::addColumn<int>("lateStatus");
    QTest::newRow("late link") << 200;
    QTest::newRow("late 500") << 500;
  }

  void onlyTheNewestShareSpeaks() {
    QFETCH(int, lateStatus);
    // The held reply stays unanswered until releaseHeld, so the first share is still pending when
    // the second starts.
    ScriptedReply first = ScriptedReply::json(R"({"data":{"id":1}})", lateStatus);
    first.held = true;
    server_.enqueue(first);
    server_.enqueue(ScriptedReply::json(R"({"data":{"id":2}})"));
    TransferWatch watch;
    QSignalSpy done(footer_, &FooterPanel::shareFinished);
    footer_->shareBuild();
    // Waiting until the first request has arrived guarantees that the two shares overlap.
    QVERIFY(server_.waitForRequests(1));
    footer_->shareBuild();
    QVERIFY(done.wait(5000));
    QVERIFY(footer_->shareLinkDialog());
    QCOMPARE(footer_->shareLinkDialog()->link(), QString("https://site.talmora.example/build.html?id=2"));

    server_.releaseHeld();
    // Once both transfers on the path have ended, done still holds one emission and the id-2 link
    // is unchanged, which shows the late answer was ignored.
    QVERIFY(watch.waitFor("/api/dbuilds/", 2));
    QCOMPARE(done.size(), 1);
    QCOMPARE(footer_->shareLinkDialog()->link(), QString("https://site.talmora.example/build.html?id=2"));
    QVERIFY(!MessageBarHost::of(footer_)->current());
  }

  void shareWithoutAnyAnswerReplacesTheLoadingBar() {
    // The dropped reply closes the connection without an answer, which the panel reports with
    // status 0.
    server_.enqueue(ScriptedReply::dropped());
    QSignalSpy done(footer_, &FooterPanel::shareFinished);
    footer_->shareBuild();
    QCOMPARE(barText(), QString("Loading....."));
    QVERIFY(done.wait(5000));
    QCOMPARE(done.first().first().toInt(), 0);
    QCOMPARE(barText(), QString("No connection to the server"));
    QCOMPARE(barKind(), MessageKind::error);
  }

  void saveKeepsAtMost101Builds() {
    QStringList items;
    // 100 stored entries, so the first save reaches the cap of 101 exactly.
    for (int i = 0; i < 100; ++i) items << QString("{\"n\":%1}").arg(i);
    Preferences::instance().setItems(items);
    const QString record = QString::fromStdString(exportText());

    footer_->saveButton()->click();
    QStringList saved = Preferences::instance().items();
    QCOMPARE(saved.size(), 101);
    QCOMPARE(saved.last(), record);
    QCOMPARE(barText(), QString("Your build is saved. Please check your saved builds in Vozaz Azed"));
    QCOMPARE(barKind(), MessageKind::confirm);

    // Changing the level makes the second export differ from the first.
    GlobalState::instance().setLevel(70);
    const QString second = QString::fromStdString(exportText());
    footer_->saveBuild();
    saved = Preferences::instance().items();
    QCOMPARE(saved.size(), 101);
    QCOMPARE(saved.first(), QString("{\"n\":0}"));
    // At the cap, the entry at index 1 is dropped and the first kept: [n0, n1..n99, record]
    // becomes [n0, n2..n99, record, second], putting record at index 99.
    QCOMPARE(saved.at(1), QString("{\"n\":2}"));  // the oldest but the first is gone
    QCOMPARE(saved.at(99), record);
    QCOMPARE(saved.last(), second);
    GlobalState::instance().setLevel(80);

    // Saving into an empty list yields just the new item.
    QCOMPARE(withSavedBuild({}, "a"), QStringList{"a"});
  }

  // A stored list that is not a list of build records is never replaced: the save
  // reports it and writes nothing.
  void saveLeavesAnUnreadableListAlone_data() {
    QTest::addColumn<QString>("raw");
    QTest::newRow("plain text") << "my old list (unreadable)";
    QTest::newRow("object") << R"({"items":["{}"]})";
    // A JSON array is still rejected when one member is not a string.
    QTest::newRow("a number among texts") << "[\"{\\\"n\\\":0}\",5]";
  }
  void saveLeavesAnUnreadableListAlone() {
    QFETCH(QString, raw);
    Preferences::instance().setString(Preferences::kItems, raw);
    footer_->saveButton()->click();
    QCOMPARE(barText(), QString("Error: the list of saved builds cannot be read (it is not a list of build "
                                "records); it was left unchanged"));
    QCOMPARE(barKind(), MessageKind::error);
    // The stored raw text must be exactly what was written before the save.
    QCOMPARE(Preferences::instance().string(Preferences::kItems), std::optional<QString>(raw));
  }

  void pasteAppliesOrReportsAndChangesNothing() {
    const std::string before = exportText();
    // Plain text that is not a record must give an error with detail beyond the "Error: " prefix.
    Clipboard::setText("hello");
    footer_->pasteButton()->click();
    QVERIFY2(barText().startsWith("Error: "), qPrintable(barText()));
    QVERIFY(barText().size() > QString("Error: ").size());
    QCOMPARE(barKind(), MessageKind::error);
    QCOMPARE(exportText(), before);

    // A JSON record with a bad member names it and changes nothing.
    json bad = exportdata();
    // A wrong type for a known key must be named in the message.
    bad["level"] = "high";
    MessageBarHost::of(footer_)->clear();
    Clipboard::setText(QString::fromStdString(bad.dump()));
    footer_->pasteBuild();
    QVERIFY2(barText().contains("level"), qPrintable(barText()));
    QCOMPARE(exportText(), before);

    // Figures the catalogue does not have, and values no control writes, are refused
    // with the key named.
    struct Edit {
      std::vector<std::pair<std::string, json>> members;
      std::string key;
    };
    // Each edit names the key the error must quote; the percent edit sets its On member together
    // with the value.
    for (const Edit& edit : {Edit{{{"level", 85}}, "level"}, Edit{{{"weaponlv", 83}}, "weaponlv"},
                             Edit{{{"stat1CRpercentOn", true}, {"stat1CRpercent", -50}}, "stat1CRpercent"},
                             Edit{{{"artifact1mainstatcat", "nosuchstat"}}, "artifact1mainstatcat"}}) {
      json edited = exportdata();
      for (const auto& [key, value] : edit.members) edited[key] = value;
      MessageBarHost::of(footer_)->clear();
      Clipboard::setText(QString::fromStdString(edited.dump()));
      footer_->pasteBuild();
      QVERIFY2(barText().startsWith("Error: "), qPrintable(barText()));
      QVERIFY2(barText().contains(QString::fromStdString("\"" + edit.key + "\"")), qPrintable(barText()));
      QCOMPARE(barKind(), MessageKind::error);
      QCOMPARE(exportText(), before);
    }

    // The access code switches the hidden mode on and is not read as a build.
    MessageBarHost::of(footer_)->clear();
    // This clipboard text is taken as the access code, not parsed as a build.
    Clipboard::setText("vqe");
    footer_->pasteBuild();
    QVERIFY(vals().spoilerMode);
    QCOMPARE(barText(), QString("Unreleased Content Mode Activated"));
    QCOMPARE(barKind(), MessageKind::confirm);
    QCOMPARE(exportText(), before);

    // A valid record is applied and says so, over the failure's bar of an earlier try.
    json good = exportdata();
    good["level"] = 60;
    // A stale error bar is shown first; the confirmation must replace it.
    MessageBarHost::of(footer_)->show("Error: bad", MessageKind::error);
    Clipboard::setText(QString::fromStdString(good.dump()));
    footer_->pasteBuild();
    QCOMPARE(barText(), QString("The build was applied"));
    QCOMPARE(barKind(), MessageKind::confirm);
    QCOMPARE(GlobalState::instance().level(), 60);
    MessageBarHost::of(footer_)->clear();
    // The build state is a shared singleton, so the level is put back for later tests.
    GlobalState::instance().setLevel(80);

    // An empty clipboard does nothing.
    Clipboard::setText("");
    // An empty clipboard leaves no bar at all, neither error nor confirmation.
    footer_->pasteBuild();
    QVERIFY(!MessageBarHost::of(footer_)->current());
  }

  // The clipboard may hold anything: its text never reaches the log.
  void pasteLogsNoClipboardText() {
    std::vector<std::string> lines;
    logging::logger().setThreshold(logging::Level::debug);
    logging::logger().setSink([&](const std::string& line) { lines.push_back(line); });
    json record = exportdata();
    // The marker appears as an unknown key and as a bad value, so messages that name keys or
    // values must still keep it out of the log.
    record["hunter2"] = "hunter2";
    record["level"] = "hunter2";
    for (const std::string& text : {std::string("hunter2"), std::string("{\"hunter2\": hunter2}"), record.dump()}) {
      Clipboard::setText(QString::fromStdString(text));
      footer_->pasteBuild();
      QVERIFY2(barText().startsWith("Error: "), qPrintable(barText()));
    }
    logging::logger().setSink({});
    logging::logger().setThreshold(logging::Level::info);
    // At least one line must have been logged, otherwise the absence check below would prove
    // nothing.
    QVERIFY(!lines.empty());
    for (const auto& line : lines) QVERIFY2(line.find("hunter2") == std::string::npos, line.c_str());
  }

  void scaleSlidersSetTheScales() {
    auto& gs = GlobalState::instance();
    // The stat slider starts at 10 with 9 divisions.
    QCOMPARE(footer_->statSlider()->value(), 10.0);
    QCOMPARE(footer_->statSlider()->divisions(), 9);
    footer_->statSlider()->applyUserValue(3);
    QCOMPARE(gs.statScale(), 3);
    QCOMPARE(footer_->statSlider()->valueLabel(), QString("3"));
    // The fractional 6.4 ends as the whole scale 6, both in the state and in the label.
    footer_->dmgSlider()->applyUserValue(6.4);
    QCOMPARE(gs.dmgScale(), 6);
    QCOMPARE(footer_->dmgSlider()->valueLabel(), QString("6"));
    QCOMPARE(footer_->statSlider()->inactiveColor(), QColor(0xEE, 0xEE, 0xEE));

    // The sliders follow the state.
    gs.setStatScale(8);
    // QTRY_COMPARE keeps processing events, so the slider may follow the state through queued
    // signals.
    QTRY_COMPARE(footer_->statSlider()->value(), 8.0);
    QCOMPARE(footer_->statSlider()->valueLabel(), QString("8"));
    // Both scales go back to their default of 10 for later tests.
    gs.setStatScale(10);
    gs.setDmgScale(10);
  }

  void importCallsTheCallbackAndLabelsAreTranslated() {
    footer_->importButton()->click();
    QCOMPARE(importCalls_, 1);
    QCOMPARE(footer_->shareButton()->text(), QString("Share Build"));
    // Switching the locale must relabel the existing buttons live, matching translate() for the
    // same source text.
    Translator::instance().setLocale("zh_CN", nullptr);
    QCOMPARE(footer_->shareButton()->text(), translate("Share Build"));
    // The label is found by its object name, which holds the untranslated text.
    QCOMPARE(footer_->findChild<QLabel*>("Stat scale")->text(), translate("Stat scale"));
    Translator::instance().setLocale("en", nullptr);
  }

  void shareTargetChecks() {
    QCOMPARE(checkShareTarget(QUrl("https://a.example/api/dbuilds/"), kToken), ShareCheck::ok);
    QCOMPARE(checkShareTarget(QUrl("http://127.0.0.1:9/api/dbuilds/"), kToken), ShareCheck::ok);
    QCOMPARE(checkShareTarget(QUrl("http://[::1]:9/x"), kToken), ShareCheck::ok);
    QCOMPARE(checkShareTarget(QUrl("http://localhost/x"), kToken), ShareCheck::ok);
    QCOMPARE(checkShareTarget(QUrl("http://127.0.0.1.example/x"), kToken), ShareCheck::insecureAddress);
    QCOMPARE(checkShareTarget(QUrl("ftp://a.example/x"), kToken), ShareCheck::insecureAddress);
    QCOMPARE(checkShareTarget(QUrl("https://a.example/x"), std::nullopt), ShareCheck::noToken);
    // A missing token and a token with a space both count as noToken.
    QCOMPARE(checkShareTarget(QUrl("https://a.example/x"), QString("a b")), ShareCheck::noToken);
  }
};

// QTEST_MAIN creates the application and runs the private slots in declaration order, with init
// and cleanup around each test.
QTEST_MAIN(FooterPanelTest)
#include "footer_panel_test.moc"
