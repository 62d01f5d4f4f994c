// Sliders of the input panels: stops, truncation, drag writes, texts in place.
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "components/artifact_panel.h"
#include "components/artifact_set_panel.h"
#include "components/character_panel.h"
#include "components/weapon_panel.h"
#include "services/navigation.h"
#include "input_fixture.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "widgets/fit_label.h"
#include "widgets/image_view.h"
#include "widgets/stop_slider.h"

using namespace talmora;

namespace {

using inputtest::freshState;

// Presses at the left end of the track, moves one pixel at a time to the right end
// (letting the panels refresh in between) and releases.
void dragAcross(StopSlider* s) {
  const int y = static_cast<int>(s->thumbCenter(s->minimum()).y());
  const int x0 = s->stopX(0) - 2;
  const int x1 = s->stopX(s->divisions()) + 2;
  QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(x0, y));
  for (int x = x0; x <= x1; ++x) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), s->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(s, &move);
    QCoreApplication::processEvents();
  }
  QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(x1, y));
  QCoreApplication::processEvents();
}

// The value of a field at each notification while `action` runs.
template <class Read, class Action>
std::vector<Int> writesDuring(Read read, Action action) {
  std::vector<Int> seen;
  GlobalState& gs = GlobalState::instance();
  const auto id = gs.addListener([&] { seen.push_back(read(gs)); });
  action();
  gs.removeListener(id);
  return seen;
}

std::vector<Int> range(Int from, Int to) {
  std::vector<Int> out;
  for (Int v = from; v <= to; ++v) out.push_back(v);
  return out;
}

}  // namespace

class InputSlidersTest : public QObject {
  Q_OBJECT
private slots:
  void init() { freshState(); }

  void stopsAndSnapping() {
    // Whole-number stops are exact, so truncation never drops below them.
    StopSlider level(1, 90, 9);
    QCOMPARE(level.stopValue(0), 1.0);
    QCOMPARE(level.stopValue(9), 90.0);
    QCOMPARE(static_cast<Int>(level.stopValue(1)), Int(10));
    StopSlider talent(1, 15, 14);
    for (int k = 0; k <= 14; ++k) QCOMPARE(talent.stopValue(k), 1.0 + k);
    StopSlider em(0, 138, 138);
    for (int k = 0; k <= 138; ++k) QCOMPARE(em.stopValue(k), double(k));
    // Snapping goes to the nearest stop; continuous sliders only clamp.
    QCOMPARE(level.snap(84), level.stopValue(8));
    QCOMPARE(level.snap(86), 90.0);
    StopSlider cont(0, 23.4, 0);
    QCOMPARE(cont.snap(12.34), 12.34);
    QCOMPARE(cont.snap(30), 23.4);
    QCOMPARE(cont.snap(-1), 0.0);
  }

  void programmaticValuesEmitNothingAndSitProportionally() {
    StopSlider s(1, 90, 9);
    s.resize(200, s.sizeHint().height());
    QSignalSpy spy(&s, &StopSlider::valueChanged);
    s.setValue(85);  // not a stop: shown as it is
    QCOMPARE(s.value(), 85.0);
    QCOMPARE(spy.count(), 0);
    const double left = s.thumbCenter(1).x();
    const double right = s.thumbCenter(90).x();
    QVERIFY(qAbs(s.thumbCenter(85).x() - (left + (right - left) * 84.0 / 89.0)) < 1e-9);
    // A user change to the same stop is not a change.
    s.setValue(s.stopValue(3));
    s.applyUserValue(s.stopValue(3));
    QCOMPARE(spy.count(), 0);
    s.applyUserValue(40);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), s.stopValue(4));
  }

  void characterSlidersWriteTheirStops() {
    CharacterBasic panel(800);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto& gs = GlobalState::instance();

    std::vector<Int> expectedLevels{1, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    QCOMPARE(writesDuring([](GlobalState& g) { return g.level(); },
                          [&] { dragAcross(panel.slider(CharacterBasic::level)); }),
             expectedLevels);
    QCOMPARE(gs.level(), Int(90));
    QCOMPARE(panel.rowText(CharacterBasic::level)->text(), QString("Lv: 90"));

    QCOMPARE(writesDuring([](GlobalState& g) { return g.natkLv(); },
                          [&] { dragAcross(panel.slider(CharacterBasic::natkLv)); }),
             range(1, 15));
    QCOMPARE(writesDuring([](GlobalState& g) { return g.eskillLv(); },
                          [&] { dragAcross(panel.slider(CharacterBasic::eskillLv)); }),
             range(1, 15));
    QCOMPARE(writesDuring([](GlobalState& g) { return g.eburstLv(); },
                          [&] { dragAcross(panel.slider(CharacterBasic::eburstLv)); }),
             range(1, 15));
    // Constellation starts at 0: pressing at the left end is no change.
    QCOMPARE(
        writesDuring([](GlobalState& g) { return g.cons(); }, [&] { dragAcross(panel.slider(CharacterBasic::cons)); }),
        range(1, 6));
    QCOMPARE(panel.rowText(CharacterBasic::cons)->text(), QString("Constellation: 6"));
    QCOMPARE(panel.rowText(CharacterBasic::eburstLv)->text(), QString("Elemental Burst Lv: 15"));
  }

  void characterPanelShowsOffStopValuesAndUpdatesInPlace() {
    CharacterBasic panel(800);
    StopSlider* level = panel.slider(CharacterBasic::level);
    QCOMPARE(panel.rowText(CharacterBasic::level)->text(), QString("Lv: 80"));
    QCOMPARE(level->value(), 80.0);
    GlobalState::instance().setLevel(85);  // e.g. from a pasted build
    QTRY_COMPARE(panel.rowText(CharacterBasic::level)->text(), QString("Lv: 85"));
    QCOMPARE(level->value(), 85.0);
    // The same widgets, refreshed in place.
    QCOMPARE(panel.slider(CharacterBasic::level), level);
  }

  // The panels set a text again only when what it shows changed: a switch of language
  // with the state as it was is such a change, and switching back too.
  void aLanguageSwitchRelabelsThePanelsWithTheStateUnchanged() {
    CharacterBasic character(800);
    WeaponPanel weapon;
    ArtifactPanel artifacts;
    const ArtifactSlotRow* flower = artifacts.slotRow(ArtifactType::flower);
    struct Shown {
      const char* what;
      std::function<QString()> text;
      std::function<QString()> expected;
    };
    const Shown shown[] = {
        {"level row", [&] { return character.rowText(CharacterBasic::level)->text(); },
         [] { return translate("Lv") + ": 80"; }},
        {"wiki button", [&] { return character.wikiButton()->text(); }, [] { return translate("Talmora Wiki"); }},
        {"weapon refinement", [&] { return weapon.refinementText()->text(); },
         [] { return translate("Refinement") + ": 1"; }},
        {"slot label", [&] { return flower->slotLabel()->text(); }, [] { return translate("Flower:"); }},
        {"slot star", [&] { return flower->starText()->text(); }, [] { return translate("Star") + ": 5"; }},
        {"sub-stat summary", [&] { return flower->summary()->text(); },
         [] { return translate("Please click to set stats"); }},
        {"set caption", [&] { return artifacts.setRow()->caption(0)->text(); }, [] { return translate("2 set"); }},
    };
    for (const char* locale : {"zh_CN", "en"}) {
      Translator::instance().setLocale(locale, nullptr);
      QCoreApplication::processEvents();
      for (const Shown& s : shown) {
        const QString expected = s.expected();
        QVERIFY2(s.text() == expected,
                 qPrintable(QStringLiteral("%1 in %2: %3, not %4").arg(s.what, locale, s.text(), expected)));
      }
    }
    QCOMPARE(character.rowText(CharacterBasic::level)->text(), QString("Lv: 80"));
  }

  void characterNameAndElementIcon_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("icon");
    QTest::newRow("cryo character") << "10000037" << true;
    QTest::newRow("custom character") << "diy" << false;
  }

  void characterNameAndElementIcon() {
    QFETCH(QString, id);
    QFETCH(bool, icon);
    vals().currentcharacter = id.toStdString();
    GlobalState::instance().setCurrentCharacter(id.toStdString());
    CharacterBasic panel(800);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(panel.elementIcon()->isVisible(), icon);
    if (id == "10000037") QVERIFY(!panel.nameLabel()->text().isEmpty());
    // In a narrow column the whole name shows inside its box, scaled down, not cut.
    for (const int width : {400, 300, 250}) {
      panel.resize(width, 800);
      QTRY_COMPARE(panel.width(), width);
      auto* name = qobject_cast<FitLabel*>(panel.nameLabel());
      QVERIFY(name);
      const auto* box = panel.findChild<QWidget*>("nameBox");
      QCOMPARE(name->shownText(), name->text());
      QVERIFY(box->rect().contains(QRect(name->mapTo(box, QPoint()), name->size())));
      QFont shown = name->font();
      shown.setPixelSize(name->shownPixelSize());
      QVERIFY(QFontMetrics(shown).horizontalAdvance(name->text()) <= name->contentsRect().width());
      QVERIFY(QFontMetrics(shown).height() <= name->height());
    }
  }

  // The white name reads as ordinary text (it shrinks to fit a long name) on its box over
  // the column of every theme, pale ones included: the box deepens under it where the
  // column is pale.
  void nameReadsOnItsBoxInEveryTheme() {
    CharacterBasic panel(800);
    panel.resize(400, 800);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const auto* box = panel.findChild<QWidget*>("nameBox");
    QVERIFY(box);
    for (int id = 0; id <= 8; ++id) {
      ThemeSwitcher::instance().setThemeId(id);
      const QImage shot = panel.grab().toImage();
      // Inside the box's padding, left of the icon: only the box over the column shows.
      const QColor ground = shot.pixelColor(box->mapTo(&panel, QPoint(4, box->height() / 2)));
      const QColor ink = panel.nameLabel()->palette().color(QPalette::WindowText);
      QCOMPARE(ink, QColor(Qt::white));
      QVERIFY2(
          contrastRatio(ink, ground) >= kTextContrast,
          qPrintable(QString("theme %1: white on %2 = %3").arg(id).arg(ground.name()).arg(contrastRatio(ink, ground))));
    }
    ThemeSwitcher::instance().setThemeId(0);
  }

  // Behind the column's content: the splash when there is one, else the theme's colour.
  void backdropShowsThroughTheColumn() {
    CharacterBasic panel(800);
    panel.resize(400, 800);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // A point in the gap below the name box, where only the backdrop shows.
    const QWidget* nameBox = panel.findChild<QWidget*>("nameBox");
    QVERIFY(nameBox);
    const QPoint gap(panel.width() / 2, nameBox->mapTo(&panel, QPoint(0, nameBox->height())).y() + 60);
    QCOMPARE(panel.grab().toImage().pixelColor(gap), ThemeSwitcher::instance().colors().secondary);

    QTemporaryDir dir;
    const QString file = dir.filePath("splash.png");
    QImage picture(40, 80, QImage::Format_RGB32);
    picture.fill(QColor(20, 140, 60));
    QVERIFY(picture.save(file));
    panel.splash()->setSource(file);
    panel.splash()->show();
    const QImage shot = panel.grab().toImage();
    QCOMPARE(shot.pixelColor(gap), QColor(20, 140, 60));
    // The name box's shade lies over the splash too.
    QImage shaded(1, 1, shot.format());
    shaded.fill(QColor(20, 140, 60));
    QPainter(&shaded).fillRect(0, 0, 1, 1, QColor(0, 0, 0, 76));
    const QPoint inBox = nameBox->mapTo(&panel, QPoint(4, nameBox->height() / 2));
    QCOMPARE(shot.pixelColor(inBox), shaded.pixelColor(0, 0));
  }

  // The main frame tells the panel its layout, as it would for these window widths.
  void characterPanelHeightFollowsTheFrameLayout() {
    QWidget window;
    auto* panel = new CharacterBasic(900, &window);
    window.resize(1000, 700);
    panel->setPanelLayout({900, isWideWindow(1000)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int content = panel->scrollArea()->widget()->sizeHint().height();
    QCOMPARE(panel->height(), content);
    panel->setPanelLayout({900, isWideWindow(1300)});
    QTRY_COMPARE(panel->height(), 900);
    panel->setPanelHeight(950);
    QCOMPARE(panel->height(), 950);
    panel->setPanelLayout({950, isWideWindow(1200)});  // 1200 is not wider than 1200
    QTRY_COMPARE(panel->height(), content);
  }

  void wikiButtonOpensTheWiki() {
    PageStack stack;
    auto* panel = new CharacterBasic(800);
    stack.addWidget(panel);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    QCOMPARE(panel->wikiButton()->text(), QString("Talmora Wiki"));
    QSignalSpy pushed(&stack, &PageStack::pagePushed);
    panel->wikiButton()->click();
    QCOMPARE(pushed.count(), 1);
    QCOMPARE(stack.depth(), 2);
  }

  void weaponSlidersWriteTheirStops() {
    WeaponPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    std::vector<Int> levels{1};
    for (Int v = 5; v <= 90; v += 5) levels.push_back(v);
    QCOMPARE(writesDuring([](GlobalState& g) { return g.weaponLv(); }, [&] { dragAcross(panel.levelSlider()); }),
             levels);
    QCOMPARE(panel.levelText()->text(), QString("Lv: 90"));
    // Refinement starts at 1.
    QCOMPARE(writesDuring([](GlobalState& g) { return g.weaponRef(); }, [&] { dragAcross(panel.refinementSlider()); }),
             range(2, 5));
    QCOMPARE(panel.refinementText()->text(), QString("Refinement: 5"));
  }

  void artifactSlidersWriteTheirStops() {
    ArtifactPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    ArtifactSlotRow* sands = panel.slotRow(ArtifactType::sands);
    QCOMPARE(sands->levelText()->text(), QString("Lv: 20"));
    QCOMPARE(sands->starText()->text(), QString("Star: 5"));
    const std::vector<Int> levels{1, 4, 8, 12, 16, 20};
    QCOMPARE(writesDuring([](GlobalState& g) { return Int(g.getArtifactLevel(ArtifactType::sands)); },
                          [&] { dragAcross(sands->levelSlider()); }),
             levels);
    QCOMPARE(writesDuring([](GlobalState& g) { return Int(g.getArtifactStar(ArtifactType::sands)); },
                          [&] { dragAcross(sands->starSlider()); }),
             (std::vector<Int>{4, 5}));
    // A level from a pasted build stays as it is until the slider moves.
    GlobalState::instance().setArtifactLevel(ArtifactType::goblet, 15);
    QTRY_COMPARE(panel.slotRow(ArtifactType::goblet)->levelText()->text(), QString("Lv: 15"));
    QCOMPARE(panel.slotRow(ArtifactType::goblet)->levelSlider()->value(), 15.0);
  }

  void draggingSurvivesRefreshes() {
    // The slider under the pointer is the same widget before, during and after the drag.
    CharacterBasic panel(800);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    StopSlider* s = panel.slider(CharacterBasic::natkLv);
    const int y = static_cast<int>(s->thumbCenter(1).y());
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(s->stopX(0), y));
    QCoreApplication::processEvents();
    QVERIFY(s->isDragging());
    QMouseEvent move(QEvent::MouseMove, QPointF(s->stopX(7), y), s->mapToGlobal(QPointF(s->stopX(7), y)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &move);
    QCoreApplication::processEvents();
    QVERIFY(s->isDragging());
    QCOMPARE(panel.slider(CharacterBasic::natkLv), s);
    QCOMPARE(GlobalState::instance().natkLv(), Int(8));
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(s->stopX(7), y));
    QCOMPARE(panel.rowText(CharacterBasic::natkLv)->text(), QString("Normal Attack Lv: 8"));
  }
};

QTEST_MAIN(InputSlidersTest)
#include "input_sliders_test.moc"
