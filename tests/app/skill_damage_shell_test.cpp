// The skill damage panel in its cell of the main frame: registered with the shell,
// taking the column height in wide windows and following its content in narrower ones.

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <vector>

#include "calc/buildcalc.h"
#include "calc/load_sequence.h"
#include "catalogue/managers.h"
#include "components/home_page.h"
#include "components/main_frame.h"
#include "record/user_actions.h"
#include "services/build_application.h"
#include "components/skill_damage.h"
#include "components/weapon_panel.h"
#include "widgets/row_list.h"
#include "shell/main_window.h"
#include "shell/panels.h"
#include "platform/translator.h"
#include "shell_fixture.h"
#include "support/pointer_drag.h"
#include "support/at_rest.h"

using namespace talmora;

namespace {

// The lists of the panel's cards.
std::vector<RowList*> listsOf(const SkillDamage* panel) {
  std::vector<RowList*> out;
  for (auto kind :
       {lines::PanelKind::normal, lines::PanelKind::skill, lines::PanelKind::burst, lines::PanelKind::reactions})
    if (RowList* l = panel->list(kind)) out.push_back(l);
  return out;
}

// The damage rows a list shows.
std::vector<int> shownDamageRows(const RowList* l) {
  std::vector<int> out;
  if (!l->isVisible()) return out;
  for (int row = 0; row < l->rowCount(); ++row)
    if (l->rowKind(row) == RowList::Kind::damage && l->rowShown(row)) out.push_back(row);
  return out;
}

}  // namespace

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
    test::finishQueuedWork();  // the bars grow to their values
    w.grab().toImage().save(QCoreApplication::applicationDirPath() + "/skill_damage_in_frame.png");

    // A vertical wheel over a row scrolls the panel, not the row.
    auto* scroll = panel->findChild<QScrollArea*>("skillDamageScroll");
    QVERIFY(scroll);
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    RowList* list = panel->list(lines::PanelKind::normal);
    QVERIFY(list);
    const std::vector<int> rows = shownDamageRows(list);
    QVERIFY(!rows.empty());
    const QPoint at = list->viewRect(rows.front()).topLeft() + QPoint(10, 10);
    QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    QVERIFY(scroll->verticalScrollBar()->value() > 0);
    QCOMPARE(list->scrollValue(rows.front()), 0);
    // A sideways turn scrolls a row wider than its cell: bars of a build that hits hard.
    GlobalState::instance().setEngine(buildcalc);
    initData();
    CharacterManager::loadFromRemote(CharacterManager::getCharacter(vals().currentcharacter));
    vals().manualatkOn = true;
    vals().manualatk = 9999;
    vals().manualCDpercentOn = true;
    vals().manualCDpercent = 999;
    GlobalState::instance().updateBuff();
    test::finishQueuedWork();  // the bars grow to their values
    // The shown row with the longest crit bar.
    const int crit = RowList::layerOfMode(2);
    RowList* wide = nullptr;
    int wideRow = -1;
    for (RowList* l : listsOf(panel))
      for (int row : shownDamageRows(l))
        if (!wide || l->barLength(row, 0, crit) > wide->barLength(wideRow, 0, crit)) {
          wide = l;
          wideRow = row;
        }
    QVERIFY(wide);
    QVERIFY(wide->scrollMaximum(wideRow) > 0);
    const int panelScroll = scroll->verticalScrollBar()->value();
    const QPoint in = wide->viewRect(wideRow).topLeft() + QPoint(10, 10);
    QWheelEvent sideways(in, wide->mapToGlobal(in), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
    QApplication::sendEvent(wide, &sideways);
    QVERIFY(wide->scrollValue(wideRow) > 0);
    QCOMPARE(scroll->verticalScrollBar()->value(), panelScroll);

    // At 1200 the content decides.
    w.resize(1200, 1000);
    QTRY_VERIFY(panel->followsContent());
    QTRY_VERIFY(panel->height() > static_cast<int>(frame->panelHeight()));
    setPanelFactory(PanelSlot::skillDamage, {});
  }

  // The hidden swipe, right then left, drawn from the weapon card back onto it, or from a
  // damage card's tile head back onto it: the swipe is made, and presses nothing where it
  // ends (no weapon picker, no tile toggled).
  void aSwipeIsNotAClick() {
    test::ShellEnv env;
    installPanels();
    MainWindow w;
    MainFrame* frame = test::showLoaded(w, {1280, 900});
    QVERIFY(frame);
    auto* weapon = qobject_cast<WeaponPanel*>(frame->panel(PanelSlot::weaponPanel));
    auto* panel = qobject_cast<SkillDamage*>(frame->panel(PanelSlot::skillDamage));
    QVERIFY(weapon && panel);
    RowList* tiles = nullptr;
    for (RowList* l : listsOf(panel))
      if (!tiles && !l->tileKeys().empty()) tiles = l;
    QVERIFY(tiles);
    const std::string key = tiles->tileKeys().front();
    const bool open = tiles->isTileOpen(key);
    struct Case {
      const char* name;
      QWidget* on;
      QPoint at;
    };
    const Case cases[] = {{"weapon card", weapon->weaponCard(), weapon->weaponCard()->rect().center()},
                          {"tile head", tiles, tiles->tileHeadRect(key).center()}};
    for (const Case& c : cases) {
      vals().spoilerMode = false;
      const QPoint at = c.on->mapTo(&w, c.at);
      test::dragThrough(w.windowHandle(), {at - QPoint(65, 0), at + QPoint(70, 0), at - QPoint(65, 0)});
      QVERIFY2(vals().spoilerMode, c.name);
      QVERIFY2(!weapon->picker() || !weapon->picker()->isVisible(), c.name);
      QVERIFY2(tiles->isTileOpen(key) == open, c.name);
    }
    // A tap still presses.
    QTest::mouseClick(tiles, Qt::LeftButton, {}, tiles->tileHeadRect(key).center());
    QCOMPARE(tiles->isTileOpen(key), !open);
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
      for (const RowList* list : listsOf(panel)) {
        for (int row : shownDamageRows(list)) {
          ++shown;
          const QRect view = list->viewRect(row);
          const QString title = list->text(row, 0);
          if (list->scrollValue(row) != 0) return title + ": scrolled";
          for (int mode = 0; mode < 3; ++mode) {
            const int v = RowList::value(mode);
            const QRect r = list->textRect(row, v);
            if (r.isEmpty() || !view.contains(r) || list->shownText(row, v) != list->text(row, v))
              return QStringLiteral("%1: %2 %3 at %4+%5 in %6+%7")
                  .arg(title, list->text(row, RowList::caption(mode)), list->shownText(row, v))
                  .arg(r.x())
                  .arg(r.width())
                  .arg(view.x())
                  .arg(view.width());
          }
          if (list->fitWidth(row) != view.width()) return title + ": not fitted";
        }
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
          for (const RowList* list : listsOf(panel))
            for (int row : shownDamageRows(list))
              if (list->text(row, 0).startsWith(QStringLiteral("Frostflake"))) return true;
          return false;
        };
        QTRY_VERIFY(!ganyuShows());
      }
      // Values of four digits and more, as the built characters deal.
      const auto longValues = [panel] {
        for (const RowList* list : listsOf(panel))
          for (int row : shownDamageRows(list))
            if (list->text(row, RowList::value(2)).size() >= 6) return true;
        return false;
      };
      QTRY_VERIFY(longValues());
      for (const QSize& size : sizes) {
        w.resize(size);
        QTRY_COMPARE(firstCut(), QString());
        test::finishQueuedWork();  // the bars grow to their values, for the picture
        w.grab().toImage().save(QStringLiteral("%1/damage_rows_%2x%3%4.png")
                                    .arg(QCoreApplication::applicationDirPath())
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(*character ? "_hutao" : ""));
      }
    }
  }

  // A title that holds a figure (a heal, a regeneration, a ratio) shows it whole inside
  // the row in view at every usual window size and language: scaled down or wrapped,
  // never elided. Kokomi and Jean carry their heals in their titles.
  void titlesKeepTheirFigures_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("title");  // an English title of a figure that must show
    QTest::newRow("kokomi") << "10000054"
                            << "Bake Kurage Regeneration:(";
    QTest::newRow("jean") << "10000003"
                          << "Field Continuous Regeneration:";
  }
  void titlesKeepTheirFigures() {
    QFETCH(QString, character);
    QFETCH(QString, title);
    test::ShellEnv env;
    installPanels();
    MainWindow w;
    MainFrame* frame = test::showLoaded(w, {1280, 720});
    QVERIFY(frame);
    auto* panel = qobject_cast<SkillDamage*>(frame->panel(PanelSlot::skillDamage));
    QVERIFY(panel);
    GlobalState::instance().setEngine(buildcalc);
    initData();
    CharacterManager::loadFromRemote(CharacterManager::getCharacter(character.toStdString()));
    selectCharacter(character.toStdString(), userActionHooks());
    const auto shows = [panel](const QString& text) {
      for (const RowList* list : listsOf(panel))
        for (int row = 0; row < list->rowCount(); ++row)
          if (list->rowShown(row) && list->text(row, 0).startsWith(text)) return true;
      return false;
    };
    QTRY_VERIFY(shows(title));

    // The first title with a figure that does not show whole in view; empty when all do.
    const auto firstCut = [panel]() -> QString {
      for (const RowList* list : listsOf(panel)) {
        if (!list->isVisible()) continue;
        for (int row = 0; row < list->rowCount(); ++row) {
          if (!list->rowShown(row)) continue;
          const QString t = list->text(row, 0);
          if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) continue;
          const QRect r = list->textRect(row, 0);
          const QRect view = list->viewRect(row);
          if (list->shownText(row, 0) != t || !view.contains(r) || list->textPixelSize(row, 0) < 9)
            return QStringLiteral("%1 shown as %2 at %3+%4 in %5+%6")
                .arg(t, list->shownText(row, 0))
                .arg(r.x())
                .arg(r.width())
                .arg(view.x())
                .arg(view.width());
          // The rows below stand below its last line.
          if (row + 1 < list->rowCount() && list->rowShown(row + 1) && list->rowRect(row + 1).top() < r.bottom())
            return t + ": overlaps the row below";
        }
      }
      return {};
    };
    const QSize sizes[] = {{1280, 720}, {1366, 768}, {1600, 1000}, {1920, 1080}};
    for (const char* lang : {"en", "zh_CN", "ja"}) {
      Translator::instance().setLocale(lang, nullptr);
      for (const QSize& size : sizes) {
        w.resize(size);
        QTRY_COMPARE_WITH_TIMEOUT(firstCut() + (w.size() == size ? "" : " resizing"), QString(), 3000);
      }
    }
    Translator::instance().setLocale("en", nullptr);
  }
};

QTEST_MAIN(SkillDamageShellTest)
#include "skill_damage_shell_test.moc"
