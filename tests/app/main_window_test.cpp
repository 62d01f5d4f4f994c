#include <QImage>
#include <QProcess>
#include <QtTest>

#include <nlohmann/json.hpp>

#include "calc/load_sequence.h"
#include "components/character_panel.h"
#include "platform/app_settings.h"
#include "platform/preferences.h"
#include "record/build_record.h"
#include "shell/main_window.h"
#include "shell/panels.h"
#include "shell_fixture.h"
#include "widgets/stop_slider.h"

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

  // Closing the window keeps the last edit, however soon after it: the next window shows it.
  void closingKeepsTheLastEdit() {
    talmora::test::ShellEnv env;
    talmora::installPanels();
    {
      talmora::MainWindow w;
      QVERIFY(talmora::test::showLoaded(w, QSize(1600, 1000)));
      auto* panel = w.findChild<talmora::CharacterBasic*>();
      QVERIFY(panel);
      talmora::StopSlider* cons = panel->slider(talmora::CharacterBasic::cons);
      cons->setFocus();
      QTest::keyClick(cons, Qt::Key_End);
      QCOMPARE(talmora::GlobalState::instance().cons(), 6);
      w.close();
    }
    talmora::test::ShellEnv::resetState();
    QCOMPARE(talmora::GlobalState::instance().cons(), 0);
    talmora::MainWindow again;
    QVERIFY(talmora::test::showLoaded(again, QSize(1600, 1000)));
    QCOMPARE(talmora::GlobalState::instance().cons(), 6);
    QCOMPARE(again.findChild<talmora::CharacterBasic*>()->slider(talmora::CharacterBasic::cons)->value(), 6.0);
  }

  // The program asked to end (SIGTERM) writes the build it shows before it ends: a stored
  // build in a form the program does not write itself comes back in its own form.
  void terminationKeepsTheBuild() {
    talmora::test::ShellEnv env;
    talmora::initData();
    auto& gs = talmora::GlobalState::instance();
    talmora::vals().currentcharacter = "10000052";
    gs.setCurrentCharacter("10000052");
    gs.setWeaponSelect("13509");
    gs.setCons(2);
    const std::string own = talmora::exportText();
    talmora::test::ShellEnv::resetState();
    const QString prefsFile = env.dir.filePath("program.ini");
    {
      talmora::Preferences prefs(prefsFile);
      prefs.setSavedState(QString::fromStdString(nlohmann::ordered_json::parse(own).dump(2)));
      prefs.sync();
    }

    QProcess program;
    QProcessEnvironment vars = QProcessEnvironment::systemEnvironment();
    vars.insert("TALMORA_PREFS_FILE", prefsFile);
    vars.insert("TALMORA_SETTINGS", env.dir.filePath("none.ini"));
    vars.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& entry : talmora::AppSettings::entries())
      vars.insert(talmora::AppSettings::envName(entry.key), env.server.baseUrl());
    program.setProcessEnvironment(vars);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(TALMORA_PROGRAM), {});
    QVERIFY(program.waitForStarted());
    // The stored build is applied once its character's detail is read.
    QByteArray log;
    QTRY_VERIFY_WITH_TIMEOUT((log += program.readAll()).contains("loaded character: 10000052"), 20000);
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(talmora::Preferences(prefsFile).savedState().value_or(""), QString::fromStdString(own));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
