// The skill damage panel in its cell of the main frame: registered with the shell,
// taking the column height in wide windows and following its content in narrower ones.

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>

#include "calc/buildcalc.h"
#include "calc/load_sequence.h"
#include "catalogue/managers.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "record/user_actions.h"
#include "services/build_application.h"
#include "components/skill_damage.h"
#include "widgets/damage_bar_row.h"
#include "widgets/row_canvas.h"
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
    MainFrame* frame = test::showLoaded(w, {1280, 900});
    QVERIFY(frame);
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
    // A sideways turn scrolls a row wider than its cell: bars of a build that hits hard.
    GlobalState::instance().setEngine(buildcalc);
    initData();
    CharacterManager::loadFromRemote(CharacterManager::getCharacter(vals().currentcharacter));
    vals().manualatkOn = true;
    vals().manualatk = 9999;
    vals().manualCDpercentOn = true;
    vals().manualCDpercent = 999;
    GlobalState::instance().updateBuff();
    QTest::qWait(700);  // let the bars settle
    for (DamageBarRow* r : panel->findChildren<DamageBarRow*>())
      if (r->isVisible() && r->barLength(2) > row->barLength(2)) row = r;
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

  // At every usual window size, for the default build and for Hu Tao, every damage row
  // shows its three values whole inside the part of the row in view, without a sideways
  // scroll: the value line scales down, the title is elided with a tooltip.
  void everyRowShowsItsValuesInView() {
    test::ShellEnv env;
    installPanels();
    MainWindow w;
    MainFrame* frame = test::showLoaded(w, {1280, 800});
    QVERIFY(frame);
    auto* panel = qobject_cast<SkillDamage*>(frame->panel(PanelSlot::skillDamage));
    QVERIFY(panel);

    // The first row (mode, rect) that does not show whole; empty when all do.
    const auto firstCut = [panel]() -> QString {
      int shown = 0;
      for (DamageBarRow* row : panel->findChildren<DamageBarRow*>()) {
        if (!row->isVisible()) continue;
        ++shown;
        const QRect view = row->viewport()->rect();
        if (row->horizontalScrollBar()->value() != 0) return row->title() + ": scrolled";
        for (int mode = 0; mode < 3; ++mode) {
          const QRect r = row->valueRect(mode);
          if (r.isEmpty() || !view.contains(r))
            return QStringLiteral("%1: %2 %3 at %4+%5 in %6")
                .arg(row->title(), row->captionText(mode), row->valueText(mode))
                .arg(r.x())
                .arg(r.width())
                .arg(view.width());
        }
        if (row->canvas()->fitWidth() != view.width()) return row->title() + ": not fitted";
      }
      return shown > 0 ? QString() : QStringLiteral("no rows");
    };
    // The shipped catalogue with the two characters' talent tables, and the engine.
    GlobalState::instance().setEngine(buildcalc);
    initData();
    for (const char* id : {"10000037", "10000046"})
      CharacterManager::loadFromRemote(CharacterManager::getCharacter(id));
    GlobalState::instance().updateBuff();
    const QSize sizes[] = {{1201, 800}, {1280, 800}, {1366, 768}, {1600, 1000}, {1920, 1080}, {1000, 800}};
    for (const char* character : {"", "10000046"}) {
      if (*character) {
        selectCharacter(character, userActionHooks());
        // Her rows replace Ganyu's.
        const auto ganyuShows = [panel] {
          for (DamageBarRow* r : panel->findChildren<DamageBarRow*>())
            if (r->isVisible() && r->title().startsWith(QStringLiteral("Frostflake"))) return true;
          return false;
        };
        QTRY_VERIFY(!ganyuShows());
      }
      // Values of four digits and more, as the built characters deal.
      const auto longValues = [panel] {
        const QList<DamageBarRow*> rows = panel->findChildren<DamageBarRow*>();
        return std::any_of(rows.cbegin(), rows.cend(),
                           [](DamageBarRow* r) { return r->isVisible() && r->valueText(2).size() >= 6; });
      };
      QTRY_VERIFY(longValues());
      for (const QSize& size : sizes) {
        w.resize(size);
        QTRY_COMPARE(firstCut(), QString());
        QTest::qWait(600);  // the bars settle for the picture
        w.grab().toImage().save(QStringLiteral("%1/damage_rows_%2x%3%4.png")
                                    .arg(QCoreApplication::applicationDirPath())
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(*character ? "_hutao" : ""));
      }
    }
  }
};

QTEST_MAIN(SkillDamageShellTest)
#include "skill_damage_shell_test.moc"
