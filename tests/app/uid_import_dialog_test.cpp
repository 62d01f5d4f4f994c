/*
 * Drives the UID import dialog against a local fake HTTP server: a test types a UID, presses
 * import or Enter, waits for UidImport's requestFinished signal, then checks the request that was
 * sent, the message bar's text and kind, the character cards shown, and the shared build state
 * after a card is tapped. initTestCase starts the served app once. init gives each test fresh
 * preferences in the temporary directory, points the showcase service and mirror settings at the
 * fake server, clears the server's routes and queue, resets UidImport and opens a new home window.
 * cleanup resets the import, drops the window and restores the HTTP timeout. UidImport,
 * Preferences, AppSettings, GlobalState and HttpClient are process-wide instances, and these
 * resets are what keep one test's state out of the next.
 */
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <nlohmann/json.hpp>

#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "components/character_card.h"
#include "components/uid_import_dialog.h"
#include "widgets/countdown_button.h"
#include "platform/app_settings.h"
#include "platform/http_client.h"
#include "platform/key_rules.h"
#include "platform/message_bar.h"
#include "platform/preferences.h"
#include "platform/review_service.h"
#include "platform/theme.h"
#include "record/build_record.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"
#include "services/state_bridge.h"
#include "services/uid_import.h"
#include "support/fake_http_server.h"
#include "support/served_app.h"
#include "support/transfer_watch.h"

using namespace talmora;
using talmora::test::FakeHttpServer;
using talmora::test::ScriptedReply;
using talmora::test::TransferWatch;

// Registers ScriptedReply with the meta-type system so it can be a QTest data column and be read
// back with QFETCH in eachEndShowsItsOwnText.
Q_DECLARE_METATYPE(talmora::test::ScriptedReply)

namespace {

// A platform that offers the review prompt.
class CountingReview : public ReviewService {
public:
  // Keeps a pointer to a counter the test owns; the counter is reviews_, which outlives every
  // installed service because init and cleanupTestCase clear the service.
  explicit CountingReview(int* requests) : requests_(requests) {}
  // Reporting the service as available lets UidImport go on to ask for a review, which the desktop
  // case (no service) never does.
  bool isAvailable() const override { return true; }
  // Counts the request and calls done at once, so reviewFinished can follow without waiting on any
  // platform prompt.
  void requestReview(std::function<void()> done) override {
    ++*requests_;
    if (done) done();
  }
  // No store listing is opened; the call reports failure.
  bool openStoreListing(const QString&) override { return false; }

private:
  int* requests_;
};

// Ayaka at level 81 with her weapon at 81 and a 5-star flower at level 20, then a traveller.
const char* const kAnswer = R"({
  "playerInfo": {"nickname": "x"},
  "avatarInfoList": [
    {"avatarId": 10000002,
     "propMap": {"4001": {"val": "81"}},
     "talentIdList": [1, 2, 3],
     "skillLevelMap": {"10024": 9, "10018": 8, "10019": 7, "10013": 6},
     "equipList": [
       {"itemId": 11509, "weapon": {"level": 81, "affixMap": {"111509": 2}}},
       {"itemId": 1, "reliquary": {"level": 21},
        "flat": {"equipType": "EQUIP_BRACER", "icon": "UI_RelicIcon_14001_4", "rankLevel": 5,
        "reliquaryMainstat": {"mainPropId": "FIGHT_PROP_HP"},
        "reliquarySubstats": [{"appendPropId": "FIGHT_PROP_CRITICAL", "statValue": 3.9}]}}
     ]},
    {"avatarId": 10000005,
     "propMap": {"4001": {"val": "90"}},
     "skillLevelMap": {"1": 1, "2": 2, "3": 3},
     "equipList": [{"itemId": 11501, "weapon": {"level": 90}}]}
  ]
})";

}  // namespace

// Each test opens the dialog over a fresh home window and speaks to the fake server through the
// showcase and mirror settings that init sets.
class UidImportDialogTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // One server for the whole run, started in initTestCase; init clears its recorded requests and
  // queued replies, while routes set by a test are reset per path by later route calls.
  FakeHttpServer server_;
  // Parent of the dialog and the window a bar shows on when no dialog is open; rebuilt in init and
  // destroyed in cleanup.
  std::unique_ptr<QWidget> home_;
  // Number of review prompts CountingReview has received; zeroed in init.
  int reviews_ = 0;

  // Opens the dialog over the home window and returns it, so the test can reach its field,
  // buttons, labels and cards.
  UidImportDialog* open() { return showImportUidDialog(home_.get()); }
  // The bar on screen, on the home window or on the open dialog.
  static QString barText() {
    // Whichever window holds the bar now (home or dialog), shown() finds it; with no bar the text
    // is empty, which lets tests compare against a string without a null check.
    MessageBar* bar = MessageBarHost::shown();
    return bar ? bar->text() : QString();
  }
  // Presses the import button and waits for the answer.
  int press(UidImportDialog* d) {
    // The spy is made before the click so a finish that arrives during the click is still caught.
    QSignalSpy done(&UidImport::instance(), &UidImport::requestFinished);
    d->importButton()->click();
    // -1 marks a wait past five seconds; otherwise the first argument of the first emission is the
    // HTTP status, or 0 when no answer came (see noAnswerReplacesTheLoadingBar).
    if (!done.wait(5000)) return -1;
    return done.first().first().toInt();
  }

private slots:
  // The temporary directory must exist because every test's preferences file lives in it.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    installEnterPresses();
    // Starts the served app on the fake server and attaches the state bridge inside it.
    test::startServedApp(server_, [] { StateBridge::instance().attach(); });
  }

  void init() {
    // The same file path is reused each test, so the two keys are removed right after to stop a
    // stored UID or review date leaking from an earlier test.
    Preferences::setInstance(std::make_unique<Preferences>(dir_.filePath("prefs.ini")));
    for (const char* key : {Preferences::kUid, Preferences::kLastReviewDate}) Preferences::instance().remove(key);
    auto& s = AppSettings::instance();
    s.clearOverrides();
    // The service address is the server's base; the mirror gets a "/mirror/" suffix, which is why
    // chinaModeUsesTheMirror routes "/mirror/123".
    s.setOverride(AppSettings::kShowcaseService, server_.baseUrl());
    s.setOverride(AppSettings::kShowcaseMirror, server_.baseUrl() + "/mirror/");
    server_.clearRequests();
    server_.clearQueue();
    GlobalState::instance().setCnMode(false);
    UidImport::instance().reset();
    // A one-hour delay keeps the review prompt from firing during ordinary tests;
    // reviewIsAskedForAtMostOncePerYear lowers it to zero.
    UidImport::instance().setReviewDelay(std::chrono::hours(1));
    // No review service is the desktop case.
    ReviewService::setInstance(nullptr);
    reviews_ = 0;
    home_ = std::make_unique<QWidget>();
    home_->resize(900, 700);
    home_->show();
  }

  // The import is reset before the window goes, and the HTTP timeout is put back because
  // eachEndShowsItsOwnText and onlyTheNewestRequestSpeaks shorten it.
  void cleanup() {
    UidImport::instance().reset();
    home_.reset();
    HttpClient::instance().setTimeout(HttpClient::kDefaultTimeout);
  }

  void cleanupTestCase() {
    AppSettings::instance().clearOverrides();
    Preferences::setInstance(nullptr);
    ReviewService::setInstance(nullptr);
  }

  // "12a34" loses the letter and gives "1234"; twelve digits are cut to the first ten; in both
  // cases UidImport's current UID follows the field.
  void fieldTakesAtMostTenDigits() {
    UidImportDialog* d = open();
    QTest::keyClicks(d->uidField(), "12a34");
    QCOMPARE(d->uidField()->text(), QString("1234"));
    QCOMPARE(UidImport::instance().currentUid(), QString("1234"));
    d->uidField()->clear();
    QTest::keyClicks(d->uidField(), "123456789012");
    QCOMPARE(d->uidField()->text(), QString("1234567890"));
    QCOMPARE(UidImport::instance().currentUid(), QString("1234567890"));
  }

  // A stored value that is not 1 to 10 digits, such as a path, leaves the field empty instead of
  // being shown.
  void storedUidFillsTheFieldOnlyWhenItIsAUid() {
    Preferences::instance().setUid("700123456");
    QCOMPARE(open()->uidField()->text(), QString("700123456"));
    UidImport::instance().reset();
    Preferences::instance().setUid("12/../x");
    QCOMPARE(open()->uidField()->text(), QString());
    // A UID typed earlier in the run wins over the stored one.
    UidImport::instance().reset();
    Preferences::instance().setUid("700123456");
    UidImport::instance().setCurrentUid("42");
    QCOMPARE(open()->uidField()->text(), QString("42"));
  }

  // Walks one UID through a full answer, then a 404, a body that is not JSON, a private profile,
  // an empty list and a smaller answer, checking after each which cards and which bar remain.
  void requestCarriesTheUserAgentAndShowsCards() {
    server_.route("GET", "/api/uid/700123456/", ScriptedReply::json(kAnswer));
    UidImportDialog* d = open();
    QTest::keyClicks(d->uidField(), "700123456");
    // The hint stays hidden until an answer has produced cards.
    QVERIFY(!d->hintLabel()->isVisibleTo(d));
    QSignalSpy done(&UidImport::instance(), &UidImport::requestFinished);
    d->importButton()->click();
    // Right after the click, before any answer, the button is busy and the bar shows the loading
    // text.
    QVERIFY(d->importButton()->state() == ButtonState::Busy);
    QCOMPARE(barText(), QString("Loading....."));
    QVERIFY(done.wait(5000));
    QCOMPARE(done.first().first().toInt(), 200);

    // Exactly one GET went out, to the UID's path, carrying the fixed user-agent, and the UID is
    // stored only once the request succeeded.
    QCOMPARE(server_.requests().size(), 1);
    const auto& req = server_.requests().first();
    QCOMPARE(req.method, QByteArray("GET"));
    QCOMPARE(req.path, QString("/api/uid/700123456/"));
    QCOMPARE(req.header("user-agent"), QByteArray("Talmora_Damage_Visualizer3.2windows"));
    QCOMPARE(Preferences::instance().uid().value_or(""), QString("700123456"));
    // QTRY is needed because the button goes back to idle only after its reverse animation ends.
    QTRY_VERIFY(d->importButton()->state() == ButtonState::Idle);  // after the button's reverse animation
    QVERIFY(!MessageBarHost::shown());

    const auto cards = d->cards();
    QCOMPARE(cards.size(), 2);
    // The first avatar's card targets its own id; the second maps to a "-hydro" id with "diy" as
    // target, the same mapping cardTargetFor gives at the end of tappingACardImportsTheCharacter.
    QCOMPARE(cards[0]->target(), (CardTarget{"10000002", "10000002"}));
    QCOMPARE(cards[1]->target(), (CardTarget{"10000005-hydro", "diy"}));
    QVERIFY(d->hintLabel()->isVisibleTo(d));
    QCOMPARE(d->hintLabel()->text(), QString("Click the character icon to set the stats"));
    // The hint's key keeps its misspellings; its English text is spelt right.
    QVERIFY(d->infoLabel()->text().startsWith("UIDs beginning with 2 or 5 are not supported.\r\n"));
    QVERIFY(d->infoLabel()->text().contains("Only characters fully equipped and supported by this app will be shown."));
    QVERIFY(
        d->infoLabel()->text().contains("Only the characters' and artifacts' main stats and substats will be set."));

    // Each answer replaces the bar with its own outcome, on the open dialog.
    // A 404 for the same UID keeps the cards of the last answer.
    server_.enqueue(ScriptedReply::json("{}", 404));
    // A 404 reports its status in an error bar placed on the dialog, not the home window, and
    // leaves both earlier cards.
    QCOMPARE(press(d), 404);
    QCOMPARE(barText(), QString("Failed to get 404"));
    QCOMPARE(MessageBarHost::shown()->kind(), MessageKind::error);
    QCOMPARE(MessageBarHost::shown()->window(), d);
    QCOMPARE(d->cards().size(), 2);

    // An answer that is not JSON keeps them too.
    server_.enqueue(ScriptedReply::json("<html>", 200));
    // The status is 200 yet the body is unreadable, so the bar reports an error and the cards
    // stay.
    QCOMPARE(press(d), 200);
    QCOMPARE(barText(), QString("Error: The answer could not be read"));
    QCOMPARE(d->cards().size(), 2);

    // A private profile: no card, and a bar that says why.
    server_.enqueue(ScriptedReply::json(R"({"playerInfo":{}})"));
    // An answer with no avatarInfoList gives zero cards and the private-profile text; an empty
    // list below gives a different text.
    QCOMPARE(press(d), 200);
    QCOMPARE(d->cards().size(), 0);
    QVERIFY(d->hintLabel()->isVisibleTo(d));
    QCOMPARE(barText(), QString("No characters are shown: this profile does not share its characters. "
                                "Make the character details public in the game"));
    server_.enqueue(ScriptedReply::json(R"({"avatarInfoList":[]})"));
    QCOMPARE(press(d), 200);
    QCOMPARE(barText(), QString("No characters are shown: this profile shows no characters in the game"));

    // A second answer with fewer avatars shows only its own.
    server_.enqueue(ScriptedReply::json(R"({"avatarInfoList":[{"avatarId":10000037}]})"));
    // Cards are replaced, not added to: one avatar leaves exactly one card, and a successful
    // answer with cards removes the bar.
    QCOMPARE(press(d), 200);
    QCOMPARE(d->cards().size(), 1);
    QCOMPARE(d->cards()[0]->target().targetId, std::string("10000037"));
    QVERIFY(!MessageBarHost::shown());

    // Reopening in the same run shows the last UID and answer.
    d->close();
    QTRY_VERIFY(!shownUidImportDialog());
    d = open();
    QCOMPARE(d->uidField()->text(), QString("700123456"));
    QVERIFY(d->hintLabel()->isVisibleTo(d));
  }

  // An empty field is refused before anything is sent: the warning replaces the home window's
  // error bar, appears on the dialog, and the button never turns busy.
  void invalidUidSendsNothing() {
    showMessage(home_.get(), "Failed to get 404", MessageKind::error);
    UidImportDialog* d = open();
    d->importButton()->click();
    // The warning shows at once, over the older bar, on the dialog.
    QCOMPARE(barText(), QString("Please enter a UID of 1 to 10 digits"));
    QCOMPARE(MessageBarHost::shown()->window(), d);
    QVERIFY(!MessageBarHost::of(home_.get())->current());
    QVERIFY(d->importButton()->state() == ButtonState::Idle);
    // The short wait gives a wrongly sent request time to reach the server before the empty
    // request list is checked.
    QTest::qWait(50);
    QVERIFY(server_.requests().isEmpty());
    QVERIFY(!Preferences::instance().uid());
    // A UID set from code is checked as well.
    UidImport::instance().setCurrentUid("1/../2");
    UidImport::instance().request();
    QTest::qWait(50);
    QVERIFY(server_.requests().isEmpty());
  }

  // In China mode the request goes to the mirror base followed by the bare UID, with no
  // "/api/uid/" prefix and no trailing slash.
  void chinaModeUsesTheMirror() {
    GlobalState::instance().setCnMode(true);
    server_.route("GET", "/mirror/123", ScriptedReply::json(R"({"avatarInfoList":[]})"));
    UidImportDialog* d = open();
    QTest::keyClicks(d->uidField(), "123");
    QCOMPARE(press(d), 200);
    QCOMPARE(server_.requests().first().path, QString("/mirror/123"));
    // Put back here as well as in init so later steps in this test see the normal mode.
    GlobalState::instance().setCnMode(false);
  }

  // A dropped connection gives status 0 and replaces the loading bar with an error bar.
  void noAnswerReplacesTheLoadingBar() {
    server_.enqueue(ScriptedReply::dropped());
    UidImportDialog* d = open();
    QTest::keyClicks(d->uidField(), "5");
    QCOMPARE(press(d), 0);
    QCOMPARE(barText(), QString("No connection to the server"));
    QCOMPARE(MessageBarHost::shown()->kind(), MessageKind::error);
    QTRY_VERIFY(d->importButton()->state() == ButtonState::Idle);
  }

  // Each way a request can end shows its own text, within its own limit (a short one
  // where the time is checked, one the answer cannot reach elsewhere), and a press
  // afterwards imports as usual.
  void eachEndShowsItsOwnText_data() {
    // Each row pairs a scripted reply with the HTTP time limit to set and the bar text expected.
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<QString>("text");
    // The roomy limit is for rows whose end does not depend on time; the brief one is for rows
    // that must time out, so the run stays short.
    const int roomy = 60000;
    const int brief = 1500;
    const QString large = "The answer is too large";
    const QString late = "The server did not answer in time";
    // 22,000,000 bytes is sent with its length declared; the next row drops the length so the size
    // can only be found while reading.
    ScriptedReply sized{200, QByteArray(22 * 1000 * 1000, 'x'), {}};
    QTest::newRow("22 MB") << sized << roomy << large;
    ScriptedReply unsized = sized;
    unsized.withLength = false;
    QTest::newRow("22 MB, no length") << unsized << roomy << large;
    ScriptedReply stall = ScriptedReply::json(kAnswer);
    // A stalled body starts but never finishes, so only the time limit can end it.
    stall.stall = true;
    QTest::newRow("body stalls") << stall << brief << late;
    ScriptedReply drip = ScriptedReply::json(kAnswer);
    drip.dripMs = 500;  // a byte every half second: never a pause as long as the limit
    QTest::newRow("drip") << drip << brief << late;
    // A 302 that points back to the same path repeats until the client gives up.
    ScriptedReply loop{302, {}, {{"Location", "/api/uid/6/"}}};
    QTest::newRow("redirect loop") << loop << roomy << "The server redirected the request too many times";
    QTest::newRow("599") << ScriptedReply::json("{}", 599) << roomy << "Failed to get 599";
    // The header declares 5000 bytes but far fewer are sent, so the connection ends before the
    // body is complete.
    ScriptedReply cut{200, "{\"avatarInfoList\": [", {{"Content-Length", "5000"}}};
    cut.withLength = false;
    QTest::newRow("cut short") << cut << roomy << "The connection broke before the answer was complete";
  }

  void eachEndShowsItsOwnText() {
    QFETCH(ScriptedReply, reply);
    QFETCH(int, limitMs);
    QFETCH(QString, text);
    // Sets this row's limit before the request is sent.
    HttpClient::instance().setTimeout(std::chrono::milliseconds(limitMs));
    server_.route("GET", "/api/uid/6/", reply);
    UidImportDialog* d = open();
    QTest::keyClicks(d->uidField(), "6");
    QElapsedTimer clock;
    clock.start();
    QSignalSpy done(&UidImport::instance(), &UidImport::requestFinished);
    d->importButton()->click();
    // Twenty seconds covers the brief limit plus its margin; rows with the roomy limit end for
    // other reasons well before it.
    QVERIFY(done.wait(20000));
    // Only timed-out rows check the clock: the end must come no sooner than the limit and under
    // ten seconds after it.
    if (text == "The server did not answer in time") {
      QVERIFY(clock.elapsed() >= limitMs);
      QVERIFY(clock.elapsed() < limitMs + 10000);
    }
    QCOMPARE(barText(), text);
    QCOMPARE(MessageBarHost::shown()->kind(), MessageKind::error);
    QCOMPARE(d->cards().size(), 0);

    // Routing the same path to a good answer shows that a later press imports normally after any
    // of these failures and clears the error bar.
    server_.route("GET", "/api/uid/6/", ScriptedReply::json(kAnswer));
    QCOMPARE(press(d), 200);
    QCOMPARE(d->cards().size(), 2);
    QVERIFY(!MessageBarHost::shown());
  }

  // UID B asked while A's request runs: B's answer shows, and A's late end, whatever
  // it is, changes nothing and raises no bar.
  void onlyTheNewestRequestSpeaks_data() {
    // Each row names how the older request ends late: by time-out, with a 500, or with a full
    // answer of its own.
    QTest::addColumn<QString>("late");
    QTest::newRow("time-out") << "time-out";
    QTest::newRow("500") << "500";
    QTest::newRow("other cards") << "cards";
  }

  void onlyTheNewestRequestSpeaks() {
    QFETCH(QString, late);
    // The 500 row's first reply is an error; the other rows send the full answer.
    ScriptedReply first = late == "500" ? ScriptedReply::json("{}", 500) : ScriptedReply::json(kAnswer);
    first.held = true;  // until released, or for ever when it is to time out
    server_.route("GET", "/api/uid/111/", first);
    server_.route("GET", "/api/uid/222/", ScriptedReply::json(R"({"avatarInfoList":[{"avatarId":10000037}]})"));
    auto& http = HttpClient::instance();
    TransferWatch watch;
    UidImportDialog* d = open();
    // The short limit applies only to the first request in the time-out row.
    http.setTimeout(late == "time-out" ? std::chrono::milliseconds(1500) : std::chrono::milliseconds(60000));
    QTest::keyClicks(d->uidField(), "111");
    d->importButton()->click();
    // Waiting until the server has the first request before raising the limit keeps the 60-second
    // limit off that request and on the second.
    QVERIFY(server_.waitForRequests(1));
    http.setTimeout(std::chrono::seconds(60));
    d->uidField()->clear();
    QTest::keyClicks(d->uidField(), "222");
    QCOMPARE(press(d), 200);
    QCOMPARE(d->cards().size(), 1);

    // The spy starts after the second answer, so it counts only emissions from the late first
    // request.
    QSignalSpy finished(&UidImport::instance(), &UidImport::requestFinished);
    // A held reply is released unless it is meant to run into its time-out.
    if (late != "time-out") server_.releaseHeld();
    // TransferWatch sees the first transfer end even though UidImport emits nothing for it, so the
    // test knows the late end really happened.
    QVERIFY(watch.waitFor("/api/uid/111/"));
    QCOMPARE(watch.ended().last().response.timedOut(), late == "time-out");
    // The stale request emits no finish signal and leaves the newer UID's single card, field text,
    // absent bar and visible hint in place.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(d->cards().size(), 1);
    QCOMPARE(d->cards()[0]->target().targetId, std::string("10000037"));
    QCOMPARE(d->uidField()->text(), QString("222"));
    QVERIFY(!MessageBarHost::shown());
    QVERIFY(d->hintLabel()->isVisibleTo(d));
  }

  // Cards belong to the UID they were answered for: a failed request for another
  // UID takes them away; one for the same UID keeps them.
  void failedRequestForANewUidClearsTheCards() {
    server_.route("GET", "/api/uid/111/", ScriptedReply::json(kAnswer));
    server_.route("GET", "/api/uid/222/", ScriptedReply::json("{}", 500));
    server_.route("GET", "/api/uid/333/", ScriptedReply::dropped());
    UidImportDialog* d = open();
    // Run once for a 500 and once for a dropped connection: each time the first UID's two cards
    // appear, then a failed request for another UID removes them.
    for (const char* other : {"222", "333"}) {
      d->uidField()->clear();
      QTest::keyClicks(d->uidField(), "111");
      QCOMPARE(press(d), 200);
      QCOMPARE(d->cards().size(), 2);
      d->uidField()->clear();
      QTest::keyClicks(d->uidField(), other);
      // The status is not checked here; only what the failure leaves behind matters.
      press(d);
      QCOMPARE(d->cards().size(), 0);
      QVERIFY(!UidImport::instance().hasShowcaseData());
      // With no showcase data left, applying an avatar at index 0 changes nothing, so the current
      // character is not set to it.
      UidImport::instance().setPanelFromUid("10000002", 0);  // nothing left to apply
      QVERIFY(GlobalState::instance().currentCharacter() != "10000002");
    }
  }

  // The field's inner width is its width minus text margins, twice the style's frame width and 4
  // pixels of slack, and ten digits must still fit.
  void fieldShowsTenDigitsAndTheDialogCloses() {
    UidImportDialog* d = open();
    QLineEdit* field = d->uidField();
    QTest::keyClicks(field, "1234567890");
    const QMargins m = field->textMargins();
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    QVERIFY(field->width() - m.left() - m.right() - 2 * frame - 4 >=
            field->fontMetrics().horizontalAdvance(field->text()));
    QVERIFY(d->closeButton()->isVisibleTo(d));
    QTest::mouseClick(d->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!shownUidImportDialog());
  }

  // The dialog opens with the caret in the UID field, so that the digits typed go there;
  // Enter in the field, or on the focused "import", sends the request.
  void typedDigitsGoToTheFieldAndEnterImports_data() {
    // Return and Enter are both tried in the field; Return is also tried with the import button
    // focused.
    QTest::addColumn<bool>("onButton");
    QTest::addColumn<int>("key");
    QTest::newRow("Return in the field") << false << int(Qt::Key_Return);
    QTest::newRow("Enter in the field") << false << int(Qt::Key_Enter);
    QTest::newRow("Return on import") << true << int(Qt::Key_Return);
  }
  void typedDigitsGoToTheFieldAndEnterImports() {
    QFETCH(bool, onButton);
    QFETCH(int, key);
    server_.route("GET", "/api/uid/700123456/", ScriptedReply::json(kAnswer));
    // The home window is made active first so the new dialog can take keyboard focus.
    home_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(home_.get()));
    UidImportDialog* d = open();
    // QTRY waits for focus to move into the field, since it may arrive after the dialog is shown.
    QTRY_COMPARE(QApplication::focusWidget(), d->uidField());
    QTest::keyClicks(QApplication::focusWidget(), "700123456");
    QCOMPARE(d->uidField()->text(), QString("700123456"));
    if (onButton) {
      d->importButton()->setFocus(Qt::TabFocusReason);
      QCOMPARE(QApplication::focusWidget(), d->importButton());
    }
    QSignalSpy done(&UidImport::instance(), &UidImport::requestFinished);
    // The key goes to whichever widget has focus, so it tests where focus really is.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QVERIFY(done.wait(5000));
    QCOMPARE(server_.requests().size(), 1);
    QCOMPARE(server_.requests().first().path, QString("/api/uid/700123456/"));
    QCOMPARE(d->cards().size(), 2);
  }

  // A click in the window outside the dialog closes it and reaches nothing below; a click
  // inside leaves it open.
  void aClickOutsideCloses() {
    // A button filling the whole home window records any click that passes through the dialog.
    auto* behind = new QPushButton("behind", home_.get());
    behind->setGeometry(0, 0, 900, 700);
    behind->show();
    QSignalSpy pressed(behind, &QPushButton::clicked);
    QVERIFY(QTest::qWaitForWindowExposed(home_.get()));
    QPointer<UidImportDialog> d = open();
    QTRY_VERIFY(d->isVisible());
    // Clicks on the info label and near the dialog's bottom-left corner fall inside it and leave
    // it open.
    QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, d->infoLabel()->mapTo(d, QPoint(4, 4)));
    QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, QPoint(4, d->height() - 4));
    QVERIFY(d && d->isVisible());
    // A click in the middle of the home window closes the dialog; the QPointer becomes null once
    // it is deleted, and the button's count of zero shows the click went no further.
    QTest::mouseClick(home_->windowHandle(), Qt::LeftButton, {}, QPoint(450, 350));
    QTRY_VERIFY(d.isNull());
    QVERIFY(!shownUidImportDialog());
    QCOMPARE(pressed.count(), 0);
    // With the dialog gone, the same click reaches the button.
    QTest::mouseClick(home_->windowHandle(), Qt::LeftButton, {}, QPoint(450, 350));
    QCOMPARE(pressed.count(), 1);
  }

  // A record that cannot be imported whole changes nothing and says why.
  void refusedRecordChangesNothing() {
    // Three records for one avatar, each failing one check: no level, no weapon, and a three-star
    // bracer at level 13.
    const char* answer = R"({"avatarInfoList": [
      {"avatarId": 10000049, "skillLevelMap": {"1": 9, "2": 8, "3": 7},
       "equipList": [{"itemId": 15502, "weapon": {"level": 90}}]},
      {"avatarId": 10000049, "propMap": {"4001": {"val": "90"}},
       "skillLevelMap": {"1": 9, "2": 8, "3": 7}, "equipList": []},
      {"avatarId": 10000049, "propMap": {"4001": {"val": "90"}},
       "skillLevelMap": {"1": 9, "2": 8, "3": 7},
       "equipList": [{"itemId": 15502, "weapon": {"level": 90}},
                     {"flat": {"equipType": "EQUIP_BRACER", "rankLevel": 3}, "reliquary": {"level": 13}}]}]})";
    server_.route("GET", "/api/uid/4/", ScriptedReply::json(answer));
    UidImportDialog* d = open();
    QTest::keyClicks(d->uidField(), "4");
    QCOMPARE(press(d), 200);
    auto& gs = GlobalState::instance();
    // The state is taken before the taps so each refused import can be checked against it.
    const std::string character = gs.currentCharacter();
    const std::string currentcharacter = vals().currentcharacter;
    const std::string weapon = gs.weaponSelect();
    const std::string reasons[] = {
        "Nothing was imported: the character's record has no level",
        "Nothing was imported: the character's record has no weapon of a known type",
        "Nothing was imported: an artifact's star rating or level is outside the range of its slot"};
    const int star = gs.getArtifactStar(ArtifactType::flower);
    const int level = gs.getArtifactLevel(ArtifactType::flower);
    // Card i is refused with reasons[i], always as an error, and the character, weapon and flower
    // star and level stay as they were.
    for (int i = 0; i < 3; ++i) {
      QTest::mouseClick(d->cards()[i], Qt::LeftButton);
      QCOMPARE(barText(), QString::fromStdString(reasons[i]));
      QCOMPARE(MessageBarHost::shown()->kind(), MessageKind::error);
      QCOMPARE(gs.currentCharacter(), character);
      QCOMPARE(vals().currentcharacter, currentcharacter);
      QCOMPARE(gs.weaponSelect(), weapon);
      QCOMPARE(gs.getArtifactStar(ArtifactType::flower), star);
      QCOMPARE(gs.getArtifactLevel(ArtifactType::flower), level);
    }
  }

  void tappingACardImportsTheCharacter() {
    server_.route("GET", "/api/uid/1/", ScriptedReply::json(kAnswer));
    UidImportDialog* d = open();
    QTest::keyClicks(d->uidField(), "1");
    QCOMPARE(press(d), 200);
    auto& gs = GlobalState::instance();
    // The flower is set to four stars at level 16 before the tap, to show that the import
    // overwrites the slot.
    gs.setArtifactStar(ArtifactType::flower, 4);
    gs.setArtifactLevel(ArtifactType::flower, 16);
    QTest::mouseClick(d->cards()[0], Qt::LeftButton);
    QCOMPARE(gs.currentCharacter(), std::string("10000002"));
    QCOMPARE(vals().currentcharacter, std::string("10000002"));
    QCOMPARE(gs.level(), 90);
    QCOMPARE(gs.cons(), 3);
    QCOMPARE(gs.natkLv(), 6);     // the fourth key
    QCOMPARE(gs.eburstLv(), 10);  // constype 2 at C3
    QCOMPARE(gs.weaponSelect(), std::string("11509"));
    QCOMPARE(gs.weaponLv(), 85);
    QVERIFY(gs.getWeaponAtk() > 500);  // the row of level 85
    QCOMPARE(gs.weaponRef(), 3);
    QVERIFY(gs.getArtifactAttribute(ArtifactType::flower).isAttrOn(ArtifactAttr::crPercent));
    // The flower's star rating and level are the record's, whatever the slot held.
    QCOMPARE(gs.getArtifactStar(ArtifactType::flower), 5);
    QCOMPARE(gs.getArtifactLevel(ArtifactType::flower), 20);
    QCOMPARE(gs.getArtifactAttribute(ArtifactType::flower).getMainAttrValue(ArtifactAttr::hp), 4780.0);
    // The exported text and the computed figures are kept, then the flower is changed again and
    // the card tapped once more; an identical export and equal figures show the import does not
    // depend on what the slot held.
    const std::string imported = exportText();
    buildcalc();  // the figures the panels show
    const Values figures = vals();
    gs.setArtifactStar(ArtifactType::flower, 5);
    gs.setArtifactLevel(ArtifactType::flower, 4);
    QTest::mouseClick(d->cards()[0], Qt::LeftButton);
    QCOMPARE(exportText(), imported);
    buildcalc();
    // Total HP includes at least the flower's flat 4780 on top of the base.
    QVERIFY(figures.totalHp >= figures.characterBaseHp + 4780.0);
    QCOMPARE(vals().bonusHp, figures.bonusHp);
    QCOMPARE(vals().totalHp, figures.totalHp);
    QCOMPARE(vals().totalAtk, figures.totalAtk);
    // Tapping a character switches the theme to that character's theme id.
    QCOMPARE(ThemeSwitcher::instance().themeId(), characterThemeId("10000002"));
    QVERIFY(shownUidImportDialog());  // the dialog stays open
    // The open dialog follows the new theme: its import button and its hint.
    const auto followsTheTheme = [d] {
      const ThemeColors& t = ThemeSwitcher::instance().colors();
      QCOMPARE(d->importButton()->color(), t.primary);
      QVERIFY(d->hintLabel()->styleSheet().contains(t.onError.name()));
    };
    followsTheTheme();

    // A failure's bar is replaced by the next tap's success.
    showMessage(d, "Failed to get 404", MessageKind::error);
    QTest::mouseClick(d->cards()[1], Qt::LeftButton);
    QCOMPARE(barText(), QString("The build was applied"));
    QCOMPARE(MessageBarHost::shown()->kind(), MessageKind::confirm);
    QCOMPARE(gs.currentCharacter(), std::string("diy"));
    QCOMPARE(gs.level(), 90);
    // The "diy" target uses theme id 0.
    QCOMPARE(ThemeSwitcher::instance().themeId(), 0);
    followsTheTheme();

    // An unknown id falls back to "diy" for both parts; a known one may map to a "-hydro" id with
    // "diy" as target.
    QCOMPARE(cardTargetFor("10000999"), (CardTarget{"diy", "diy"}));
    QCOMPARE(cardTargetFor("10000007"), (CardTarget{"10000007-hydro", "diy"}));
  }

  // The review delay is zero so each inappreview finishes within the two-second wait.
  void reviewIsAskedForAtMostOncePerYear() {
    UidImport::instance().setReviewDelay(std::chrono::milliseconds(0));
    auto& prefs = Preferences::instance();
    QSignalSpy reviewed(&UidImport::instance(), &UidImport::reviewFinished);

    // Desktop: no review service, nothing written.
    UidImport::instance().inappreview();
    QVERIFY(reviewed.wait(2000));
    QCOMPARE(reviewed.takeFirst().first().toBool(), false);
    QVERIFY(!prefs.lastReviewDate());

    ReviewService::setInstance(std::make_unique<CountingReview>(&reviews_));
    UidImport::instance().inappreview();
    QVERIFY(reviewed.wait(2000));
    QCOMPARE(reviewed.takeFirst().first().toBool(), true);
    QCOMPARE(reviews_, 1);
    // The stored date is ISO with milliseconds and was written within the last minute.
    const QDateTime stored = QDateTime::fromString(prefs.lastReviewDate().value_or(""), Qt::ISODateWithMs);
    QVERIFY(stored.isValid());
    QVERIFY(qAbs(stored.secsTo(QDateTime::currentDateTime())) < 60);

    // 364 days ago is too recent; 366 days ago is not.
    prefs.setLastReviewDate(QDateTime::currentDateTime().addDays(-364).toString(Qt::ISODateWithMs));
    UidImport::instance().inappreview();
    QVERIFY(reviewed.wait(2000));
    QCOMPARE(reviewed.takeFirst().first().toBool(), false);
    prefs.setLastReviewDate(QDateTime::currentDateTime().addDays(-366).toString(Qt::ISODateWithMs));
    UidImport::instance().inappreview();
    QVERIFY(reviewed.wait(2000));
    QCOMPARE(reviewed.takeFirst().first().toBool(), true);
    // An unreadable date counts as long ago.
    prefs.setLastReviewDate("yesterday");
    UidImport::instance().inappreview();
    QVERIFY(reviewed.wait(2000));
    QCOMPARE(reviewed.takeFirst().first().toBool(), true);
    // Three prompts: the first, the 366-day one and the unreadable-date one; the refused 364-day
    // case does not count.
    QCOMPARE(reviews_, 3);
  }

  // A UID is 1 to 10 ASCII digits only: empty, eleven digits, a space or digits of another script
  // are all rejected.
  void addressesAreBuiltFromDigitsOnly() {
    QVERIFY(isValidUid("1"));
    QVERIFY(isValidUid("1234567890"));
    QVERIFY(!isValidUid(""));
    QVERIFY(!isValidUid("12345678901"));
    QVERIFY(!isValidUid("12 3"));
    QVERIFY(!isValidUid(QString::fromUtf8("١٢٣")));  // digits of another script
    // The service address gets "api/uid/<uid>/" after its trailing slash; the mirror address,
    // which has no trailing slash, gets "/<uid>" with nothing after it.
    AppSettings::instance().setOverride(AppSettings::kShowcaseService, "https://s.example/");
    QCOMPARE(showcaseUrl("42", false).toString(), QString("https://s.example/api/uid/42/"));
    AppSettings::instance().setOverride(AppSettings::kShowcaseMirror, "https://m.example/uid");
    QCOMPARE(showcaseUrl("42", true).toString(), QString("https://m.example/uid/42"));
  }
};

// Builds the application object needed for widgets and runs each private slot as a test.
QTEST_MAIN(UidImportDialogTest)
#include "uid_import_dialog_test.moc"
