/*
 * Checks the desktop platform layer: UrlOpener accepts only http and https addresses that have a
 * host, openLinkOrReport puts a message bar on a window when a link does not open, Clipboard keeps
 * text as given, and ReviewService is unavailable on the desktop but can be replaced. Before each
 * test, init installs a handler that records each URL it is handed instead of launching anything.
 * A test may install its own handler; init restores the recording one before the next test or data
 * row, and cleanupTestCase removes it at the end.
 */
#include <QtTest>

#include <QToolButton>

#include "platform/clipboard.h"
#include "platform/link_launch.h"
#include "platform/message_bar.h"
#include "platform/review_service.h"
#include "platform/url_opener.h"

using talmora::Clipboard;
using talmora::MessageBar;
using talmora::MessageBarHost;
using talmora::ReviewService;
using talmora::UrlOpener;

// Clipboard, URL opening and the review service of a desktop.
class PlatformDesktopTest : public QObject {
  Q_OBJECT
  QList<QUrl> opened_;

private slots:
  // init runs before every test function and every data row, so the record starts empty and the
  // recording handler is back even after a test replaced it.
  void init() {
    opened_.clear();
    UrlOpener::setHandler([this](const QUrl& u) {
      opened_ << u;
      return true;
    });
  }
  // An empty handler leaves nothing behind that captures this test object once it is gone.
  void cleanupTestCase() { UrlOpener::setHandler({}); }

  // The two web schemes pass in any letter case and with surrounding blanks; every other scheme, a
  // bare host, a relative path, a missing host, empty input and plain text are refused.
  void onlyWebAddressesOpen_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://talmora.example/build.html?id=12" << true;
    QTest::newRow("http") << "http://127.0.0.1:8080/x" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://talmora.example" << true;
    QTest::newRow("surrounding blanks") << "  https://talmora.example  " << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("mailto") << "mailto:someone@talmora.example" << false;
    QTest::newRow("custom scheme") << "talmora://open" << false;
    QTest::newRow("ftp") << "ftp://talmora.example/file" << false;
    QTest::newRow("no scheme") << "talmora.example/page" << false;
    QTest::newRow("relative path") << "/build.html?id=1" << false;
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("plain text") << "Could not launch" << false;
  }
  void onlyWebAddressesOpen() {
    QFETCH(QString, address);
    QFETCH(bool, opens);
    QCOMPARE(UrlOpener::canOpen(address), opens);
    // open must agree with canOpen, and the next check shows the handler is reached only for an
    // accepted address: a refused one never calls it.
    QCOMPARE(UrlOpener::open(address), opens);
    QCOMPARE(opened_.size(), opens ? 1 : 0);
    if (opens) QCOMPARE(opened_.first().host(), QUrl(address.trimmed()).host());
  }

  void systemFailureIsReported() {
    // The address is still accepted, but open returns whatever the handler reports, here false.
    UrlOpener::setHandler([](const QUrl&) { return false; });
    QVERIFY(UrlOpener::canOpen(QString("https://talmora.example")));
    QVERIFY(!UrlOpener::open(QString("https://talmora.example")));
  }

  // A link that cannot open says why; a sound address that nothing on the machine opened
  // offers to copy it.
  void aLinkThatDoesNotOpenSaysWhy_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("systemOpens");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("offersCopy");
    QTest::newRow("opened") << "https://talmora.example/a" << true << "" << false;
    QTest::newRow("no browser") << "https://talmora.example/a" << false
                                << "No browser could open this address: https://talmora.example/a" << true;
    // systemOpens is true, yet the handler is never reached because the address is refused, so the
    // message names the refusal and no copy is offered.
    QTest::newRow("refused") << "javascript:alert(1)" << true << "Could not launch javascript:alert(1)" << false;
  }
  void aLinkThatDoesNotOpenSaysWhy() {
    QFETCH(QString, link);
    QFETCH(bool, systemOpens);
    QFETCH(QString, message);
    QFETCH(bool, offersCopy);
    UrlOpener::setHandler([&](const QUrl&) { return systemOpens; });
    QWidget window;
    window.resize(600, 400);
    window.show();
    // Seeding the clipboard lets the last check tell whether the link was copied: only clicking
    // the Copy address button may replace "before".
    Clipboard::setText("before");
    // openLinkOrReport returns true exactly when no message is expected, that is when the link
    // opened.
    QCOMPARE(talmora::openLinkOrReport(&window, link), message.isEmpty());
    MessageBar* bar = MessageBarHost::of(&window)->current();
    QCOMPARE(bar ? bar->text() : QString(), message);
    QCOMPARE(bar && bar->actionButton(), offersCopy);
    if (offersCopy) {
      QCOMPARE(bar->actionButton()->text(), QString("Copy address"));
      bar->actionButton()->click();
      QCOMPARE(Clipboard::text(), link);
      // After the click, the bar current on the window is the confirmation rather than the failure
      // message.
      QCOMPARE(MessageBarHost::of(&window)->current()->text(), QString("Copied to your clipboard !"));
    }
    QCOMPARE(Clipboard::text() == link, offersCopy);
    MessageBarHost::of(&window)->clear();
  }

  void clipboardRoundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("build record") << QString("{\"character\":\"10000037\",\"weapon\":\"15502\"}");
    QTest::newRow("non-latin and lines") << QString("星级\nスター\t×");
    QTest::newRow("empty") << QString();
  }
  void clipboardRoundTrip() {
    QFETCH(QString, text);
    // Setting other text first proves the second setText replaced it, the empty row included.
    Clipboard::setText(QStringLiteral("something else"));
    Clipboard::setText(text);
    QCOMPARE(Clipboard::text(), text);
  }

  // The default instance answers at once: requestReview calls done before returning, with no event
  // loop turned.
  void desktopReviewIsUnavailable() {
    ReviewService& review = ReviewService::instance();
    QVERIFY(!review.isAvailable());
    QVERIFY(!review.openStoreListing(QStringLiteral("talmora-calculator")));
    bool done = false;
    review.requestReview([&] { done = true; });
    QVERIFY(done);
  }

  void reviewServiceIsReplaceable() {
    struct Available : ReviewService {
      int requests = 0;
      bool isAvailable() const override { return true; }
      void requestReview(std::function<void()> done) override {
        ++requests;
        if (done) done();
      }
      bool openStoreListing(const QString&) override { return true; }
    };
    auto fake = std::make_unique<Available>();
    Available* raw = fake.get();
    // setInstance takes ownership; raw stays valid to read the counter until the instance is
    // replaced.
    ReviewService::setInstance(std::move(fake));
    QVERIFY(ReviewService::instance().isAvailable());
    // An empty callback is passed; the override checks done before calling it.
    ReviewService::instance().requestReview({});
    QCOMPARE(raw->requests, 1);
    // nullptr puts back the default desktop instance, as the unavailable check after it shows.
    ReviewService::setInstance(nullptr);
    QVERIFY(!ReviewService::instance().isAvailable());
  }
};

// QTEST_MAIN creates the application object that the widgets and the clipboard need.
QTEST_MAIN(PlatformDesktopTest)
#include "platform_desktop_test.moc"
