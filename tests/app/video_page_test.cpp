/*
 * Tests the video page against a local fake HTTP server that answers the videos path. Requests
 * that carry a pagination[page] item get the reply built by page_, and all others get the reply
 * from count_. Each test swaps those two callbacks before opening a page, then checks the cards,
 * the pager label, the load-state and count-failure views, and which requests were sent. init
 * starts a fresh server and points the content-server setting at it; cleanup undoes the URL
 * handler, the time-out and the settings before dropping the server. The helpers at the top build
 * answers in the shape the page reads: a data array plus meta.pagination.pageCount.
 */
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue/logging.h"
#include "pages/video_page.h"
#include "platform/app_settings.h"
#include "platform/http_client.h"
#include "platform/message_bar.h"
#include "platform/translator.h"
#include "platform/url_opener.h"
#include "services/navigation.h"
#include "shell/panels.h"
#include "support/fake_http_server.h"
#include "support/scoped_platform.h"
#include "support/transfer_watch.h"
#include "widgets/extent_grid_layout.h"
#include "widgets/image_view.h"
#include "widgets/load_state_view.h"
#include "widgets/pager.h"
#include "widgets/video_card.h"

using namespace talmora;
using json = nlohmann::ordered_json;
using test::FakeHttpServer;
using test::RecordedRequest;
using test::ScriptedReply;
using test::TransferWatch;

namespace {

// Covers come from `coverBase`; by default a closed local port, so nothing leaves the machine.
json video(int id, const QString& coverBase = "http://127.0.0.1:1") {
  // The outer id is 1000 above the attribute id, and titles, links and cover paths use the
  // attribute id. For example, video(3) has outer id 1003, title "Video 3", build link ending in
  // id=3, and cover path coverBase + "/cover/3.png".
  const std::string n = std::to_string(id);
  return json{{"id", 1000 + id},
              {"attributes",
               {{"id", id},
                {"title", "Video " + n},
                {"user", "Author " + n},
                {"videolink", "https://video.test/v/" + n},
                {"videoimagelink", coverBase.toStdString() + "/cover/" + n + ".png"},
                {"dbuildlink", "https://builds.test/build.html?id=" + n},
                {"description", "How build " + n + " plays"}}}};
}

// Builds the items with consecutive attribute ids starting at firstId. For example, videos(2, 10)
// yields "Video 10" and "Video 11", so under the default responder page p shows Video p*10 and
// Video p*10+1.
json videos(int count, int firstId) {
  json a = json::array();
  for (int i = 0; i < count; ++i) a.push_back(video(firstId + i));
  return a;
}

// Wraps the items in the envelope the page parses. Page answers keep the default page count of 1,
// while count answers pass their own; the count tests give 0, -3 or 7 to reach the pager's edge
// cases.
QByteArray answer(const json& data, int pageCount = 1) {
  return QByteArray::fromStdString(json{{"data", data}, {"meta", {{"pagination", {{"pageCount", pageCount}}}}}}.dump());
}

// The page request carries a page; the count request does not.
std::optional<int> pageOf(const RecordedRequest& r) {
  // Any request with the page item counts as a page request, whatever else it carries. The value
  // goes through toInt, so a page item that is not a number reads as 0.
  if (!r.query.hasQueryItem("pagination[page]")) return std::nullopt;
  return r.query.queryItemValue("pagination[page]").toInt();
}

QStringList titles(const VideoPage& page) {
  // Gives the card titles in the page's card order, which is the order the list comparisons below
  // expect.
  QStringList out;
  for (VideoCard* c : page.cards()) out << c->findChild<QLabel*>("title")->text();
  return out;
}

QString barText(QWidget* w) {
  // Returns an empty QString when the host shows no bar, so a text comparison fails instead of
  // dereferencing a missing bar.
  MessageBar* bar = MessageBarHost::of(w)->current();
  return bar ? bar->text() : QString();
}

}  // namespace

class VideoPageTest : public QObject {
  Q_OBJECT
  std::unique_ptr<test::ScopedPreferences> prefs_;
  // Recreated in init and destroyed in cleanup, so the requests recorded in one test never show up
  // in the next.
  std::unique_ptr<FakeHttpServer> server_;
  // Answers of the count request and of each page; the page answers' own counts are 1.
  std::function<ScriptedReply()> count_;
  std::function<ScriptedReply(int page)> page_;

  // Gives the page numbers of the recorded page requests in the order the server saw them; count
  // requests are skipped.
  QList<int> pagesAsked() const {
    QList<int> out;
    for (const auto& r : server_->requests())
      if (auto p = pageOf(r)) out << *p;
    return out;
  }
  int countsAsked() const {
    int n = 0;
    // Adds one for each request to the videos path that has no page item; the bool converts to 0
    // or 1.
    for (const auto& r : server_->requests()) n += r.path == "/api/d-videos" && !pageOf(r);
    return n;
  }

  // The page is shown at once, which starts its requests. The caller owns the page, and releasing
  // the pointer destroys the page, as the closing test relies on.
  std::unique_ptr<VideoPage> open() {
    auto page = std::make_unique<VideoPage>();
    page->resize(1000, 800);
    page->show();
    return page;
  }

private slots:
  void init() {
    prefs_ = std::make_unique<test::ScopedPreferences>();
    server_ = std::make_unique<FakeHttpServer>();
    QVERIFY(server_->start());
    // With the override set to the fake server's base URL, the page's requests reach the responder
    // set below.
    AppSettings::instance().setOverride(AppSettings::kContentServer, server_->baseUrl());
    Translator::instance().setLocale("en", nullptr);
    // Ordinary tests use a five-second limit. The failure test sets its own limit, and cleanup
    // restores the client's default.
    HttpClient::instance().setTimeout(std::chrono::seconds(5));
    count_ = [] { return ScriptedReply::json(answer(json::array(), 1)); };
    page_ = [](int p) { return ScriptedReply::json(answer(videos(2, p * 10))); };
    // The responder captures this, so it reads count_ and page_ at each request; a test can
    // therefore replace either callback before opening a page. Requests to other paths are
    // declined here.
    server_->setResponder([this](const RecordedRequest& r) -> std::optional<ScriptedReply> {
      if (r.path != "/api/d-videos") return std::nullopt;
      if (auto p = pageOf(r)) return page_(*p);
      return count_();
    });
  }
  void cleanup() {
    // Undoes every global change a test may have made before the server goes away, so nothing
    // outlasts the test.
    UrlOpener::setHandler({});
    HttpClient::instance().setTimeout(HttpClient::kDefaultTimeout);
    AppSettings::instance().clearOverrides();
    server_.reset();
    prefs_.reset();
  }

  void requestsAsWritten() {
    count_ = [] { return ScriptedReply::json(answer(json::array(), 2)); };
    auto page = open();
    // Opening a page sends exactly two requests, one for the count and one for page 1, before the
    // list shows.
    QVERIFY(server_->waitForRequests(2));
    QTRY_VERIFY(page->showsList());
    QCOMPARE(server_->requests().size(), 2);
    for (const auto& r : server_->requests()) {
      QCOMPARE(r.method, QByteArray("GET"));
      QCOMPARE(r.path, QString("/api/d-videos"));
      QCOMPARE(r.query.queryItemValue("populate"), QString("*"));
      QCOMPARE(r.query.queryItemValue("pagination[pageSize]"), QString("24"));
      if (pageOf(r)) {
        // The page request carries four items (populate, page size, sort and page). The count
        // request carries only populate and page size.
        QCOMPARE(r.query.queryItems().size(), 4);
        // The value is read fully decoded, so its comparison does not depend on how the colon was
        // encoded.
        QCOMPARE(r.query.queryItemValue("sort[0]", QUrl::FullyDecoded), QString("updatedAt:desc"));
        QCOMPARE(*pageOf(r), 1);
      } else {
        QCOMPARE(r.query.queryItems().size(), 2);
      }
    }
    QCOMPARE(countsAsked(), 1);
    // The recorded requests are cleared so the next checks see only what the next-page click
    // sends.
    server_->clearRequests();
    page->pager()->nextButton()->click();
    QVERIFY(server_->waitForRequests(1));
    QCOMPARE(pagesAsked(), QList<int>{2});
    QTRY_VERIFY(page->showsList());
    QCOMPARE(countsAsked(), 0);  // paging does not ask for the count again
  }

  void openedAsAFullPage() {
    // After installPanels, opening the video page from the placeholder pushes a second widget onto
    // the stack. The VideoPage is found inside that widget and loads with the default callbacks.
    installPanels();
    PageStack stack;
    stack.addWidget(new QWidget(&stack));
    stack.resize(1000, 800);
    openPage(stack.widget(0), PageId::video);
    QCOMPARE(stack.depth(), 2);
    auto* page = stack.currentWidget()->findChild<VideoPage*>();
    QVERIFY(page);
    QTRY_VERIFY(page->showsList());
    QCOMPARE(titles(*page), (QStringList{"Video 10", "Video 11"}));
  }

  void pagerFollowsTheCount() {
    count_ = [] { return ScriptedReply::json(answer(json::array(), 3)); };
    auto page = open();
    Pager* pager = page->pager();
    // Until the count answers, the pager shows a single page. It moves to 1/3 once the count reply
    // with pageCount 3 arrives.
    QCOMPARE(pager->labelText(), QString("1/1"));
    QTRY_COMPARE(pager->labelText(), QString("1/3"));
    QVERIFY(!pager->previousButton()->isEnabled());
    QVERIFY(pager->nextButton()->isEnabled());
    QTRY_VERIFY(page->showsList());
    QCOMPARE(titles(*page), (QStringList{"Video 10", "Video 11"}));
    pager->nextButton()->click();
    QVERIFY(!page->showsList());  // the grid gives way to the spinner
    QTRY_VERIFY(page->showsList());
    pager->nextButton()->click();
    QTRY_VERIFY(page->showsList());
    QCOMPARE(pager->labelText(), QString("3/3"));
    QVERIFY(pager->previousButton()->isEnabled());
    QVERIFY(!pager->nextButton()->isEnabled());
    // Each page is asked for once, in order. With the default responder, page 3 holds Video 30 and
    // Video 31.
    QCOMPARE(pagesAsked(), (QList<int>{1, 2, 3}));
    QCOMPARE(titles(*page), (QStringList{"Video 30", "Video 31"}));

    // No videos at all: 1/0 and no way on.
    count_ = [] { return ScriptedReply::json(answer(json::array(), 0)); };
    auto empty = open();
    QTRY_COMPARE(empty->pager()->labelText(), QString("1/0"));
    QVERIFY(!empty->pager()->previousButton()->isEnabled());
    QVERIFY(!empty->pager()->nextButton()->isEnabled());
  }

  void lateCountChangesOnlyThePager() {
    count_ = [] {
      ScriptedReply r = ScriptedReply::json(answer(json::array(), 7));
      // The count answers 800 ms late, so the list shows first while the pager still reads 1/1.
      r.delayMs = 800;
      return r;
    };
    auto page = open();
    QTRY_VERIFY(page->showsList());
    QCOMPARE(page->pager()->labelText(), QString("1/1"));
    // The first card is kept so that a pointer comparison can show the late count does not rebuild
    // the grid.
    VideoCard* first = page->cards().first();
    QTRY_COMPARE(page->pager()->labelText(), QString("1/7"));
    QVERIFY(page->pager()->nextButton()->isEnabled());
    QCOMPARE(pagesAsked(), QList<int>{1});
    QVERIFY(page->showsList());
    QCOMPARE(page->cards().first(), first);  // the grid was not rebuilt
  }

  void unreadableItemsAreLeftOut() {
    // Two broken items are mixed in: one whose attribute id is a string and one without a build
    // link. The page shows the two good ones in order and reports the other two in its note.
    json textId = video(2);
    textId["attributes"]["id"] = "5";
    json noBuild = video(3);
    noBuild["attributes"].erase("dbuildlink");
    // Captured by reference, which works because textId and noBuild outlive every request made in
    // this test.
    page_ = [&](int) { return ScriptedReply::json(answer(json::array({video(1), textId, noBuild, video(4)}))); };
    auto page = open();
    QTRY_VERIFY(page->showsList());
    QCOMPARE(titles(*page), (QStringList{"Video 1", "Video 4"}));
    QVERIFY(page->note()->isVisible());
    QCOMPARE(page->note()->text(), QString("2 videos could not be read"));

    page_ = [&](int) { return ScriptedReply::json(answer(json::array({textId, video(6)}))); };
    auto one = open();
    QTRY_VERIFY(one->showsList());
    // With one unreadable item the note switches to the singular wording.
    QCOMPARE(one->note()->text(), QString("1 video could not be read"));

    page_ = [](int) { return ScriptedReply::json(answer(json::array())); };
    auto empty = open();
    QTRY_VERIFY(empty->showsList());
    QVERIFY(empty->cards().isEmpty());
    // An empty list is not a failure: there is no note, no failure view and no card.
    QVERIFY(!empty->note()->isVisible());
    QVERIFY(!empty->loadState()->failed());
  }

  void failuresShowReasonAndRetry_data() {
    // Each row sets how the failing requests answer: a status and body, a delay, or a dropped
    // connection. The last column is the reason the failure view must show, and countBroken says
    // whether the count fails too.
    QTest::addColumn<bool>("countBroken");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("reason");
    const QString status500 = "The server answered with an error (status 500).";
    const QByteArray errorJson = R"({"data":null,"error":{"status":500,"name":"InternalServerError"}})";
    QTest::newRow("page 500 JSON") << false << 500 << errorJson << 0 << false << status500;
    QTest::newRow("page HTML") << false << 200 << QByteArray("<html>oops</html>") << 0 << false
                               << "The server's answer could not be read.";
    // The body is 20 MB of spaces, which the page rejects as too large before it tries to read it.
    QTest::newRow("page 20 MB") << false << 200 << QByteArray(20 * 1024 * 1024, ' ') << 0 << false
                                << "The server's answer is too large.";
    QTest::newRow("page dropped") << false << 0 << QByteArray() << 0 << true << "The server could not be reached.";
    // A 30 s delay against the 1.5 s limit set in the test, so the client gives up long before the
    // server answers.
    QTest::newRow("page time-out") << false << 200 << answer(videos(1, 1)) << 30000 << false
                                   << "The server did not answer in time.";
    // The count is dropped too, so the count-failure line shows as well and the pager stays at
    // 1/1.
    QTest::newRow("both dropped") << true << 0 << QByteArray() << 0 << true << "The server could not be reached.";
  }

  // The list's failure stands in for the grid; one Retry asks again for what failed.
  void failuresShowReasonAndRetry() {
    QFETCH(bool, countBroken);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, delayMs);
    QFETCH(bool, drop);
    QFETCH(QString, reason);
    // A time limit the size row cannot reach; a short one where the time-out is checked.
    HttpClient::instance().setTimeout(delayMs > 0 ? std::chrono::milliseconds(1500) : std::chrono::seconds(60));
    // While broken is true, the page request always fails and the count request fails only when
    // countBroken is set. The lambdas capture broken by reference, so setting it to false before
    // Retry changes every later answer.
    bool broken = true;
    auto failure = [&] {
      ScriptedReply r;
      r.status = status;
      r.body = body;
      r.delayMs = delayMs;
      r.drop = drop;
      return r;
    };
    count_ = [&] { return broken && countBroken ? failure() : ScriptedReply::json(answer(json::array(), 4)); };
    page_ = [&](int p) { return broken ? failure() : ScriptedReply::json(answer(videos(3, p * 10))); };
    // The watch waits until two transfers to the videos path have finished, failed ones included,
    // before the state is checked.
    TransferWatch watch;
    auto page = open();
    QVERIFY(watch.waitFor("/api/d-videos", 2));  // both requests have had their say
    QVERIFY(page->loadState()->failed());
    QVERIFY(!page->showsList());
    QCOMPARE(page->loadState()->findChild<QLabel*>("failureTitle")->text(), QString("Failed to load"));
    QCOMPARE(page->loadState()->reason(), reason);
    QVERIFY(page->loadState()->retryButton()->isVisible());
    QCOMPARE(page->countFailure()->isVisible(), countBroken);
    // When only the page fails, a good count still arrives and the pager shows 1/4. When the count
    // fails too, the pager stays at 1/1.
    QCOMPARE(page->pager()->labelText(), countBroken ? QString("1/1") : QString("1/4"));

    broken = false;
    server_->clearRequests();
    page->loadState()->retryButton()->click();
    QTRY_VERIFY(page->showsList());
    QCOMPARE(titles(*page), (QStringList{"Video 10", "Video 11", "Video 12"}));
    QTRY_COMPARE(page->pager()->labelText(), QString("1/4"));
    QVERIFY(!page->countFailure()->isVisible());
    // Only what failed is asked again.
    QCOMPARE(countsAsked(), countBroken ? 1 : 0);
    // Exactly one page request follows the Retry, and it is for page 1 again.
    QCOMPARE(pagesAsked().size(), 1);
  }

  // A count that fails leaves the list as it is: the cards show, the count's failure
  // shows on its own line, and its Retry asks for the count only.
  void countFailureLeavesTheList_data() {
    // The first two rows give numeric counts the page rejects as impossible, one far too large and
    // one negative. A quoted number is reported as the wrong form, and a 500 is reported by its
    // status.
    QTest::addColumn<QByteArray>("count");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");
    const QString impossible = "The server's answer gives an impossible page count.";
    const QString shape = "The server's answer is not in the expected form.";
    QTest::newRow("2^40") << QByteArray(R"({"data":[],"meta":{"pagination":{"pageCount":1099511627776}}})") << 200
                          << impossible;
    QTest::newRow("negative") << answer(json::array(), -3) << 200 << impossible;
    QTest::newRow("text") << QByteArray(R"({"data":[],"meta":{"pagination":{"pageCount":"3"}}})") << 200 << shape;
    QTest::newRow("500") << QByteArray(R"({"error":{"status":500}})") << 500
                         << "The server answered with an error (status 500).";
  }

  void countFailureLeavesTheList() {
    QFETCH(QByteArray, count);
    QFETCH(int, status);
    QFETCH(QString, reason);
    bool broken = true;
    count_ = [&] {
      return broken ? ScriptedReply::json(count, status) : ScriptedReply::json(answer(json::array(), 4));
    };
    page_ = [](int p) { return ScriptedReply::json(answer(videos(3, p * 10))); };
    TransferWatch watch;
    auto page = open();
    QVERIFY(watch.waitFor("/api/d-videos", 2));
    QVERIFY(page->showsList());
    QCOMPARE(titles(*page), (QStringList{"Video 10", "Video 11", "Video 12"}));
    QVERIFY(!page->loadState()->failed());
    QVERIFY(page->countFailure()->isVisible());
    QCOMPARE(page->countReason()->text(), "The page count could not be loaded. " + reason);
    QCOMPARE(page->countRetryButton()->text(), QString("Retry"));
    // Without a usable count the pager keeps a single page and the next button stays disabled.
    QCOMPARE(page->pager()->labelText(), QString("1/1"));
    QVERIFY(!page->pager()->nextButton()->isEnabled());

    broken = false;
    server_->clearRequests();
    VideoCard* first = page->cards().first();
    page->countRetryButton()->click();
    // The count line's Retry asks for the count alone. One count request and no page request
    // follow, and the same first card remains.
    QTRY_COMPARE(page->pager()->labelText(), QString("1/4"));
    QVERIFY(!page->countFailure()->isVisible());
    QCOMPARE(countsAsked(), 1);
    QVERIFY(pagesAsked().isEmpty());
    QVERIFY(page->showsList());
    QCOMPARE(page->cards().first(), first);  // the list was not loaded again
  }

  void onlyTheLatestPageShows() {
    count_ = [] { return ScriptedReply::json(answer(json::array(), 5)); };
    page_ = [](int p) {
      ScriptedReply r = ScriptedReply::json(answer(videos(2, p * 10)));
      // Page 1 answers 300 ms late, so page 2, asked for right after it, arrives first. The late
      // page 1 answer must then be ignored.
      if (p == 1) r.delayMs = 300;
      return r;
    };
    TransferWatch watch;
    auto page = open();
    // Waiting for 1/5 makes sure the next button is enabled before it is clicked.
    QTRY_COMPARE(page->pager()->labelText(), QString("1/5"));
    page->pager()->nextButton()->click();
    QTRY_VERIFY(page->showsList());
    QCOMPARE(titles(*page), (QStringList{"Video 20", "Video 21"}));
    // The trailing ampersand in the match keeps page 1 apart from pages such as 10.
    QVERIFY(watch.waitFor("pagination[page]=1&"));  // page 1's late answer arrives and is dropped
    QCOMPARE(titles(*page), (QStringList{"Video 20", "Video 21"}));
    QCOMPARE(page->pager()->labelText(), QString("2/5"));
  }

  void closingWithAnswersPendingIsHarmless() {
    count_ = [] {
      ScriptedReply r = ScriptedReply::json(answer(json::array(), 2));
      r.delayMs = 200;
      return r;
    };
    // Both answers are held back 200 ms. The page is destroyed once both requests have reached the
    // server, and the 400 ms wait lets the answers arrive with no page left to take them. The test
    // passes if nothing crashes.
    page_ = [](int) {
      ScriptedReply r = ScriptedReply::json(answer(videos(2, 1)));
      r.delayMs = 200;
      return r;
    };
    auto page = open();
    QVERIFY(server_->waitForRequests(2));
    page.reset();
    QTest::qWait(400);
  }

  void linksOpenThroughTheOpener() {
    json bad = json::array();
    // Three links the page must refuse, each on its own video. The ids come out as 2, 3 and 4 as
    // bad grows, behind the good video 1.
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "http://"}) {
      json v = video(int(bad.size()) + 2);
      v["attributes"]["videolink"] = link;
      v["attributes"]["dbuildlink"] = link;
      bad.push_back(v);
    }
    page_ = [&](int) {
      json data = json::array({video(1)});
      for (const auto& v : bad) data.push_back(v);
      return ScriptedReply::json(answer(data));
    };
    QList<QUrl> opened;
    // Records every URL handed to the opener and reports success without launching anything;
    // cleanup removes the handler.
    UrlOpener::setHandler([&](const QUrl& u) {
      opened << u;
      return true;
    });
    auto page = open();
    QTRY_VERIFY(page->showsList());
    const QList<VideoCard*> cards = page->cards();
    QCOMPARE(cards.size(), 4);
    cards[0]->openVideoButton()->click();
    cards[0]->openBuildButton()->click();
    QCOMPARE(opened, (QList<QUrl>{QUrl("https://video.test/v/1"), QUrl("https://builds.test/build.html?id=1")}));
    // Links that are accepted raise no message bar.
    QVERIFY(!MessageBarHost::of(page.get())->current());

    opened.clear();
    const QStringList links{"javascript:alert(1)", "file:///etc/passwd", "http://"};
    for (int i = 0; i < links.size(); ++i) {
      for (QPushButton* b : {cards[i + 1]->openVideoButton(), cards[i + 1]->openBuildButton()}) {
        // The bar is cleared before each click, so the text read afterwards belongs to that click
        // alone.
        MessageBarHost::of(page.get())->clear();
        b->click();
        QCOMPARE(barText(page.get()), "Could not launch " + links[i]);
        QCOMPARE(MessageBarHost::of(page.get())->current()->kind(), MessageKind::error);
      }
    }
    // None of the refused links reached the handler.
    QVERIFY(opened.isEmpty());
  }

  void cardsShowTheirTextsAsPlainSelectableText() {
    json tricky = video(1);
    // A title with markup and an image tag aimed at a closed local port. Shown as plain text, the
    // label shows the tags literally and loads nothing.
    tricky["attributes"]["title"] = "<b>bold</b> <img src=\"http://127.0.0.1:1/x.png\">";
    page_ = [&](int) { return ScriptedReply::json(answer(json::array({tricky}))); };
    auto page = open();
    QTRY_VERIFY(page->showsList());
    VideoCard* card = page->cards().first();
    for (const char* name : {"title", "user", "description"}) {
      auto* l = card->findChild<QLabel*>(name);
      QCOMPARE(l->textFormat(), Qt::PlainText);
      QVERIFY(l->textInteractionFlags() & Qt::TextSelectableByMouse);
    }
    QCOMPARE(card->findChild<QLabel*>("title")->text(),
             QString::fromStdString(tricky["attributes"]["title"].get<std::string>()));
    QCOMPARE(card->findChild<QLabel*>("user")->text(), QString("Author 1"));
    QCOMPARE(card->cover()->source(), QString("http://127.0.0.1:1/cover/1.png"));
  }

  void gridCellsAimAt320() {
    struct Case {
      int width, columns;
    } cases[] = {{100, 1}, {320, 1}, {321, 2}, {641, 2}, {642, 3}, {962, 3}, {963, 4}, {1300, 5}};
    for (const auto& c : cases) QCOMPARE(ExtentGridLayout::columnsFor(c.width, VideoPage::kCellWidth, 1), c.columns);

    page_ = [](int) { return ScriptedReply::json(answer(videos(5, 1))); };
    auto page = open();
    QTRY_VERIFY(page->showsList());
    const QList<VideoCard*> cards = page->cards();
    QCOMPARE(cards.size(), 5);
    // The grid places the cards in a layout pass after they arrive, and a change around
    // it may call for another (which clears the grid's geometry until it runs): wait
    // until a pass has placed them and none is pending.
    QTRY_VERIFY(page->grid()->geometry().isValid() && cards[1]->x() > cards[0]->x());
    // At a width of 1000 at least two columns must fit. cards[columns] is then the first card of
    // the second row.
    const int columns = page->grid()->columns();
    QVERIFY(columns >= 2);
    for (VideoCard* c : cards) QVERIFY(c->width() <= VideoPage::kCellWidth);
    // Rows start at the left; the next row starts under the first card.
    QCOMPARE(cards[0]->x(), cards[columns]->x());
    QVERIFY(cards[1]->x() > cards[0]->x());
    QVERIFY(cards[columns]->y() >= cards[0]->geometry().bottom());
  }

  void screenshot() {
    // A solid 320 by 180 PNG is served as the cover of videos 1 and 2. The cover path of video 3
    // has no route, so its image view stays empty.
    QImage cover(320, 180, QImage::Format_RGB32);
    cover.fill(QColor("#3F51B5"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    cover.save(&buffer, "PNG");
    server_->route("GET", "/cover/1.png", ScriptedReply{200, png, {{"Content-Type", "image/png"}}});
    server_->route("GET", "/cover/2.png", ScriptedReply{200, png, {{"Content-Type", "image/png"}}});
    const QString base = server_->baseUrl();
    count_ = [] { return ScriptedReply::json(answer(json::array(), 4)); };
    page_ = [&](int) {
      json data = json::array();
      for (int i = 1; i <= 3; ++i) data.push_back(video(i, base));  // the third cover is missing
      return ScriptedReply::json(answer(data));
    };
    VideoPage page;
    page.resize(1100, 760);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.showsList());
    QTRY_VERIFY(page.cards()[0]->cover()->hasImage() && page.cards()[1]->cover()->hasImage());
    // Waiting for 1/4 makes sure the pager label in the shot reflects the count of 4.
    QTRY_COMPARE(page.pager()->labelText(), QString("1/4"));
    QVERIFY(!page.cards()[2]->cover()->hasImage());
    const QImage shot = page.grab().toImage();
    // The image is saved next to the test binary for a person to look at; the test itself checks
    // only that it is not blank.
    const QString file = QCoreApplication::applicationDirPath() + "/video_page.png";
    QVERIFY(shot.save(file));
    qInfo() << "screenshot:" << file;
    QHash<QRgb, int> colours;
    // Samples every fifth pixel in each direction and counts the distinct colours. More than eight
    // means more than a plain background was drawn.
    for (int y = 0; y < shot.height(); y += 5)
      for (int x = 0; x < shot.width(); x += 5) colours[shot.pixel(x, y)]++;
    QVERIFY2(colours.size() > 8, "the page looks blank");
  }
};

QTEST_MAIN(VideoPageTest)
#include "video_page_test.moc"
