/*
 * Exercises HttpClient against a FakeHttpServer listening on the local machine: what the server
 * records of each request, non-200 answers, time limits, size caps for answers with and without a
 * length, the fault kind and text for each way a transfer ends, dropped and refused connections,
 * callbacks whose owner is gone, and redirects. One server and one client serve every test, so
 * init clears the recorded requests and restores a 5 s limit before each one. The server answers
 * from its queue first and falls back to routes, so each test enqueues or routes the reply it
 * expects. Results come through a callback into an optional that the QTRY macros poll while the
 * event loop runs.
 */
#include <QSet>
#include <QTimer>
#include <QtTest>

#include <optional>

#include "platform/http_client.h"
#include "support/at_rest.h"
#include "support/fake_http_server.h"

using talmora::HttpClient;
using talmora::HttpFault;
using talmora::HttpResponse;
using talmora::test::FakeHttpServer;
using talmora::test::ScriptedReply;

class PlatformHttpTest : public QObject {
  Q_OBJECT
  FakeHttpServer server_;
  // Shared by all tests; several change its timeout, which init resets.
  HttpClient client_;

private slots:
  // Without a listening server no test can run, so a failed start fails the whole case.
  void initTestCase() { QVERIFY(server_.start()); }
  void init() {
    server_.clearRequests();
    // A test that lowered the limit to 200 ms would otherwise pass it on to the next one.
    client_.setTimeout(std::chrono::seconds(5));
  }

  void getSendsHeadersAndReadsAnswer() {
    // A route answers every GET to this path; the query is not part of the path, as the recorded
    // request shows.
    server_.route("GET", "/api/version", ScriptedReply::json("{\"version\":\"3.3\"}"));
    std::optional<HttpResponse> r;
    // The header name is sent in lower case and read back as User-Agent, so lookup on the recorded
    // request ignores case.
    client_.get(server_.url("/api/version?x=1&y=a%20b"), {{"user-agent", "Talmora_Test"}},
                [&](const HttpResponse& resp) { r = resp; });
    QTRY_VERIFY(r.has_value());
    QCOMPARE(r->status, 200);
    QVERIFY(r->answered());
    QCOMPARE(r->body, QByteArray("{\"version\":\"3.3\"}"));
    QCOMPARE(r->header("content-type"), QByteArray("application/json; charset=utf-8"));
    QCOMPARE(r->error, QNetworkReply::NoError);

    QCOMPARE(server_.requests().size(), 1);
    const auto& req = server_.requests().first();
    QCOMPARE(req.method, QByteArray("GET"));
    QCOMPARE(req.path, QString("/api/version"));
    QCOMPARE(req.query.queryItemValue("x"), QString("1"));
    QCOMPARE(req.query.queryItemValue("y", QUrl::FullyDecoded), QString("a b"));
    QCOMPARE(req.header("User-Agent"), QByteArray("Talmora_Test"));
  }

  void postSendsBodyAndHeaders() {
    // A queued reply answers the next request, whatever its path.
    server_.enqueue(ScriptedReply::json("{\"data\":{\"id\":42}}"));
    const QByteArray body =
        QString("{\"data\":{\"character\":\"10000037\",\"buildinfo\":\"{\\\"a\\\":\\\"星\\\"}\"}}").toUtf8();
    std::optional<HttpResponse> r;
    client_.post(server_.url("/api/dbuilds/"), body,
                 {{"content-type", "application/json; charset=UTF-8"}, {"Authorization", "Bearer t0k"}},
                 [&](const HttpResponse& resp) { r = resp; });
    QTRY_VERIFY(r.has_value());
    QCOMPARE(r->status, 200);
    const auto& req = server_.requests().first();
    QCOMPARE(req.method, QByteArray("POST"));
    QCOMPARE(req.path, QString("/api/dbuilds/"));
    QCOMPARE(req.body, body);
    QCOMPARE(req.header("content-type"), QByteArray("application/json; charset=UTF-8"));
    QCOMPARE(req.header("authorization"), QByteArray("Bearer t0k"));
  }

  // A status other than 200 is an answer: status and body are both read.
  void errorStatusesAreAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("404") << 404;
    QTest::newRow("500") << 500;
    QTest::newRow("401") << 401;
  }
  void errorStatusesAreAnswers() {
    QFETCH(int, status);
    ScriptedReply reply;
    reply.status = status;
    reply.body = "nope";
    server_.enqueue(reply);
    std::optional<HttpResponse> r;
    // The path does not matter here: the queued reply answers it.
    client_.get(server_.url("/api/notificaiton"), {}, [&](const HttpResponse& resp) { r = resp; });
    QTRY_VERIFY(r.has_value());
    QCOMPARE(r->status, status);
    QVERIFY(r->answered());
    QCOMPARE(r->body, QByteArray("nope"));
    QVERIFY(!r->timedOut());
  }

  // With nothing queued and no route, the fake server answers 404, and the client reports it as a
  // status.
  void unroutedPathIs404() {
    std::optional<HttpResponse> r;
    client_.get(server_.url("/nothing/here"), {}, [&](const HttpResponse& resp) { r = resp; });
    QTRY_VERIFY(r.has_value());
    QCOMPARE(r->status, 404);
  }

  // The client's limit ends a request the server holds: before a timer of 2500 ms started
  // with it (timers fire in the order they fall due, however late the event loop comes).
  void slowAnswerTimesOut() {
    // The held reply never comes while the test waits, so only the 200 ms limit can end the
    // request; the 2500 ms timer records whether that already happened.
    client_.setTimeout(std::chrono::milliseconds(200));
    ScriptedReply slow = ScriptedReply::json("{}");
    slow.held = true;
    server_.enqueue(slow);
    std::optional<HttpResponse> r;
    std::optional<bool> endedFirst;
    QTimer::singleShot(2500, Qt::PreciseTimer, this, [&] { endedFirst = r.has_value(); });
    client_.get(server_.url("/slow"), {}, [&](const HttpResponse& resp) { r = resp; });
    // kEventWaitMs must reach past the 2500 ms timer for endedFirst to be set.
    QTRY_VERIFY_WITH_TIMEOUT(endedFirst.has_value(), talmora::test::kEventWaitMs);
    QVERIFY(*endedFirst);
    QVERIFY(r->timedOut());
    QVERIFY(!r->answered());
    QVERIFY(r->body.isEmpty());
    // Ends the hold so the held request does not stay open into later tests.
    server_.releaseHeld();
  }

  void delayWithinTimeoutIsAnswered() {
    client_.setTimeout(std::chrono::milliseconds(2000));
    ScriptedReply slow = ScriptedReply::json("{\"ok\":true}");
    // 150 ms of delay lies well inside the 2000 ms limit.
    slow.delayMs = 150;
    server_.enqueue(slow);
    std::optional<HttpResponse> r;
    client_.get(server_.url("/slow"), {}, [&](const HttpResponse& resp) { r = resp; });
    QTRY_VERIFY(r.has_value());
    QCOMPARE(r->status, 200);
  }

  void answerPastItsSizeCapIsAborted() {
    // With a 1 MiB cap, /fits at exactly 1 MiB comes whole while /big at one byte more is refused,
    // so the cap is inclusive.
    const qint64 cap = 1024 * 1024;
    server_.route("GET", "/fits", ScriptedReply::json(QByteArray(cap, 'x')));
    server_.route("GET", "/big", ScriptedReply::json(QByteArray(cap + 1, 'x')));
    server_.route("GET", "/huge", ScriptedReply::json(QByteArray(20 * cap, 'x')));
    struct Case {
      const char* path;
      qint64 cap;
      bool tooLarge;
    } cases[] = {{"/fits", cap, false},
                 {"/big", cap, true},
                 {"/huge", HttpClient::kListAnswerBytes, true},
                 {"/huge", HttpClient::kDefaultAnswerBytes, true}};
    for (const auto& c : cases) {
      std::optional<HttpResponse> r;
      client_.get(
          server_.url(c.path), {}, [&](const HttpResponse& resp) { r = resp; }, nullptr, c.cap);
      QTRY_VERIFY(r.has_value());
      QCOMPARE(r->tooLarge(), c.tooLarge);
      QCOMPARE(r->answered(), !c.tooLarge);
      QCOMPARE(r->body.size(), c.tooLarge ? 0 : cap);
      if (c.tooLarge) {
        QVERIFY(!r->timedOut());
        // The text states the cap in whole MiB: c.cap / cap is 1 for the 1 MiB rows.
        QCOMPARE(r->errorText, QString("The answer is larger than %1 MiB").arg(c.cap / cap));
      }
    }
  }

  // An answer without a length is refused as soon as it passes its cap: the client stops
  // reading, so the server never gets the rest of it away. One within the cap comes whole.
  // A POST's answer (a shared build's) is read as a GET's.
  void chunkedAnswerStopsAtTheCap() {
    const qint64 cap = 1024 * 1024;
    const struct Case {
      QByteArray method;
      const char* path;
      qint64 size;
      bool tooLarge;
    } cases[] = {{"GET", "/chunked-fits", cap, false},
                 {"GET", "/chunked-huge", 64 * cap, true},
                 {"POST", "/chunked-fits", cap, false},
                 {"POST", "/chunked-huge", 64 * cap, true}};
    for (const auto& c : cases) {
      // The reply is built from status, body and headers; chunked makes the server send it without
      // a length.
      ScriptedReply reply{200, QByteArray(c.size, 'x'), {}};
      reply.chunked = true;
      server_.route(c.method, c.path, reply);
      std::optional<HttpResponse> r;
      const auto done = [&](const HttpResponse& resp) { r = resp; };
      if (c.method == "GET")
        client_.get(server_.url(c.path), {}, done, nullptr, cap);
      else
        client_.post(server_.url(c.path), "{}", {{"content-type", "application/json"}}, done, nullptr, cap);
      // A generous wait leaves room for the 64 MiB rows.
      QTRY_VERIFY_WITH_TIMEOUT(r.has_value(), 20000);
      const QByteArray row = c.method + " " + c.path;
      QVERIFY2(r->tooLarge() == c.tooLarge, row);
      QCOMPARE(r->body.size(), c.tooLarge ? 0 : c.size);
      // A refused answer leaves the server unable to finish sending; an accepted one arrives
      // complete.
      QCOMPARE(server_.chunkedBodyComplete(), !c.tooLarge);
      if (!c.tooLarge) continue;
      QCOMPARE(r->errorText, QString("The answer is larger than 1 MiB"));
      // The cap, a little the client reads ahead and what the system's buffers hold: the
      // whole answer read first would send all 64 MiB.
      QVERIFY2(server_.chunkedBodySent() <= 8 * cap,
               qPrintable(row + " " + QByteArray::number(server_.chunkedBodySent())));
    }
  }

  // Each way a transfer can end has its own fault and text, and comes within its own
  // limit: the size rows get a time limit they cannot reach, the time rows a short one.
  void eachEndHasItsOwnFault() {
    using std::chrono::milliseconds;
    // The size rows get 60 s so their cap ends them first; the time rows get 500 ms.
    const milliseconds roomy(60000), brief(500);
    // 22,000,000 bytes, larger than the client's default cap, as the two tooLarge rows expect.
    const QByteArray big(22 * 1000 * 1000, 'x');
    ScriptedReply sized{200, big, {}};
    ScriptedReply unsized = sized;
    unsized.withLength = false;
    ScriptedReply stall{200, "{}", {}};
    stall.stall = true;
    ScriptedReply drip{200, QByteArray(1000, 'x'), {}};
    drip.dripMs = 100;  // never a pause as long as the limit: only the whole request is bounded
    // The header promises 1000 bytes while only 10 are sent and the server adds no length of its
    // own, so the transfer ends short and counts as broken.
    ScriptedReply cut{200, "0123456789", {{"Content-Length", "1000"}}};
    cut.withLength = false;
    // 599 is still an answer: fault none, body "down" and no fault text.
    ScriptedReply gone{599, "down", {}};
    ScriptedReply dropped;
    dropped.drop = true;
    struct Case {
      const char* path;
      ScriptedReply reply;
      milliseconds limit;
      HttpFault fault;
      int status;
    } cases[] = {
        {"/sized", sized, roomy, HttpFault::tooLarge, 0},
        {"/unsized", unsized, roomy, HttpFault::tooLarge, 0},
        {"/stall", stall, brief, HttpFault::timedOut, 0},
        {"/drip", drip, brief, HttpFault::timedOut, 0},
        {"/cut", cut, roomy, HttpFault::broken, 0},
        {"/loop", ScriptedReply{302, {}, {{"Location", "/loop"}}}, roomy, HttpFault::tooManyRedirects, 0},
        {"/gone", gone, roomy, HttpFault::none, 599},
        {"/dropped", dropped, roomy, HttpFault::unreachable, 0},
    };
    QSet<QString> texts;
    for (const auto& c : cases) {
      // Each row uses its own path, so routes kept from earlier rows do not clash.
      server_.route("GET", c.path, c.reply);
      server_.clearRequests();
      client_.setTimeout(c.limit);
      QElapsedTimer clock;
      clock.start();
      std::optional<HttpResponse> r;
      client_.get(server_.url(c.path), {}, [&](const HttpResponse& resp) { r = resp; });
      QTRY_VERIFY_WITH_TIMEOUT(r.has_value(), 20000);
      QVERIFY2(r->fault == c.fault, c.path);
      QCOMPARE(r->status, c.status);
      QCOMPARE(r->answered(), c.fault == HttpFault::none);
      // A time fault must not come before its limit, so it measures the whole request and not an
      // early give-up.
      if (c.fault == HttpFault::timedOut) QVERIFY2(clock.elapsed() >= c.limit.count(), c.path);
      if (c.fault != HttpFault::none) {
        QVERIFY2(r->body.isEmpty(), c.path);  // a partial body is never handed on
        // Seven faulty rows give five kinds (tooLarge and timedOut twice each), so five texts
        // means each kind has one text and no two kinds share it.
        texts.insert(QString::fromUtf8(talmora::faultText(*r)));
      } else {
        QCOMPARE(r->body, QByteArray("down"));
        QCOMPARE(QString::fromUtf8(talmora::faultText(*r)), QString());
      }
    }
    // A redirect loop stops after the first request and its few redirects.
    client_.setTimeout(roomy);
    server_.clearRequests();
    std::optional<HttpResponse> loop;
    client_.get(server_.url("/loop"), {}, [&](const HttpResponse& resp) { loop = resp; });
    QTRY_VERIFY(loop.has_value());
    // The first request plus kMaxRedirects follows reach the server, and no more.
    QCOMPARE(server_.requests().size(), 1 + HttpClient::kMaxRedirects);
    // Five faults, five texts: each names its own cause.
    QCOMPARE(texts.size(), 5);
    QVERIFY(!texts.contains(QString()));
  }

  // A connection closed without an answer fails the request, however many times the
  // client resends it: a queued drop holds for each resend, a routed one always drops.
  void droppedConnectionIsAnError() {
    // Earlier tests may leave replies queued; this one relies on the drop being first.
    server_.clearQueue();
    // The queued drop answers /queued, which has no route, and keeps answering its resends until
    // stopDropping.
    server_.enqueue(ScriptedReply::dropped());
    server_.enqueue(ScriptedReply::json("{\"after\":1}"));
    server_.route("GET", "/drop", ScriptedReply::dropped());
    const auto get = [this](const QString& path) {
      std::optional<HttpResponse> r;
      client_.get(server_.url(path), {}, [&](const HttpResponse& resp) { r = resp; });
      // qWaitFor returns false after 20 s; an empty optional then fails QVERIFY2 rather than being
      // read.
      return QTest::qWaitFor([&r] { return r.has_value(); }, 20000) ? r : std::nullopt;
    };
    for (const QString path : {"/queued", "/drop"}) {
      server_.clearRequests();
      const std::optional<HttpResponse> r = get(path);
      QVERIFY2(r, qPrintable(path));
      QVERIFY2(!r->answered(), qPrintable(path));
      QVERIFY(r->error != QNetworkReply::NoError);
      QVERIFY(!r->timedOut());
      QVERIFY(!server_.requests().isEmpty());
      // The first request and every resend were for the same path.
      for (const talmora::test::RecordedRequest& req : server_.requests()) QCOMPARE(req.path, path);
      if (path == "/queued") {
        // The hold ends: the same request takes the next queued reply.
        server_.stopDropping();
        server_.clearRequests();
        const std::optional<HttpResponse> again = get(path);
        QVERIFY(again);
        QCOMPARE(again->status, 200);
        QCOMPARE(again->body, QByteArray("{\"after\":1}"));
        // After the hold ends, one request takes the queued JSON reply with no resend.
        QCOMPARE(server_.requests().size(), 1);
      }
    }
  }

  void refusedConnectionIsAnError() {
    QUrl url;
    {
      // The scoped server is destroyed at the closing brace, leaving its port closed.
      FakeHttpServer gone;
      QVERIFY(gone.start());
      url = gone.url("/x");
    }  // closed: nothing listens on that port now
    std::optional<HttpResponse> r;
    client_.get(url, {}, [&](const HttpResponse& resp) { r = resp; });
    QTRY_VERIFY(r.has_value());
    QVERIFY(!r->answered());
    QVERIFY(r->error != QNetworkReply::NoError);
  }

  // The callback is skipped when its owner is gone; the transfer still finishes.
  void callbackSkippedAfterContextDestroyed() {
    ScriptedReply slow = ScriptedReply::json("{}");
    slow.delayMs = 100;
    server_.enqueue(slow);
    bool called = false;
    int finished = 0;
    // The owner is deleted before the 100 ms delay ends, so the callback is skipped while the
    // finished signal, tied to counter, still fires once.
    auto* owner = new QObject;
    QObject counter;
    connect(&client_, &HttpClient::finished, &counter, [&] { ++finished; });
    client_.get(
        server_.url("/x"), {}, [&](const HttpResponse&) { called = true; }, owner);
    delete owner;
    QTRY_COMPARE(finished, 1);
    QVERIFY(!called);
  }

  // A redirect is followed, but credentials never go to another origin.
  void redirectsKeepCredentialsAtHome() {
    // A second server on another port is a different origin.
    FakeHttpServer other;
    QVERIFY(other.start());
    other.route("GET", "/landing", ScriptedReply::json("{\"moved\":true}"));
    ScriptedReply moved;
    moved.status = 302;
    // An absolute Location pointing at the other server.
    moved.headers = {{"Location", other.url("/landing").toString().toLatin1()}};

    server_.enqueue(moved);
    std::optional<HttpResponse> plain;
    client_.get(server_.url("/old"), {}, [&](const HttpResponse& resp) { plain = resp; });
    QTRY_VERIFY(plain.has_value());
    QCOMPARE(plain->status, 200);
    // Without an Authorization header, the redirect is followed to the other server.
    QCOMPARE(other.requests().size(), 1);

    server_.enqueue(moved);
    std::optional<HttpResponse> withToken;
    client_.get(server_.url("/old"), {{"Authorization", "Bearer secret"}},
                [&](const HttpResponse& resp) { withToken = resp; });
    QTRY_VERIFY(withToken.has_value());
    // With the token, the redirect is refused as a fault, and the other server is not contacted.
    QVERIFY(withToken->status != 200);
    QCOMPARE(withToken->fault, HttpFault::redirectRefused);
    // This wait gives any stray follow-up time to reach the other server before its requests are
    // counted.
    QTest::qWait(100);
    QCOMPARE(other.requests().size(), 1);
    for (const auto& req : other.requests()) QVERIFY(!req.hasHeader("authorization"));
  }

  void serverAnswersInQueueOrderThenRoutes() {
    // The queue wins over the route until it runs out: two queued bodies, then the route's.
    server_.route("GET", "/a", ScriptedReply::json("route"));
    server_.enqueue(ScriptedReply::json("first"));
    server_.enqueue(ScriptedReply::json("second"));
    QList<QByteArray> bodies;
    for (int i = 0; i < 3; ++i) {
      std::optional<HttpResponse> r;
      client_.get(server_.url("/a"), {}, [&](const HttpResponse& resp) { r = resp; });
      QTRY_VERIFY(r.has_value());
      bodies << r->body;
    }
    QCOMPARE(bodies, (QList<QByteArray>{"first", "second", "route"}));
    QVERIFY(server_.waitForRequests(3, 100));
  }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(PlatformHttpTest)
#include "platform_http_test.moc"
