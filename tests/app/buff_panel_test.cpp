// The options panel on the shipped catalogue: its tiles, the manual and custom fields,
// chips that show only what the state says, and the build application's hooks.

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/input_fixture.h"
#include "app/panel_grid.h"
#include "calc/buildcalc.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "components/buff_panel.h"
#include "components/main_frame.h"
#include "components/option_tile.h"
#include "lines/skill_damage.h"
#include "options/options_panel.h"
#include "platform/translator.h"
#include "shell/panels.h"
#include "record/build_record.h"
#include "services/build_application.h"
#include "services/state_bridge.h"
#include "support/scoped_platform.h"
#include "widgets/chip.h"
#include "widgets/expansion_tile.h"
#include "widgets/paint/held_update.h"
#include "widgets/number_field.h"
#include "widgets/options_view.h"

using namespace talmora;

namespace {

using inputtest::chooseCharacter;
using inputtest::settle;

// Clears a field the way a user does and types into it.
void retype(NumberField* f, const QString& typed) {
  // Selecting all before the single Backspace empties the whole field, so the new text never joins
  // old digits. An empty typed string skips the key clicks and leaves the field cleared, which is
  // how tests blank a field.
  QLineEdit* e = f->editor();
  e->setFocus();
  e->selectAll();
  QTest::keyClick(e, Qt::Key_Backspace);
  if (!typed.isEmpty()) QTest::keyClicks(e, typed);
}

// Matches on the chip's displayed text and returns the first chip that matches, or null when none
// does, so callers check the result with QVERIFY before using it.
Chip* chipOf(OptionsView* view, const QString& text) {
  for (Chip* c : view->chips())
    if (c->look().text == text) return c;
  return nullptr;
}

}  // namespace

class BuffPanelTest : public QObject {
  Q_OBJECT

private:
  // Declared before panel, so it is destroyed after the panel: members are destroyed in reverse
  // order.
  test::ScopedPreferences prefs;
  // Owned here and rebuilt for each test by init. Several tests reset it early so they can build
  // their own panels inside a scroll area or a grid.
  std::unique_ptr<BuffPanel> panel;

  // Yields null when the section has no view (for example "diy" before the custom character is
  // chosen), so callers can QVERIFY the result.
  NumberField* field(const char* section, const char* value) {
    OptionsView* v = panel->sectionView(section);
    return v ? v->field(value) : nullptr;
  }

private slots:
  // Runs before every test. The English locale lets titles and labels be compared with English
  // literals, and the fresh state keeps values from leaking between tests. The panel is shown at
  // 500 by 900 and settled before any lookup.
  void init() {
    Translator::instance().setLocale("en", nullptr);
    inputtest::freshState();
    panel = std::make_unique<BuffPanel>();
    panel->resize(500, 900);
    panel->show();
    settle();
  }
  // Destroys the panel after each test so the next init starts from nothing.
  void cleanup() { panel.reset(); }

  void tilesInOrderWithTheirStartState() {
    const std::vector<std::string> keys{"character", "weapon", "artifact", "usual", "manual"};
    QCOMPARE(panel->sectionKeys(), keys);
    const QStringList titles{"Character", "Weapon", "Artifact", "Usual Buffs", "Manual Adjusts"};
    // The first three tiles start open; the usual and manual tiles start closed.
    const bool open[] = {true, true, true, false, false};
    for (std::size_t i = 0; i < keys.size(); ++i) {
      QCOMPARE(panel->sectionTitle(keys[i]), titles[static_cast<int>(i)]);
      QCOMPARE(panel->section(keys[i])->isOpen(), open[i]);
    }
    QCOMPARE(panel->findChild<QLabel*>("buffPanelTitle")->text(), QStringLiteral("Options Panel"));
    // Tiles keep their state across refreshes.
    panel->section("manual")->setOpen(true);
    panel->section("weapon")->setOpen(false);
    // updateBuff triggers a refresh. The checks after settle show that open states set by hand
    // survive it rather than being reset.
    GlobalState::instance().updateBuff();
    settle();
    QVERIFY(panel->section("manual")->isOpen());
    QVERIFY(!panel->section("weapon")->isOpen());
  }

  // Every tile opens and closes from its whole head: a click on its title, on the empty
  // head beside it, and Enter or Space on the focused head. A drag across the title
  // selects it and leaves the tile as it is.
  void tilesToggleFromTheirWholeHead() {
    for (const std::string& key : panel->sectionKeys()) {
      const QByteArray what(key.c_str());
      ExpansionTile* tile = panel->section(key);
      auto* title = tile->head()->findChild<QLabel*>(QStringLiteral("sectionTitle"));
      QVERIFY2(title, what);
      const bool open = tile->isOpen();
      // onText is the middle of the title's own text: half its advance width, half the label
      // height.
      const QPoint onText(title->fontMetrics().horizontalAdvance(title->text()) / 2, title->height() / 2);
      const QPoint beside(title->width() - 3, title->height() / 2);
      // For a text 80 px wide, onText.x is 40, so beside must lie past 80, that is, off the text
      // and on the empty head.
      QVERIFY2(beside.x() > 2 * onText.x(), what);  // the head is wider than its text
      // Five toggles follow (click, click, click beside, Return, Space), each one checked against
      // the expected state.
      QTest::mouseClick(title, Qt::LeftButton, {}, onText);
      QVERIFY2(tile->isOpen() == !open, what);
      QTest::mouseClick(title, Qt::LeftButton, {}, onText);
      QVERIFY2(tile->isOpen() == open, what);
      QTest::mouseClick(title, Qt::LeftButton, {}, beside);
      QVERIFY2(tile->isOpen() == !open, what);
      tile->head()->setFocus();
      QTest::keyClick(tile->head(), Qt::Key_Return);
      QVERIFY2(tile->isOpen() == open, what);
      QTest::keyClick(tile->head(), Qt::Key_Space);
      QVERIFY2(tile->isOpen() == !open, what);
      // An odd number of toggles leaves the tile flipped, so it is put back before the drag check
      // starts from the original state.
      tile->setOpen(open);

      // Pressing near the start of the title and releasing at its middle makes a drag, which
      // selects text instead of toggling the tile.
      QTest::mousePress(title, Qt::LeftButton, {}, QPoint(1, title->height() / 2));
      QTest::mouseMove(title, onText);
      QTest::mouseRelease(title, Qt::LeftButton, {}, onText);
      QVERIFY2(title->hasSelectedText(), what);
      QVERIFY2(tile->isOpen() == open, what);
    }
  }

  // A closed tile makes its controls when it opens, or when a lookup asks for them,
  // and shows the same state as a tile that was open all along.
  void closedTilesMakeTheirControlsWhenNeeded() {
    // Counts the number fields under a tile's body; zero means the tile has not built its controls
    // yet.
    const auto madeIn = [this](const char* key) {
      return panel->section(key)->body()->findChildren<NumberField*>().size();
    };
    for (const char* key : {"usual", "manual"}) {
      QVERIFY2(!panel->section(key)->isOpen(), key);
      QCOMPARE(madeIn(key), 0);
    }
    // A change while closed shows once open.
    vals().manualatkOn = true;
    GlobalState::instance().updateBuff();
    settle();
    // The refresh after updateBuff still builds nothing for the closed tile.
    QCOMPARE(madeIn("manual"), 0);
    panel->section("manual")->setOpen(true);
    QVERIFY(madeIn("manual") > 0);
    QCOMPARE(field("manual", "manualatk")->label(), QStringLiteral("Bonus atk:"));
    QVERIFY(field("manual", "manualatk")->isVisible());
    QVERIFY(chipOf(panel->sectionView("manual"), "ATK")->isSelected());
    // A lookup on a closed tile makes its controls too.
    QVERIFY(panel->sectionView("usual")->field("kujobasicatk"));
    QVERIFY(madeIn("usual") > 0);
    QVERIFY(!panel->section("usual")->isOpen());
  }

  void customTileComesLastAndReturnsOpenWithItsTexts() {
    // Choosing the custom character adds its tile, and the tile starts open.
    chooseCharacter("diy");
    QCOMPARE(panel->sectionKeys().back(), std::string("diy"));
    QVERIFY(panel->section("diy")->isOpen());
    NumberField* f = field("diy", "manualnormalatk");
    QVERIFY(f);
    QCOMPARE(f->text(), QStringLiteral("100"));
    retype(f, "150.25");
    // The tile is closed before the character switch. The later check shows it comes back open
    // anyway.
    panel->section("diy")->setOpen(false);

    // Another character drops the custom tile and leaves the five standard keys.
    chooseCharacter("10000037");
    QCOMPARE(panel->sectionKeys().size(), std::size_t(5));
    QVERIFY(!panel->section("diy"));

    chooseCharacter("diy");
    QVERIFY(panel->section("diy")->isOpen());
    QCOMPARE(field("diy", "manualnormalatk")->text(), QStringLiteral("150.25"));
    // The typed value reached the state as well as the field text.
    QCOMPARE(vals().manualnormalatk, 150.25);
  }

  void manualFieldsAndTheirSwitch() {
    panel->section("manual")->setOpen(true);
    NumberField* atk = field("manual", "manualatk");
    QVERIFY(atk);
    QCOMPARE(atk->label(), QStringLiteral("Bonus atk:"));
    // The total is kept so the effect of the switch can be measured.
    const double before = vals().totalAtk;

    // The trailing letter is refused. The value 12 is written at once, but the total stays put
    // while the switch is off.
    retype(atk, "12a");
    QCOMPARE(atk->text(), QStringLiteral("12"));
    QCOMPARE(vals().manualatk, Int{12});
    QCOMPARE(vals().totalAtk, before);  // the chip is off

    Chip* chip = chipOf(panel->sectionView("manual"), "ATK");
    QVERIFY(chip);
    QVERIFY(!chip->isSelected());
    QCOMPARE(chip->look().tooltip, QStringLiteral("ATK"));
    // The click writes the switch and the total at once, adding 12. The chip's selection changes
    // only when the refresh that settle lets run shows the new state.
    QTest::mouseClick(chip, Qt::LeftButton);
    QVERIFY(vals().manualatkOn);
    QVERIFY(!chip->isSelected());  // a click never flips it: the refresh shows the state
    QCOMPARE(vals().totalAtk, before + 12);
    settle();
    QVERIFY(chip->isSelected());
    // The refresh updates the existing chip rather than replacing it.
    QCOMPARE(chipOf(panel->sectionView("manual"), "ATK"), chip);  // the same widget

    // Appended to "12", this would make five digits. Only "1234" is kept, so the field holds at
    // most four digits.
    QTest::keyClicks(atk->editor(), "345");
    QCOMPARE(atk->text(), QStringLiteral("1234"));  // a fifth digit is refused
    QCOMPARE(vals().manualatk, Int{1234});

    // Clearing writes 0 and leaves the switch on. The refresh after settle leaves the blank text
    // alone instead of writing "0" back.
    retype(atk, "");
    QCOMPARE(vals().manualatk, Int{0});
    QVERIFY(vals().manualatkOn);  // the switch stays
    settle();
    QCOMPARE(atk->text(), QString());  // a refresh does not refill it
  }

  void customFields() {
    chooseCharacter("diy");
    NumberField* f = field("diy", "manualnormalatk");
    // A third decimal is dropped: "1.234" keeps "1.23" and stores 1.23.
    retype(f, "1.234");
    QCOMPARE(f->text(), QStringLiteral("1.23"));
    QCOMPARE(vals().manualnormalatk, 1.23);
    // A lone point leaves empty text, a letter typed after it is refused, and the value reads 0.0.
    retype(f, ".");
    QCOMPARE(f->text(), QString());
    QTest::keyClicks(f->editor(), "x");
    QCOMPARE(f->text(), QString());
    QCOMPARE(vals().manualnormalatk, 0.0);

    // The custom character's normal hits show no damage.
    const auto model = lines::buildSkillDamageModel();
    const auto* normal = model.panel(lines::PanelKind::normal);
    QVERIFY(normal);
    int hits = 0;
    for (const lines::ItemModel& item : normal->items) {
      const auto* tile = std::get_if<lines::TileModel>(&item);
      if (!tile) continue;
      const auto& head = std::get<lines::DamageRow>(tile->head.front());
      if (head.label.text().find("Normal Attack Damage") == std::string::npos) continue;
      ++hits;
      QCOMPARE(head.values[1], 0.0);
      QCOMPARE(head.texts[1], std::string("0.0"));
    }
    QCOMPARE(hits, 1);
  }

  void recordsRefillTheFields() {
    chooseCharacter("diy");
    int runs = 0;
    // Wrapping buildcalc in a counter shows how many computations applyBuild triggers.
    GlobalState::instance().setEngine([&runs] {
      ++runs;
      buildcalc();
    });
    auto record = exportdata();
    record["manualnormalatk"] = 150.5;
    record["manualchargedatk"] = 100.0;
    record["manualatk"] = 500;
    const int redraws = panel->refreshCount();
    // Applying the record runs the engine exactly once, and after settle the panel has refreshed
    // exactly once.
    applyBuild(record, userActionHooks());
    QCOMPARE(runs, 1);
    settle();
    QCOMPARE(panel->refreshCount(), redraws + 1);
    QCOMPARE(field("diy", "manualnormalatk")->text(), QStringLiteral("150.5"));
    // Refilled from the record, 100.0 shows as "100.0", while a panel built from the value itself
    // shows "100".
    QCOMPARE(field("diy", "manualchargedatk")->text(), QStringLiteral("100.0"));
    QCOMPARE(field("manual", "manualatk")->text(), QStringLiteral("500"));
    QCOMPARE(vals().manualatk, Int{500});

    // A refill writes no value.
    runs = 0;
    // setFieldText changes only the text: the value stays 500 and the engine does not run.
    userActionHooks().setFieldText(RecordField::manual, "manualatk", "777");
    QCOMPARE(field("manual", "manualatk")->text(), QStringLiteral("777"));
    QCOMPARE(vals().manualatk, Int{500});
    QCOMPARE(runs, 0);
    // The lambda holds a reference to the local runs, so the engine is cleared before that local
    // goes out of scope.
    GlobalState::instance().setEngine({});
  }

  void recordWithoutTheValueKeysOnlyRefillsTheEmField() {
    auto record = exportdata();
    // With every value key erased, applyBuild leaves typed fields alone: manualatk keeps 42, the
    // EM field takes 77 from the state, and crit rate shows "0".
    for (const RecordValue& rv : recordValues()) record.erase(std::string(rv.key));
    retype(field("manual", "manualatk"), "42");
    vals().manualEM = 77;
    applyBuild(record, userActionHooks());
    settle();
    QCOMPARE(field("manual", "manualatk")->text(), QStringLiteral("42"));
    QCOMPARE(field("manual", "manualEM")->text(), QStringLiteral("77"));
    QCOMPARE(field("manual", "manualCRpercent")->text(), QStringLiteral("0"));
  }

  void recordBeforeAndAfterThePanel() {
    // With no panel alive, applying a record and calling the hooks must not fail.
    panel.reset();
    auto record = exportdata();
    record["manualatk"] = 500;
    record["manualnormalatk"] = 100.0;
    // No panel: nothing to refill, nothing breaks.
    applyBuild(record, userActionHooks());
    userActionHooks().setFieldText(RecordField::manual, "manualatk", "9");
    userActionHooks().markRebuild();
    // Neither setFieldText nor markRebuild wrote the value without a panel.
    QCOMPARE(vals().manualatk, Int{500});

    // A panel built afterwards starts its fields from the values.
    chooseCharacter("diy");
    // The new panel is never shown, yet its fields already read the current values after settle.
    panel = std::make_unique<BuffPanel>();
    settle();
    QCOMPARE(field("manual", "manualatk")->text(), QStringLiteral("500"));
    QCOMPARE(field("manual", "manualbasicatk")->text(), QStringLiteral("0"));
    QCOMPARE(field("diy", "manualnormalatk")->text(), QStringLiteral("100"));
  }

  // A tile below the view works a change out once the program rests, or before it is
  // painted once scrolled up to.
  void tilesBelowTheViewCatchUp() {
    panel.reset();
    // setWidget hands the panel to the area. A 250 px view with three open tiles above leaves the
    // usual tile below the visible part.
    QScrollArea area;
    area.setWidgetResizable(true);
    auto* options = new BuffPanel;
    area.setWidget(options);
    options->section("usual")->setOpen(true);
    area.resize(500, 250);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    settle();
    auto* usual = options->findChild<OptionTile*>(QStringLiteral("usualBuff"));
    QVERIFY(usual);
    QTRY_VERIFY(liesBelowView(usual));
    Chip* chip = chipOf(options->sectionView("usual"), QStringLiteral("2 Pyro: ATK + 25%"));
    QVERIFY(chip);
    QVERIFY(!chip->isSelected());

    // The count is taken before the change. settle alone adds no refresh, which shows the
    // off-screen tile defers its update.
    const int shown = usual->refreshCount();
    vals().pyro2On = true;
    GlobalState::instance().notifyListeners();
    settle();
    QCOMPARE(usual->refreshCount(), shown);
    // QTRY_VERIFY waits until the deferred update runs once the program is idle, and that costs
    // exactly one refresh.
    QTRY_VERIFY(chip->isSelected());
    QCOMPARE(usual->refreshCount(), shown + 1);

    vals().pyro2On = false;
    GlobalState::instance().notifyListeners();
    settle();
    // Switched off again, the chip still shows on until the tile is scrolled into view. The posted
    // events then apply the update, which makes a second refresh.
    QVERIFY(chip->isSelected());
    area.ensureWidgetVisible(chip);
    QCoreApplication::sendPostedEvents();
    QVERIFY(!chip->isSelected());
    QCOMPARE(usual->refreshCount(), shown + 2);
  }

  // The whole panel below the view works a change out once the program rests, or before
  // it is painted once scrolled up to.
  void panelBelowTheViewCatchesUp() {
    panel.reset();
    QScrollArea area;
    area.setWidgetResizable(true);
    // A 600 px spacer above the panel puts the whole panel below the 250 px view.
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    auto* above = new QWidget;
    above->setFixedHeight(600);
    layout->addWidget(above);
    auto* options = new BuffPanel;
    layout->addWidget(options);
    area.setWidget(column);
    area.resize(500, 250);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    settle();
    QTRY_VERIFY(liesBelowView(options));
    QCOMPARE(options->sectionKeys().size(), std::size_t(5));

    int shown = options->refreshCount();
    // The switch to the custom character is deferred: settle leaves five keys and no new refresh,
    // then waiting brings the "diy" key and one refresh.
    chooseCharacter("diy");
    settle();
    QCOMPARE(options->refreshCount(), shown);
    QCOMPARE(options->sectionKeys().size(), std::size_t(5));
    QTRY_COMPARE(options->sectionKeys().back(), std::string("diy"));
    QCOMPARE(options->refreshCount(), shown + 1);

    shown = options->refreshCount();
    // Switching back leaves "diy" last until the panel is scrolled to. Flushing posted events then
    // drops it in one refresh.
    chooseCharacter("10000037");
    settle();
    QCOMPARE(options->sectionKeys().back(), std::string("diy"));
    area.ensureWidgetVisible(options->section("character"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(options->sectionKeys().size(), std::size_t(5));
    QCOMPARE(options->refreshCount(), shown + 1);
  }

  void chipTapRedrawsEveryPanelInTime() {
    panel.reset();
    test::PanelGrid grid;
    settle();
    BuffPanel* options = grid.options();
    QVERIFY(options);
    // Pairs a tile key and a chip's text with a pointer to the state flag that the chip should
    // reflect.
    struct Tap {
      const char* tile;
      QString chip;
      bool Values::*value;
    };
    const Tap taps[] = {{"manual", QStringLiteral("Crit Rate%"), &Values::manualCRpercentOn},
                        {"usual", QStringLiteral("2 Pyro: ATK + 25%"), &Values::pyro2On}};
    for (const Tap& tap : taps) {
      options->section(tap.tile)->setOpen(true);
      settle();
      Chip* chip = chipOf(options->sectionView(tap.tile), tap.chip);
      QVERIFY(chip);
      // The text returned by timeTaps is logged with qInfo. The check that follows requires the
      // chip's selection to match the state flag afterwards.
      qInfo("%s chip tap to every panel redrawn: %s", tap.tile, test::PanelGrid::timeTaps(chip).constData());
      QCOMPARE(chip->isSelected(), vals().*tap.value);
    }
  }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(BuffPanelTest)
#include "buff_panel_test.moc"
