/*
 * Qt Test cases for the display helpers: the stat bar's length arithmetic and in-place animation,
 * the stat strip leaving its backdrop visible, image view sizing and placeholders, remote image
 * addresses and loading, and the language code. Cases that build widgets or change shared settings
 * create a test::ShellEnv first. The remote loading case serves its picture from that
 * environment's scripted server.
 */
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "calc/display_helpers.h"
#include "widgets/animated_bar.h"
#include "widgets/display_helpers.h"
#include "shell_fixture.h"

using namespace talmora;

class DisplayHelpersTest : public QObject {
  Q_OBJECT
private slots:
  void statBarLength_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("length");
    // Every row fits length = value × scale / 500: 5000 × 10 / 500 = 100, 5000 × 20 / 500 = 200,
    // 2500 × 1 / 500 = 5, and a zero value stays zero.
    QTest::newRow("5000 at 10") << 5000.0 << 10 << 100.0;
    QTest::newRow("5000 at 20") << 5000.0 << 20 << 200.0;
    QTest::newRow("2500 at 1") << 2500.0 << 1 << 5.0;
    QTest::newRow("0") << 0.0 << 10 << 0.0;
  }
  void statBarLength() {
    QFETCH(double, value);
    QFETCH(int, scale);
    QFETCH(double, length);
    QCOMPARE(StatBar::barLength(value, scale), length);
  }

  // The bar follows the scale and new values it is fed in place, animating to them.
  void statBarFollowsScaleInPlace() {
    test::ShellEnv env;
    QWidget host;
    host.resize(600, 100);
    StatBar* bar = buildstatbarwithstat("Healing", Qt::green, 5000, 10, &host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(bar->label(), QString("Healing"));
    QCOMPARE(bar->bar()->target(0), 100.0);
    // Kept so the end of the case can check that rescaling and new values reuse this bar.
    AnimatedBarStack* inner = bar->bar();
    bar->setScale(5);
    // 5000 × 5 / 500 = 50; the compares are retried because the drawn length reaches it by
    // animation.
    QTRY_COMPARE(bar->bar()->target(0), 50.0);
    QTRY_COMPARE(bar->bar()->length(0), 50.0);
    bar->setValue(10000);
    // 10000 × 5 / 500 = 100: the target changes at once while the drawn length lags behind it.
    QCOMPARE(bar->bar()->target(0), 100.0);
    QVERIFY(bar->bar()->length(0) < 100.0);  // still animating
    QTRY_COMPARE(bar->bar()->length(0), 100.0);
    QCOMPARE(bar->bar(), inner);
  }

  // The strip draws nothing of its own around the label and bar: what lies under it shows.
  void statBarShowsWhatLiesUnder() {
    test::ShellEnv env;
    struct Painted : QWidget {
      void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(200, 30, 160)); }
    } host;
    host.resize(600, 100);
    // 500 at scale 10 gives a bar length of 10, so x = 590, near the right edge, samples only what
    // lies under the strip.
    StatBar* bar = buildstatbarwithstat("Healing", Qt::green, 500, 10, &host);
    bar->setGeometry(0, 0, 600, bar->sizeHint().height());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage img = host.grab().toImage();
    QCOMPARE(img.pixelColor(590, bar->height() / 2), QColor(200, 30, 160));
  }

  void imageViewSizes() {
    ImageOptions o;
    o.width = 50;
    // Setting only a width gives a square view; setting a height as well makes the second side
    // independent.
    std::unique_ptr<ImageView> v(getImageComponent("images/none.png", o));
    QCOMPARE(v->size(), QSize(50, 50));
    o.height = 20;
    std::unique_ptr<ImageView> w(getImageComponent("images/none.png", o));
    QCOMPARE(w->size(), QSize(50, 20));
  }

  // A missing picture draws a neutral placeholder and never fails.
  void missingImageDrawsPlaceholder() {
    QVERIFY(getImageComponent("images/does-not-exist.png").isNull());
    ImageView v;
    v.setSource("images/does-not-exist.png");
    v.setRound(true);
    v.resize(64, 64);
    QVERIFY(!v.hasImage());
    const QImage img = v.grab().toImage();
    QVERIFY(!img.isNull());
    // A point inside the round 64 × 64 placeholder; a non-zero alpha shows something was drawn
    // there, and equal red and green stand for grey.
    const QColor centre = img.pixelColor(32, 20);
    QVERIFY(centre.alpha() > 0);
    QCOMPARE(centre.red(), centre.green());  // grey
    v.setSource("");
    QVERIFY(!v.grab().toImage().isNull());
  }

  void remoteAddresses() {
    test::ShellEnv env;
    setImageHosts({"https://img.example/", "https://img-cn.example/"});
    // With CN mode off, a relative path is joined to the first host; with it on, it is joined to
    // the second.
    QCOMPARE(imageAddress("images/diy.png", true), QString("https://img.example/images/diy.png"));
    GlobalState::instance().setCnMode(true);
    QCOMPARE(imageAddress("images/diy.png", true), QString("https://img-cn.example/images/diy.png"));
    GlobalState::instance().setCnMode(false);
    // Absolute addresses pass through unchanged, and a false second argument keeps the local path.
    QCOMPARE(imageAddress("https://other.example/a.png", true), QString("https://other.example/a.png"));
    QCOMPARE(imageAddress("images/diy.png", false), QString("images/diy.png"));
    setImageHosts({});
  }

  // A remote picture arrives from the network; a failing one keeps the placeholder.
  void remoteImageLoads() {
    test::ShellEnv env;
    // A 4 × 4 red PNG encoded in memory serves as the reply body.
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");
    env.server.route("GET", "/ok.png", test::ScriptedReply{200, png, {{"Content-Type", "image/png"}}, 0, false});
    ImageView ok;
    ok.setSource(env.server.baseUrl() + "/ok.png", true);
    QTRY_VERIFY(ok.hasImage());
    ImageView missing;
    missing.setSource(env.server.baseUrl() + "/missing.png", true);
    // Only /ok.png is routed. Once both requests have reached the server, a short wait lets the
    // failed reply be handled before the placeholder is checked.
    QVERIFY(env.server.waitForRequests(2));
    QTest::qWait(50);
    QVERIFY(!missing.hasImage());
  }

  void languageCode() {
    Translator::instance().setLocale("ja", nullptr);
    QCOMPARE(getLanguageCode(), QString("ja"));
    Translator::instance().setLocale("zh_CN", nullptr);
    // A locale with a region, such as zh_CN, reduces to its language part.
    QCOMPARE(getLanguageCode(), QString("zh"));
    Translator::instance().setLocale("en", nullptr);
    QCOMPARE(getLanguageCode(), QString("en"));
  }
};

QTEST_MAIN(DisplayHelpersTest)
#include "display_helpers_test.moc"
