/*
 * Starts the whole main window against the fake server, with scripted replies for the version and
 * the notices, and waits until the start task has finished and the home page's main frame reports
 * loaded. It then checks the window title, the app bar title and the version badge. It saves two
 * screenshots next to the test binary: one of the loaded window and one with the drawer open once
 * its slide has stopped. A blank window is caught by counting sampled pixel colours, and the time
 * from construction to loaded panels is logged but never asserted.
 */
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QtTest>

#include "components/home_page.h"
#include "components/main_frame.h"
#include "shell/main_window.h"
#include "shell/panels.h"
#include "shell_fixture.h"

using namespace talmora;

class ShellScreenshotTest : public QObject {
  Q_OBJECT
private slots:
  void mainWindowAfterStartUp() {
    test::ShellEnv env;
    env.server.route("GET", "/api/version", test::ScriptedReply::json(R"({"data":{"attributes":{"version":"3.3"}}})"));
    env.server.route("GET", "/api/notificaiton",
                     test::ScriptedReply::json(R"({"data":{"attributes":{"emergencyen":"Server maintenance tonight",)"
                                               R"("historyen":"3.3: new characters"}}})"));
    installPanels();  // the panels that exist, as the program shows them
    QElapsedTimer clock;
    clock.start();
    MainWindow w;
    // The spy is created before show() because the start task can finish while the window is being
    // exposed; a spy created after the wait would miss the signal.
    QSignalSpy started(w.session(), &Session::startTaskFinished);
    w.resize(1280, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(test::caught(started));
    QTRY_VERIFY_WITH_TIMEOUT(w.homePage()->mainFrame()->isLoaded(), test::kEventWaitMs);
    test::finishQueuedWork();  // the bars grow to their values
    qInfo() << "window to loaded panels:" << clock.elapsed() << "ms";

    QCOMPARE(w.windowTitle(), QString("Talmora Damage Calculator & Visualizer"));
    auto* title = w.findChild<QLabel*>("appBarTitle");
    QVERIFY(title);
    QCOMPARE(title->text(), QString("Talmora Damage Calculator & Visualizer"));
    auto* badge = w.findChild<QLabel*>("badge");
    QVERIFY(badge);
    QVERIFY(badge->text().startsWith("ver "));
    QVERIFY(badge->text().endsWith("3.2"));

    const QImage shot = w.grab().toImage();
    const QString file = QCoreApplication::applicationDirPath() + "/shell_main_window.png";
    QVERIFY(shot.save(file));
    qInfo() << "screenshot:" << file;
    // Not blank: the app bar colour and the page background both show.
    QHash<QRgb, int> colours;
    // Every seventh pixel is sampled in both directions. A 1280x900 grab gives 183 by 129 samples,
    // and more than eight distinct colours counts as a drawn window.
    for (int y = 0; y < shot.height(); y += 7)
      for (int x = 0; x < shot.width(); x += 7) colours[shot.pixel(x, y)]++;
    QVERIFY2(colours.size() > 8, "the window looks blank");

    // The drawer with its side panel.
    w.homePage()->mainFrame()->openDrawer();
    QVERIFY(w.homePage()->mainFrame()->drawerOpen());
    // The grab waits for the slide animation to stop; otherwise the drawer could be captured
    // partway in.
    QTRY_COMPARE_WITH_TIMEOUT(w.homePage()->mainFrame()->drawerSlide()->state(), QAbstractAnimation::Stopped,
                              test::kEventWaitMs);
    w.grab().toImage().save(QCoreApplication::applicationDirPath() + "/shell_drawer.png");
  }
};

QTEST_MAIN(ShellScreenshotTest)
#include "shell_screenshot_test.moc"
