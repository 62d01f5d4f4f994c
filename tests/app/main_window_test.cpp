#include <QImage>
#include <QtTest>

#include "platform/preferences.h"
#include "shell/main_window.h"
#include "shell_fixture.h"

class MainWindowTest : public QObject {
  Q_OBJECT
private slots:
  void showsTitledWindow() {
    talmora::test::ShellEnv env;
    talmora::MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString("Talmora Damage Calculator & Visualizer"));
    const QImage shot = w.grab().toImage();
    QVERIFY(!shot.isNull());
    // Not blank: more than one colour on screen.
    const QRgb first = shot.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < shot.height() && !varied; y += 4)
      for (int x = 0; x < shot.width() && !varied; x += 4) varied = shot.pixel(x, y) != first;
    QVERIFY(varied);
  }

  // The first start opens maximized; a later one where and as the window was left.
  void windowGeometryIsRestored() {
    talmora::test::ShellEnv env;
    {
      talmora::MainWindow w;
      w.showAtStart();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      QVERIFY(w.isMaximized());
      w.showNormal();
      w.setGeometry(120, 90, 1000, 720);
      QTRY_COMPARE(w.size(), QSize(1000, 720));
      w.close();
    }
    QVERIFY(!talmora::Preferences::instance().windowGeometry().isEmpty());
    talmora::MainWindow again;
    again.showAtStart();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    QVERIFY(!again.isMaximized());
    QCOMPARE(again.size(), QSize(1000, 720));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
