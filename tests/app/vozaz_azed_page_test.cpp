/*
 * Tests the page that shows two server-backed build lists, verified and shared, plus a strip of
 * builds saved in the preferences. A scripted local server answers the list requests: `serve`
 * sends each request on the list path through `decode` into a ListRequest, and the tests build the
 * reply bodies with `record`, `item`, `items` and `answer`. `init` makes a fresh shell
 * environment, reloads the catalogue, captures log lines and sets a 5 s time limit; `cleanup`
 * undoes each of these before the environment goes. The tests cover queries, the filter box, pager
 * arithmetic, failure reasons and retry, dropped stale answers, card contents and contrast,
 * editing the saved list, and lazy card creation.
 */
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/load_sequence.h"
#include "catalogue/character_info.h"
#include "catalogue/logging.h"
#include "catalogue/managers.h"
#include "components/footer_panel.h"
#include "pages/vozaz_azed_page.h"
#include "platform/clipboard.h"
#include "platform/http_client.h"
#include "platform/message_bar.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "platform/url_opener.h"
#include "record/build_record.h"
#include "shell_fixture.h"
#include "support/transfer_watch.h"
#include "widgets/build_card_view.h"
#include "widgets/image_view.h"
#include "widgets/lazy_strip.h"
#include "widgets/load_state_view.h"
#include "widgets/pager.h"

using namespace talmora;
using json = nlohmann::ordered_json;
using test::RecordedRequest;
using test::ScriptedReply;
using test::TransferWatch;

// Registers ScriptedReply with the meta-type system so that QTest::addColumn and QFETCH can carry
// whole scripted replies in the data-driven tests below.
Q_DECLARE_METATYPE(talmora::test::ScriptedReply)

namespace {

// Returns one build record as compact JSON text, with keys in insertion order because the type is
// ordered_json. For example, record("10000002", 2) differs from the default record only in its
// character. The same text serves as `buildinfo` inside server items and as an entry in the saved
// list.
std::string record(const std::string& character = "10000037", int cons = 2, const std::string& setA = "blizzard") {
  return json{{"character", character}, {"Constellation", cons},   {"weapon", "15502"},
              {"weaponref", 1},         {"artifactAselect", setA}, {"artifactBselect", "troupe"}}
      .dump();
}

// Shapes one list entry as the server sends it. The title is "t" followed by the id, so item(57)
// gets the title "t57", which cardsBadgesLinksAndCopy reads back. The default `buildinfo` calls
// record() afresh on each call.
json item(int id, const std::string& character = "10000037", bool official = false,
          const std::string& buildinfo = record()) {
  return json{{"id", id},
              {"attributes",
               {{"character", character},
                {"buildinfo", buildinfo},
                {"official", official},
                {"CNtitle", std::string("t").append(std::to_string(id))},
                {"CNinfo", nullptr}}}};
}

// Wraps `data` and a page count into a full list reply. `pageCount` is passed through unchecked,
// so a failure row can send -1.
QByteArray answer(const json& data, int pageCount) {
  return QByteArray::fromStdString(json{{"data", data}, {"meta", {{"pagination", {{"pageCount", pageCount}}}}}}.dump());
}

// Makes `count` items with consecutive ids. items(2, 300) gives ids 300 and 301. `pagers` passes
// page * 100 as the first id, so the first card's number shows which page answered: "#500" on page
// 5.
json items(int count, int firstId = 1) {
  json a = json::array();
  for (int i = 0; i < count; ++i) a.push_back(item(firstId + i));
  return a;
}

// Holds the parts of a list request that the responders branch on.
struct ListRequest {
  bool verified;
  int page;
  QString character;  // "" without a filter
};

// `verified` is true only when the filter value is exactly "true". A missing page decodes as 0
// through toInt, and a missing character filter decodes as an empty string.
ListRequest decode(const RecordedRequest& r) {
  return {r.query.queryItemValue("filters[verified][$eq]") == "true",
          r.query.queryItemValue("pagination[page]").toInt(), r.query.queryItemValue("filters[character][$eq]")};
}

// Reads the text of the card's child label named "number", for example "#200".
QString numberOf(QWidget* card) { return card->findChild<QLabel*>("number")->text(); }

// The texts of the made cards of a strip, slot by slot.
QStringList numbers(LazyStrip* strip) {
  QStringList out;
  // slotWidget gives null for a slot whose card has not been made yet, so the result lists made
  // cards only, not every slot.
  for (int i = 0; i < strip->slotCount(); ++i)
    if (QWidget* w = strip->slotWidget(i)) out << numberOf(w);
  return out;
}

// findChildren searches recursively, so this returns every card under the section's strip, in
// whichever slot it sits.
QList<BuildCardView*> cards(ServerBuildSection* s) { return s->strip()->findChildren<BuildCardView*>(); }

}  // namespace

// Each test gets a new ShellEnv from init. `log_` collects the logger's lines for the test that is
// running.
class VozazAzedPageTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::ShellEnv> env_;
  std::vector<std::string> log_;

  // Every list request is answered by `answerFor`.
  void serve(std::function<ScriptedReply(const ListRequest&)> answerFor) {
    // Requests on other paths get no reply from this responder, so `answerFor` sees only list
    // requests, already decoded.
    env_->server.setResponder([answerFor](const RecordedRequest& r) -> std::optional<ScriptedReply> {
      if (r.path != "/api/dbuilds") return std::nullopt;
      return answerFor(decode(r));
    });
  }

  // The tests wait for two list requests straight after this call, so both lists start loading
  // while the page is built and shown. Each page is 1500 by 900.
  std::unique_ptr<VozazAzedPage> openPage() {
    auto page = std::make_unique<VozazAzedPage>();
    page->resize(1500, 900);
    page->show();
    return page;
  }

  // Gives an empty string when no message bar is current, so a test can compare the text without a
  // null check.
  QString barText(QWidget* w) {
    MessageBar* bar = MessageBarHost::of(w)->current();
    return bar ? bar->text() : QString();
  }

private slots:
  // The environment is made first because its fixture empties the catalogue, which initData then
  // fills again.
  void init() {
    env_ = std::make_unique<test::ShellEnv>();
    initData();  // the fixture empties the catalogue
    log_.clear();
    // The sink captures `this`; cleanup removes it before the environment is reset, so later log
    // lines do not reach this object.
    logging::logger().setSink([this](const std::string& line) { log_.push_back(line); });
    HttpClient::instance().setTimeout(std::chrono::seconds(5));
  }
  // Puts back every global that init or a test changed (responder, log sink, URL handler, time
  // limit), so one test's state cannot leak into the next.
  void cleanup() {
    env_->server.setResponder({});
    logging::logger().setSink({});
    UrlOpener::setHandler({});
    HttpClient::instance().setTimeout(HttpClient::kDefaultTimeout);
    env_.reset();
  }

  // Both list requests carry the same sort, populate and paging parameters and no character
  // filter. Once a filter is set, both requests are sent again, and each carries it.
  void queriesOfBothLists() {
    serve([](const ListRequest&) { return ScriptedReply::json(answer(json::array(), 1)); });
    auto page = openPage();
    QVERIFY(env_->server.waitForRequests(2));
    for (const auto& r : env_->server.requests()) {
      QCOMPARE(r.query.queryItemValue("populate"), QString("*"));
      QCOMPARE(r.query.queryItemValue("sort[0]", QUrl::FullyDecoded), QString("updatedAt:desc"));
      QCOMPARE(r.query.queryItemValue("pagination[page]"), QString("1"));
      QCOMPARE(r.query.queryItemValue("pagination[pageSize]"), QString("24"));
      QVERIFY(!r.query.hasQueryItem("filters[character][$eq]"));
    }
    // Adding the two booleans gives 1 only when exactly one request is for the verified list,
    // whichever of them arrived first.
    QCOMPARE(decode(env_->server.requests()[0]).verified + decode(env_->server.requests()[1]).verified, 1);
    env_->server.clearRequests();
    page->setCharacterFilter("10000037");
    QVERIFY(env_->server.waitForRequests(2));
    for (const auto& r : env_->server.requests()) QCOMPARE(decode(r).character, QString("10000037"));
    QCOMPARE(decode(env_->server.requests()[0]).verified + decode(env_->server.requests()[1]).verified, 1);
  }

  // The box holds "ALL" first and then one entry per row of the character table, in table order.
  // The fixed 34 ties the table to 33 rows.
  void filterEntries() {
    serve([](const ListRequest&) { return ScriptedReply::json(answer(json::array(), 1)); });
    auto page = openPage();
    QComboBox* box = page->filterBox();
    QCOMPARE(box->count(), 1 + int(characterInfoTable().size()));
    QCOMPARE(box->count(), 34);
    QCOMPARE(box->itemText(0), QString("ALL"));
    QCOMPARE(box->itemData(0).toString(), QString("ALL"));
    for (int i = 0; i < int(characterInfoTable().size()); ++i)
      QCOMPARE(box->itemData(i + 1).toString(), QString::fromLatin1(characterInfoTable()[i].first.data()));
    QCOMPARE(box->itemText(box->findData("diy")), QString("Custom Character"));
    QCOMPARE(box->itemText(box->findData("10000037")),
             QString::fromStdString(CharacterManager::getCharacter("10000037")->getName("en")));
  }

  // The verified list always reports 1 page. The shared count is read through a reference on each
  // request, so the test can change it between requests. The 100 ms delay keeps the starting "1/1"
  // on screen long enough to check.
  void pagers() {
    int sharedCount = 5;
    serve([&](const ListRequest& r) {
      ScriptedReply reply = ScriptedReply::json(answer(items(2, r.page * 100), r.verified ? 1 : sharedCount));
      reply.delayMs = 100;
      return reply;
    });
    auto page = openPage();
    for (ServerBuildSection* s : {page->verifiedSection(), page->sharedSection()}) {
      QCOMPARE(s->pager()->labelText(), QString("1/1"));
      QVERIFY(!s->pager()->previousButton()->isEnabled());
      QVERIFY(!s->pager()->nextButton()->isEnabled());
    }
    Pager* pager = page->sharedSection()->pager();
    QTRY_COMPARE(pager->labelText(), QString("1/5"));
    QVERIFY(!pager->previousButton()->isEnabled());
    QVERIFY(pager->nextButton()->isEnabled());
    // Each click on next sends exactly one shared request for page p. Waiting for the list before
    // the next click keeps the answers in order.
    for (int p = 2; p <= 5; ++p) {
      env_->server.clearRequests();
      pager->nextButton()->click();
      QVERIFY(env_->server.waitForRequests(1));
      QCOMPARE(decode(env_->server.requests()[0]).page, p);
      QVERIFY(!decode(env_->server.requests()[0]).verified);  // only the shared list asks again
      QTRY_VERIFY(page->sharedSection()->showsList());
    }
    QCOMPARE(pager->labelText(), QString("5/5"));
    QVERIFY(pager->previousButton()->isEnabled());
    QVERIFY(!pager->nextButton()->isEnabled());
    // The first card on page 5 has id 500, because `items` starts at page * 100.
    QCOMPARE(numberOf(cards(page->sharedSection()).first()), QString("#500"));

    // On page 3, a character with only 2 pages: page 3 is asked, 3/2, only previous.
    pager->previousButton()->click();
    // Two clicks take the pager from 5 to 3. The label changes at once, before any answer arrives,
    // so the next line compares without waiting.
    pager->previousButton()->click();
    QCOMPARE(pager->labelText(), QString("3/5"));
    QTRY_VERIFY(page->sharedSection()->showsList());  // both requests arrived, page 3 answered
    // The filtered shared request keeps page 3, and the answer reports 2 pages. The label becomes
    // "3/2" because the page is not pulled back into range, and only previous stays enabled.
    sharedCount = 2;
    env_->server.clearRequests();
    page->setCharacterFilter("10000002");
    QVERIFY(env_->server.waitForRequests(2));
    for (const auto& r : env_->server.requests())
      if (!decode(r).verified) QCOMPARE(decode(r).page, 3);
    QTRY_COMPARE(pager->labelText(), QString("3/2"));
    QVERIFY(pager->previousButton()->isEnabled());
    QVERIFY(!pager->nextButton()->isEnabled());

    // No builds at all: 1/0 and no way on.
    sharedCount = 0;
    // A second page opens while the first is still alive. With a shared count of 0 its pager shows
    // "1/0" and neither button is enabled.
    auto empty = openPage();
    Pager* p0 = empty->sharedSection()->pager();
    QTRY_COMPARE(p0->labelText(), QString("1/0"));
    QVERIFY(!p0->previousButton()->isEnabled());
    QVERIFY(!p0->nextButton()->isEnabled());
  }

  // Every way a list request can fail shows its own reason within its own limit, and
  // Retry works afterwards. Each row gets a time limit: a short one where the time is
  // checked, one the answer cannot reach elsewhere, so no row races the other limit.
  void failuresShowReasonAndRetry_data() {
    // Each row gives the scripted failure, the client time limit for that row, and the exact
    // reason the section must show.
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<QString>("reason");
    const int roomy = 60000;
    const int brief = 1500;
    const QString shape = "The server's answer is not in the expected form.";
    const QString count = "The server's answer gives an impossible page count.";
    const QString late = "The server did not answer in time.";
    const QString large = "The server's answer is too large.";
    auto reply = [](int status, const QByteArray& body) { return ScriptedReply{status, body, {}}; };
    QTest::newRow("404 JSON") << reply(404, R"({"error":{"status":404}})") << roomy
                              << "The server answered with an error (status 404).";
    QTest::newRow("500 HTML") << reply(500, "<html>down</html>") << roomy
                              << "The server answered with an error (status 500).";
    QTest::newRow("599") << reply(599, "") << roomy << "The server answered with an error (status 599).";
    // 100,000 opening brackets make the body nest too deeply to be read, so the expected reason is
    // the generic "could not be read".
    QTest::newRow("nested") << reply(200, QByteArray(100000, '[')) << roomy << "The server's answer could not be read.";
    // 20 MiB of spaces is sent with a length header. The 22,000,000 byte row sends no length, so
    // it is rejected as too large while it streams in.
    QTest::newRow("20 MB") << reply(200, QByteArray(20 * 1024 * 1024, ' ')) << roomy << large;
    ScriptedReply unsized = reply(200, QByteArray(22 * 1000 * 1000, ' '));
    unsized.withLength = false;
    QTest::newRow("22 MB, no length") << unsized << roomy << large;
    // A page count sent as text fails the shape check. A count of -1, or 2^40, which is beyond a
    // 32-bit int, fails the page count check instead.
    QTest::newRow("count text") << reply(200, R"({"data":[],"meta":{"pagination":{"pageCount":"5"}}})") << roomy
                                << shape;
    QTest::newRow("count -1") << reply(200, answer(json::array(), -1)) << roomy << count;
    QTest::newRow("count 2^40") << reply(200, R"({"data":[],"meta":{"pagination":{"pageCount":1099511627776}}})")
                                << roomy << count;
    QTest::newRow("data object") << reply(200, R"({"data":{},"meta":{"pagination":{"pageCount":1}}})") << roomy
                                 << shape;
    // `drop` closes the connection without an answer, which shows as "could not be reached".
    ScriptedReply dropped;
    dropped.drop = true;
    QTest::newRow("dropped") << dropped << roomy << "The server could not be reached.";
    // The body is shorter than the 1000 bytes the header announces, so the transfer ends before it
    // is complete.
    ScriptedReply cut = reply(200, R"({"data":[)");
    cut.withLength = false;
    cut.headers = {{"Content-Length", "1000"}};
    QTest::newRow("cut short") << cut << roomy << "The connection broke before the answer was complete.";
    // The reply redirects to /loop. The test routes /loop to redirect to itself, so the client
    // stops after too many redirects.
    ScriptedReply loop = reply(302, {});
    loop.headers = {{"Location", "/loop"}};
    QTest::newRow("redirect loop") << loop << roomy << "The server redirected the request too many times.";
    // Waits 30 s before answering, far past the 1.5 s limit, so the time-out ends the request.
    ScriptedReply slow = reply(200, answer(json::array(), 1));
    slow.delayMs = 30000;
    QTest::newRow("no answer") << slow << brief << late;
    // Sends no delay but a body that stalls, so the limit has to cover the body as well as the
    // wait for the headers.
    ScriptedReply stall = slow;
    stall.delayMs = 0;
    stall.stall = true;
    QTest::newRow("body stalls") << stall << brief << late;
    // The limit must catch this row even though no single gap reaches it, so the limit counts the
    // whole transfer, not idle time.
    ScriptedReply drip = slow;
    drip.delayMs = 0;
    drip.dripMs = 500;  // a byte every half second: never a pause as long as the limit
    QTest::newRow("drip") << drip << brief << late;
  }

  // Runs one failure row: the first two list requests get the scripted reply while `broken` is
  // true. The test then clears `broken` and retries only the shared section.
  void failuresShowReasonAndRetry() {
    QFETCH(ScriptedReply, reply);
    QFETCH(int, limitMs);
    QFETCH(QString, reason);
    HttpClient::instance().setTimeout(std::chrono::milliseconds(limitMs));
    env_->server.route("GET", "/loop", ScriptedReply{302, {}, {{"Location", "/loop"}}});
    bool broken = true;
    serve([&](const ListRequest& r) {
      if (!broken) return ScriptedReply::json(answer(items(3, 10), r.verified ? 2 : 4));
      return reply;
    });
    // Whatever exportText() reports must be the same after the failures, so a failed load changes
    // none of that data.
    const std::string before = exportText();
    TransferWatch watch;
    QElapsedTimer clock;
    clock.start();
    auto page = openPage();
    // Waits until two list transfers have ended. `took` is measured from before the page was
    // built, so it includes setting the page up.
    QVERIFY(watch.waitFor("/api/dbuilds", 2));
    const qint64 took = clock.elapsed();
    for (ServerBuildSection* s : {page->verifiedSection(), page->sharedSection()}) {
      QVERIFY(s->loadState()->failed());
      QCOMPARE(s->loadState()->findChild<QLabel*>("failureTitle")->text(), QString("Failed to load"));
      QCOMPARE(s->loadState()->reason(), reason);
      // A failed list keeps its starting pager text "1/1".
      QCOMPARE(s->pager()->labelText(), QString("1/1"));
    }
    // Only the time-out rows check the timing: the failure must come no sooner than the limit and
    // less than 10 s after it.
    if (reason == "The server did not answer in time.") {
      qInfo() << "time-out shown after" << took << "ms, limit" << limitMs << "ms";
      QVERIFY(took >= limitMs);
      QVERIFY(took < limitMs + 10000);
    }
    QCOMPARE(exportText(), before);
    // From now on every list request is answered with 3 items. The shared list reports 4 pages, so
    // a successful retry shows "1/4".
    broken = false;
    page->sharedSection()->loadState()->retryButton()->click();
    QTRY_VERIFY(page->sharedSection()->showsList());
    QCOMPARE(cards(page->sharedSection()).size(), 3);
    QCOMPARE(page->sharedSection()->pager()->labelText(), QString("1/4"));
    QVERIFY(page->verifiedSection()->loadState()->failed());  // each section retries alone
  }

  // The second item's buildinfo "{" cannot be parsed. It is left out, its neighbours still become
  // cards, and a note counts the one that failed.
  void unreadableItemLeavesTheOthers() {
    serve([](const ListRequest&) {
      return ScriptedReply::json(answer(json::array({item(1), item(2, "10000037", false, "{"), item(3)}), 1));
    });
    auto page = openPage();
    ServerBuildSection* s = page->sharedSection();
    QTRY_VERIFY(s->showsList());
    QCOMPARE(cards(s).size(), 2);
    QVERIFY(s->note()->isVisible());
    QCOMPARE(s->note()->text(), QString("1 build could not be read"));
  }

  // The shared page 1 answer comes 300 ms late and reports 9 pages. Setting 5 pages first enables
  // next, and page 2 answers at once with 3 pages. The third transfer waited for is the late page
  // 1 answer; since the label stays "2/3" and the first card stays "#200", that answer was
  // ignored.
  void onlyTheNewestRequestCounts() {
    serve([](const ListRequest& r) {
      if (r.verified) return ScriptedReply::json(answer(json::array(), 1));
      ScriptedReply reply = ScriptedReply::json(answer(items(2, r.page * 100), r.page == 1 ? 9 : 3));
      if (r.page == 1) reply.delayMs = 300;
      return reply;
    });
    TransferWatch watch;
    auto page = openPage();
    ServerBuildSection* s = page->sharedSection();
    s->pager()->setPageCount(5);  // as if an earlier answer had given 5 pages
    s->pager()->nextButton()->click();
    QTRY_VERIFY(s->showsList());
    QVERIFY(watch.waitFor("/api/dbuilds", 3));  // page 1's late answer arrives and is dropped
    QCOMPARE(s->pager()->labelText(), QString("2/3"));
    QCOMPARE(numberOf(cards(s).first()), QString("#200"));
  }

  // Lists asked again (another filter) while the first requests run: the first ones'
  // late end, whatever it is, changes nothing.
  void lateEndOfAnOlderRequestChangesNothing_data() {
    // Names how the older request ends: by time-out, with a 500 error, or with a different list of
    // builds.
    QTest::addColumn<QString>("late");
    QTest::newRow("time-out") << "time-out";
    QTest::newRow("500") << "500";
    QTest::newRow("other builds") << "builds";
  }

  // Unfiltered requests are held. Filtered ones are answered at once with ids from 700 and 6
  // pages. In the time-out row the first two requests start under a 1.5 s limit, and the limit
  // goes back to 60 s before the filtered requests, so the test relies on each request keeping the
  // limit it started with.
  void lateEndOfAnOlderRequestChangesNothing() {
    QFETCH(QString, late);
    serve([&](const ListRequest& r) {
      if (!r.character.isEmpty()) return ScriptedReply::json(answer(items(2, 700), 6));
      ScriptedReply first =
          late == "500" ? ScriptedReply::json("{}", 500) : ScriptedReply::json(answer(items(4, 1), 9));
      first.held = true;  // until released, or for ever when it is to time out
      return first;
    });
    auto& http = HttpClient::instance();
    http.setTimeout(late == "time-out" ? std::chrono::milliseconds(1500) : std::chrono::milliseconds(60000));
    TransferWatch watch;
    auto page = openPage();
    QVERIFY(env_->server.waitForRequests(2));
    http.setTimeout(std::chrono::seconds(60));
    page->setCharacterFilter("10000037");
    for (ServerBuildSection* s : {page->verifiedSection(), page->sharedSection()}) QTRY_VERIFY(s->showsList());
    // For the 500 and builds rows the held answers are now sent; in the time-out row they expire
    // on their own. Either way, four transfers end in total.
    if (late != "time-out") env_->server.releaseHeld();
    QVERIFY(watch.waitFor("/api/dbuilds", 4));
    for (ServerBuildSection* s : {page->verifiedSection(), page->sharedSection()}) {
      QVERIFY(s->showsList());
      QVERIFY(!s->loadState()->failed());
      QCOMPARE(numberOf(cards(s).first()), QString("#700"));
      QCOMPARE(s->pager()->labelText(), QString("1/6"));
    }
    // No message bar is showing, so even a late failure of an older request reports nothing.
    QVERIFY(!MessageBarHost::of(page.get())->current());
  }

  // The page is destroyed while both answers are still 200 ms away. Waiting 400 ms lets those
  // answers arrive with no page left, and no further request follows.
  void closingWithAnAnswerPendingIsHarmless() {
    serve([](const ListRequest&) {
      ScriptedReply reply = ScriptedReply::json(answer(items(3), 2));
      reply.delayMs = 200;
      return reply;
    });
    auto page = openPage();
    QVERIFY(env_->server.waitForRequests(2));
    page.reset();
    QTest::qWait(400);
    QCOMPARE(env_->server.requests().size(), 2);
  }

  // Both lists get the same three items: item 57 is official, item 58 names an unknown character,
  // and item 59 an unknown set. Each strip ends up with one card and one slot, because the other
  // two take no room.
  void cardsBadgesLinksAndCopy() {
    UrlOpener::setHandler({});
    json official = item(57, "10000037", true);
    serve([&](const ListRequest&) {
      return ScriptedReply::json(answer(
          json::array({official, item(58, "10000999"), item(59, "10000037", false, record("10000037", 2, "nosuch"))}),
          1));
    });
    AppSettings::instance().setOverride(AppSettings::kBuildSite, "https://builds.test/");
    QList<QUrl> opened;
    UrlOpener::setHandler([&](const QUrl& u) {
      opened << u;
      return true;
    });
    auto page = openPage();
    ServerBuildSection* verified = page->verifiedSection();
    ServerBuildSection* shared = page->sharedSection();
    QTRY_VERIFY(verified->showsList() && shared->showsList());
    // Unknown character and unknown set take no room.
    QCOMPARE(cards(verified).size(), 1);
    QCOMPARE(cards(shared).size(), 1);
    QCOMPARE(verified->strip()->slotCount(), 1);
    BuildCardView* v = cards(verified).first();
    QVERIFY(v->findChild<QLabel*>("verifiedBadge"));
    QVERIFY(v->findChild<QLabel*>("officialBadge"));
    QCOMPARE(v->findChild<QLabel*>("title")->text(), QString("t57"));
    // The shared card shows the same official item 57, yet has no badges and no title, so those
    // are drawn only in the verified section.
    BuildCardView* sh = cards(shared).first();
    QVERIFY(!sh->findChild<QLabel*>("verifiedBadge"));
    QVERIFY(!sh->findChild<QLabel*>("officialBadge"));
    QVERIFY(!sh->findChild<QLabel*>("title"));

    sh->button(CardAction::openLink)->click();
    QCOMPARE(opened, QList<QUrl>{QUrl("https://builds.test/build.html?id=57")});

    // Setting the clipboard first means the next check passes only if copying replaced its text
    // with the raw buildinfo string.
    Clipboard::setText("before");
    v->button(CardAction::copyPanel)->click();
    QCOMPARE(Clipboard::text(), QString::fromStdString(official["attributes"]["buildinfo"].get<std::string>()));
    QCOMPARE(barText(page.get()), QString("Copied to your clipboard !"));
    MessageBarHost::of(page.get())->clear();

    // A link that cannot be opened is reported, not silently dropped.
    UrlOpener::setHandler({});
    // With the URL handler cleared, this link cannot be opened. The page must say so in an error
    // bar, showing the full link it tried.
    AppSettings::instance().setOverride(AppSettings::kBuildSite, "javascript:alert(1)//");
    v->button(CardAction::openLink)->click();
    QCOMPARE(barText(page.get()), QString("Could not launch javascript:alert(1)//build.html?id=57"));
    QCOMPARE(MessageBarHost::of(page.get())->current()->kind(), MessageKind::error);
  }

  // A card says whose build it is: the character, the weapon and the sets by name on their
  // stand-ins, in the interface language.
  void cardsNameWhatTheyShow() {
    serve([](const ListRequest&) { return ScriptedReply::json(answer(json::array({item(57)}), 1)); });
    QSet<QString> characterNames;
    // Each locale maps to a language code, for example zh_CN gives "zh". The card's names are then
    // looked up in that language.
    for (const auto& [locale, lang] : {std::pair{"en", "en"}, {"zh_CN", "zh"}, {"ja", "ja"}}) {
      Translator::instance().setLocale(locale, nullptr);
      QCOMPARE(Translator::instance().languageCode(), QString(lang));
      auto page = openPage();
      QTRY_VERIFY(page->verifiedSection()->showsList());
      BuildCardView* card = cards(page->verifiedSection()).first();
      const std::string code = lang;
      const QString character = QString::fromStdString(CharacterManager::findCharacter("10000037")->getName(code));
      const QString weapon = QString::fromStdString(WeaponManager::findWeapon("15502")->getName(code));
      QVERIFY(!character.isEmpty() && !weapon.isEmpty());
      QCOMPARE(card->findChild<QLabel*>("characterName")->text(), character);
      QCOMPARE(card->findChild<ImageView*>("weaponPicture")->tileName(), weapon);
      QCOMPARE(card->findChild<ImageView*>("setPictureA")->tileName(), translate("Blizzard Strayer"));
      QCOMPARE(card->findChild<ImageView*>("setPictureB")->tileName(), translate("Troupe's Dawnlight"));
      QVERIFY(!translate("Blizzard Strayer").isEmpty());
      characterNames.insert(character);
    }
    Translator::instance().setLocale("en", nullptr);
    QCOMPARE(characterNames.size(), 2);  // the names follow the language (zh and ja share one)
  }

  // Every text a card draws on its own colour reads on it (4.5 : 1), light colours included.
  void cardTextsReadOnTheirColour_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("readable");
    for (quint32 c : {0x81D4FAu, 0xFFEB3Bu, 0x4CAF50u, 0x00BCD4u, 0x9E9E9Eu, 0x673AB7u})
      QTest::newRow(qPrintable(QString::number(c, 16))) << c << true;
    // This row uses a light colour but marks the card as unreadable. Such a card is expected to
    // draw its labels on a fixed grey, so that grey is the ground that ink is measured against.
    QTest::newRow("unreadable entry") << 0x81D4FAu << false;
  }
  // Each label that exists is checked for a contrast ratio of at least 4.5 against the colour it
  // sits on. The title is always measured against the card colour. Labels a card does not have are
  // skipped.
  void cardTextsReadOnTheirColour() {
    QFETCH(quint32, colour);
    QFETCH(bool, readable);
    BuildCardModel m;
    m.readable = readable;
    m.consText = "C2";
    m.numberText = "#57";
    m.color = colour;
    m.characterId = "10000037";
    m.titleAndNote = true;
    m.title = "A title";
    m.actions = {CardAction::openLink, CardAction::deletePanel};
    BuildCardView card(m);
    const QColor ground = readable ? QColor::fromRgb(colour) : QColor(0x75, 0x75, 0x75);
    for (const char* name : {"cons", "number", "characterName", "unreadable", "title"}) {
      auto* label = card.findChild<QLabel*>(name);
      if (!label) continue;
      label->ensurePolished();
      const QColor ink = label->palette().color(QPalette::WindowText);
      const QColor under = QString(name) == "title" ? QColor::fromRgb(colour) : ground;
      QVERIFY2(contrastRatio(ink, under) >= 4.5,
               qPrintable(QString("%1: %2 on %3").arg(name, ink.name(), under.name())));
    }
    QPushButton* open = card.button(CardAction::openLink);
    QVERIFY(open);
    open->ensurePolished();
    QVERIFY(contrastRatio(open->palette().color(QPalette::ButtonText), QColor::fromRgb(colour)) >= 4.5);
  }

  // With nothing saved, the saved section is hidden and the log line ends with "[]". Saved entries
  // are numbered from the end: with a, b and c, slot 0 shows "#2" and slot 2 shows "#0". Entry b
  // is logged exactly once.
  void savedBuilds() {
    serve([](const ListRequest&) { return ScriptedReply::json(answer(json::array(), 1)); });
    {
      auto page = openPage();
      QVERIFY(!page->savedSection()->isVisible());
      QVERIFY(!log_.empty());
      QVERIFY(QString::fromStdString(log_.back()).endsWith("project snapshot data is: []"));
    }
    const QString a = QString::fromStdString(record("10000037", 1));
    const QString b = QString::fromStdString(record("10000002", 2));
    const QString c = QString::fromStdString(record("10000037", 3));
    Preferences::instance().setItems({a, b, c});
    log_.clear();
    auto page = openPage();
    QVERIFY(page->savedSection()->isVisible());
    QCOMPARE(numbers(page->savedStrip()), (QStringList{"#2", "#1", "#0"}));
    QCOMPARE(std::count_if(log_.begin(), log_.end(),
                           [&](const std::string& l) { return QString::fromStdString(l).endsWith(b); }),
             1L);

    // Filtered: that character's builds, numbers kept; no server request for them.
    page->setCharacterFilter("10000037");
    // The filter keeps the cards of that character with their original numbers. No request is
    // needed, because they come from the preferences.
    QCOMPARE(numbers(page->savedStrip()), (QStringList{"#2", "#0"}));
    page->setCharacterFilter("ALL");

    // Delete B: A and C stay, renumbered.
    auto* cardB = page->savedStrip()->slotWidget(1);
    // Deleting the card in slot 1 removes b. The rest are numbered again from the end, giving "#1"
    // and "#0".
    static_cast<BuildCardView*>(cardB)->button(CardAction::deletePanel)->click();
    QTRY_COMPARE(numbers(page->savedStrip()), (QStringList{"#1", "#0"}));
    QCOMPARE(Preferences::instance().items(), (QStringList{a, c}));

    // A card whose entry moved meanwhile deletes nothing.
    auto* cardA = static_cast<BuildCardView*>(page->savedStrip()->slotWidget(1));
    Preferences::instance().setItems({c, a});
    cardA->button(CardAction::deletePanel)->click();
    QTRY_COMPARE(numbers(page->savedStrip()), (QStringList{"#1", "#0"}));
    QCOMPARE(Preferences::instance().items(), (QStringList{c, a}));

    // An unreadable entry hides nothing and can be deleted.
    Preferences::instance().setItems({a, "{bad", c});
    // Setting the filter again reads the list afresh. The entry "{bad" still gets a slot, with an
    // "unreadable" label and no copy button, and it can be deleted.
    page->setCharacterFilter("ALL");
    QCOMPARE(numbers(page->savedStrip()), (QStringList{"#2", "#1", "#0"}));
    auto* bare = static_cast<BuildCardView*>(page->savedStrip()->slotWidget(1));
    QVERIFY(bare->findChild<QLabel*>("unreadable"));
    QVERIFY(!bare->button(CardAction::copyPanel));
    bare->button(CardAction::deletePanel)->click();
    QTRY_COMPARE(numbers(page->savedStrip()), (QStringList{"#1", "#0"}));
    QCOMPARE(Preferences::instance().items(), (QStringList{a, c}));
  }

  // A stored list that is not a list of texts: opening the page and deleting a card
  // both report it in red and leave the stored text as it is.
  void unreadableSavedListIsLeftAlone() {
    serve([](const ListRequest&) { return ScriptedReply::json(answer(json::array(), 1)); });
    const QString unreadable = "my old list (unreadable)";
    const auto stored = [] { return Preferences::instance().string(Preferences::kItems); };
    const QString error =
        "Error: the list of saved builds cannot be read (it is not a list of build records); it was left unchanged";

    Preferences::instance().setString(Preferences::kItems, unreadable);
    {
      auto page = openPage();
      QVERIFY(!page->savedSection()->isVisible());
      QCOMPARE(barText(page.get()), error);
      QCOMPARE(MessageBarHost::of(page.get())->current()->kind(), MessageKind::error);
      QVERIFY(QString::fromStdString(log_.back()).endsWith("project snapshot data is: null"));
      QCOMPARE(stored(), std::optional<QString>(unreadable));
    }

    // The list turns unreadable while the cards are on screen.
    const QString a = QString::fromStdString(record("10000037", 1));
    Preferences::instance().setItems({a});
    auto page = openPage();
    QCOMPARE(numbers(page->savedStrip()), (QStringList{"#0"}));
    MessageBarHost::of(page.get())->clear();
    Preferences::instance().setString(Preferences::kItems, unreadable);
    static_cast<BuildCardView*>(page->savedStrip()->slotWidget(0))->button(CardAction::deletePanel)->click();
    QCOMPARE(barText(page.get()), error);
    QCOMPARE(stored(), std::optional<QString>(unreadable));
  }

  // A build with constellation 9 is served and copied, and it reaches the clipboard unchanged.
  // Pasting it through the footer shows an "Error: " bar and leaves exportText() as it was. Page
  // and footer share one window, so the footer's bar host is checked.
  void copiedBadBuildIsRejectedByPaste() {
    const std::string nine = record("10000037", 9);
    serve([&](const ListRequest&) {
      return ScriptedReply::json(answer(json::array({item(7, "10000037", false, nine)}), 1));
    });
    QWidget window;
    auto* page = new VozazAzedPage(&window);
    auto* footer = new FooterPanel([] {}, &window);
    window.resize(1500, 900);
    window.show();
    QTRY_VERIFY(page->sharedSection()->showsList());
    const std::string before = exportText();
    cards(page->sharedSection()).first()->button(CardAction::copyPanel)->click();
    QCOMPARE(Clipboard::text(), QString::fromStdString(nine));
    MessageBarHost::of(footer)->clear();
    footer->findChild<QPushButton*>("pasteBuild")->click();
    QVERIFY(barText(footer).startsWith("Error: "));
    QCOMPARE(exportText(), before);
  }

  // Fills the saved list with 101 entries that cycle through the character table, and has each
  // list answer with 24 items over 12 pages. The warm-up page keeps the first drawing of fonts and
  // styles out of the measured times.
  void screenshotAndFirstFrameTiming() {
    QStringList saved;
    for (int i = 0; i < 101; ++i) {
      const auto& row = characterInfoTable()[std::size_t(i) % characterInfoTable().size()];
      saved << QString::fromStdString(record(std::string(row.first), i % 7));
    }
    Preferences::instance().setItems(saved);
    serve([](const ListRequest& r) {
      json data = json::array();
      for (int i = 0; i < 24; ++i) {
        const auto& row = characterInfoTable()[std::size_t(i) % 32];
        data.push_back(item(r.verified ? 1000 + i : 2000 + i, std::string(row.first), i % 3 == 0,
                            record(std::string(row.first), i % 7)));
      }
      return ScriptedReply::json(answer(data, 12));
    });
    {
      // In the program the window has drawn its fonts and styles before the page opens.
      VozazAzedPage warmUp;
      warmUp.show();
      QVERIFY(QTest::qWaitForWindowExposed(&warmUp));
      QTRY_VERIFY(warmUp.sharedSection()->showsList());
    }
    QElapsedTimer clock;
    clock.start();
    VozazAzedPage page;
    const qint64 built = clock.elapsed();
    page.resize(1500, 1000);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const qint64 firstFrame = clock.elapsed();
    // Counted right after the first frame. Fewer than 10 of the 101 saved cards are made by then,
    // so the strip makes cards only when they come into view.
    const int savedMade = page.savedStrip()->madeCount();
    QTRY_VERIFY(page.verifiedSection()->showsList() && page.sharedSection()->showsList());
    const qint64 withLists = clock.elapsed();
    qInfo() << "page built" << built << "ms, first frame" << firstFrame << "ms, saved cards made" << savedMade << "of"
            << page.savedStrip()->slotCount() << "; both lists shown" << withLists << "ms";
    QVERIFY(savedMade < 10);
    QCOMPARE(page.savedStrip()->slotCount(), 101);
    QCOMPARE(cards(page.verifiedSection()).size(), 24);
    // Scrolling to the end makes the cards that come into view, and only those.
    QScrollBar* bar = page.savedStrip()->horizontalScrollBar();
    // After scrolling to the end, the last slot, numbered "#0", has a card while slot 50 has none,
    // and fewer than 20 cards have been made in total.
    bar->setValue(bar->maximum());
    QVERIFY(page.savedStrip()->slotWidget(100));
    QVERIFY(!page.savedStrip()->slotWidget(50));
    QVERIFY(page.savedStrip()->madeCount() < 20);
    QCOMPARE(numberOf(page.savedStrip()->slotWidget(100)), QString("#0"));
    bar->setValue(0);

    const QImage shot = page.grab().toImage();
    const QString file = QCoreApplication::applicationDirPath() + "/vozaz_azed_page.png";
    QVERIFY(shot.save(file));
    qInfo() << "screenshot:" << file;
    // Samples every fifth pixel in both directions. More than 8 distinct colours shows that the
    // grab actually drew the page.
    QHash<QRgb, int> colours;
    for (int y = 0; y < shot.height(); y += 5)
      for (int x = 0; x < shot.width(); x += 5) colours[shot.pixel(x, y)]++;
    QVERIFY2(colours.size() > 8, "the page looks blank");
  }
};

// Creates the application object and runs each private slot as a test. The included .moc file
// supplies the meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(VozazAzedPageTest)
#include "vozaz_azed_page_test.moc"
