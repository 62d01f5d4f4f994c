// The skill damage panel in its cell of the main frame: registered with the shell,
// taking the column height in wide windows and following its content in narrower ones.

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "components/home_page.h"
#include "components/main_frame.h"
#include "components/skill_damage.h"
#include "widgets/damage_bar_row.h"
#include "shell/main_window.h"
#include "shell/panels.h"
#include "shell_fixture.h"

using namespace talmora;

class SkillDamageShellTest : public QObject {
  Q_OBJECT
private slots:
  void sitsInTheFourthCell() {
    test::ShellEnv env;
    installPanels();
    MainWindow w;
    QSignalSpy started(w.homePage(), &HomePage::startTaskFinished);
    w.resize(1280, 900);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(started.wait(10000));
    MainFrame* frame = w.homePage()->mainFrame();
    QTRY_VERIFY(frame->isLoaded());
    auto* panel = qobject_cast<SkillDamage*>(frame->panel(PanelSlot::skillDamage));
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->cardTitle(lines::PanelKind::normal), QString("Normal ATK DMG Panel"));

    // Wider than 1200: the column height, which follows the window.
    QTRY_VERIFY(!panel->followsContent());
    QCOMPARE(panel->height(), static_cast<int>(frame->panelHeight()));
    w.resize(1280, 1000);
    QTRY_COMPARE(panel->height(), static_cast<int>(frame->panelHeight()));
    QTest::qWait(700);  // let the bars settle
    w.grab().toImage().save(QCoreApplication::applicationDirPath() + "/skill_damage_in_frame.png");

    // A vertical wheel over a row scrolls the panel, not the row.
    auto* scroll = panel->findChild<QScrollArea*>("skillDamageScroll");
    QVERIFY(scroll);
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    auto* row = panel->findChild<DamageBarRow*>();
    const QPoint at(10, 10);
    QWheelEvent wheel(at, row->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(row->viewport(), &wheel);
    QVERIFY(scroll->verticalScrollBar()->value() > 0);
    // A sideways turn scrolls the row, which is wider than its cell.
    QVERIFY(row->horizontalScrollBar()->maximum() > 0);
    QWheelEvent sideways(at, row->viewport()->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(row->viewport(), &sideways);
    QVERIFY(row->horizontalScrollBar()->value() > 0);

    // At 1200 the content decides.
    w.resize(1200, 1000);
    QTRY_VERIFY(panel->followsContent());
    QTRY_VERIFY(panel->height() > static_cast<int>(frame->panelHeight()));
    setPanelFactory(PanelSlot::skillDamage, {});
  }
};

QTEST_MAIN(SkillDamageShellTest)
#include "skill_damage_shell_test.moc"
