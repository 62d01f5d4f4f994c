// Artifact panel: set pickers, slot rows and the sub-stat dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "components/artifact_panel.h"
#include "components/artifact_set_panel.h"
#include "components/substat_dialog.h"
#include "record/user_actions.h"
#include "input_fixture.h"
#include "services/state_bridge.h"
#include "widgets/image_view.h"
#include "widgets/stop_slider.h"

using namespace talmora;

namespace {

using inputtest::countNotifications;
using inputtest::freshState;

constexpr ArtifactType kCirclet = ArtifactType::circlet;

}  // namespace

class InputArtifactTest : public QObject {
  Q_OBJECT
private slots:
  void init() { freshState(); }

  // ---- Set pickers -----------------------------------------------------------------

  void setChoicesDriveTheSetEffects() {
    const Values& v = vals();
    // With only set A chosen, the blizzard 2-set switch is on because B still holds the key
    // freshState gave it, and no 4-set switch turns on since the two keys differ.
    selectArtifactSet("A", "echo");
    QVERIFY(v.echo2pOn);
    QVERIFY(v.blizzard2pOn);
    QVERIFY(!v.echo4pOn);
    QVERIFY(!v.blizzard4pCryoOn);
    // Both keys are now echo, so the 2-set and the 4-set switch turn on together, and the blizzard
    // 2-set switch goes off because no card holds blizzard any more.
    selectArtifactSet("B", "echo");
    QVERIFY(v.echo2pOn);
    QVERIFY(v.echo4pOn);
    QVERIFY(!v.blizzard2pOn);
    // Switching B back clears the echo 4-set switch, which needs the same key on both cards.
    selectArtifactSet("B", "blizzard");
    QVERIFY(v.echo2pOn);
    QVERIFY(v.blizzard2pOn);
    QVERIFY(!v.echo4pOn);
    QVERIFY(!v.blizzard4pCryoOn);
    QCOMPARE(GlobalState::instance().artifactSetA(), std::string("echo"));
    QCOMPARE(GlobalState::instance().artifactSetB(), std::string("blizzard"));
  }

  // The engine is swapped for a recorder of echo2pOn, so the test sees how many times the engine
  // ran and whether the set's switches were already written when it did.
  void pickerEntryNotifiesOnceAndRecomputesAfterTheSwitchStep() {
    GlobalState& gs = GlobalState::instance();
    std::vector<bool> echoSeenByEngine;
    gs.setEngine([&] { echoSeenByEngine.push_back(vals().echo2pOn); });
    ArtifactPanel panel;
    panel.resize(600, 900);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Card index 1 is set B's card, as the picker's title below confirms.
    QTest::mouseClick(panel.setRow()->card(1), Qt::LeftButton);
    QPointer<ArtifactSetPicker> picker = panel.setRow()->picker();
    QVERIFY(picker);
    QCOMPARE(picker->title(), QString("Select Artifact 2-Set B:"));
    // The shipped catalogue gives 29 sets, with Blizzard Strayer first, Golden Troupe last and
    // echo at index 10.
    QCOMPARE(static_cast<int>(picker->keys().size()), 29);
    QCOMPARE(picker->option(0)->text(), QString("Blizzard Strayer"));
    QCOMPARE(picker->option(28)->text(), QString("Golden Troupe"));
    QCOMPARE(picker->option(10)->property("optionId").toString(), QString("echo"));
    // One click writes the key and the switches and then runs the engine; a single notification
    // means these steps are not reported one by one.
    const int notes = countNotifications([&] { QTest::mouseClick(picker->option(10), Qt::LeftButton); });
    QCOMPARE(notes, 1);
    // One entry, true: the engine ran once, after echo2pOn was already set.
    QCOMPARE(echoSeenByEngine, (std::vector<bool>{true}));  // one run, with the set's switches
    QCOMPARE(gs.artifactSetB(), std::string("echo"));
    // The picker is destroyed after the choice; QTRY_VERIFY spins the event loop until the
    // QPointer clears.
    QTRY_VERIFY(picker.isNull());
    QTRY_COMPARE(panel.setRow()->icon(1)->source(), artifactSetIconPath("echo"));
    // Drops the recorder before echoSeenByEngine goes out of scope at the end of this function.
    gs.setEngine({});
  }

  void choosingTheSameKeyAgainRestoresTheSwitches() {
    selectArtifactSet("A", "echo");
    vals().echo2pOn = false;  // changed by hand
    // Picking the key the card already holds still writes the set's switches, so a switch cleared
    // by hand comes back on.
    selectArtifactSet("A", "echo");
    QVERIFY(vals().echo2pOn);
  }

  void bothCardsAreLabelledTwoSet() {
    ArtifactSetRow row;
    QCOMPARE(row.caption(0)->text(), QString("2 set"));
    QCOMPARE(row.caption(1)->text(), QString("2 set"));
    // showPicker takes the card's letter, which the title then names.
    row.showPicker("A");
    QCOMPARE(row.picker()->title(), QString("Select Artifact 2-Set A:"));
  }

  void unknownSetKeyShowsAPlaceholder() {
    // An unknown key has no icon, so the row shows an empty source and no image.
    GlobalState::instance().setArtifactSetA("nosuchset");
    ArtifactSetRow row;
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(row.icon(0)->source(), QString());
    QVERIFY(!row.icon(0)->hasImage());
    // grab paints the row once, so the empty icon also goes through a paint.
    row.grab();
  }

  // ---- Slot rows ---------------------------------------------------------------------

  void startValuesOfTheRows() {
    ArtifactPanel panel;
    // Expected start of each slot after freshState; every slot also starts at 5 stars and level
    // 20.
    const struct {
      ArtifactType slot;
      const char* label;
      const char* main;
    } rows[] = {{ArtifactType::flower, "Flower:", "HP"},
                {ArtifactType::plume, "Plume:", "ATK"},
                {ArtifactType::sands, "Sands:", "ATK%"},
                {ArtifactType::goblet, "Goblet:", "Cryo Damage%"},
                {ArtifactType::circlet, "Circlet:", "Critical Rate%"}};
    for (const auto& r : rows) {
      ArtifactSlotRow* row = panel.slotRow(r.slot);
      QCOMPARE(row->slotLabel()->text(), QString(r.label));
      // A slot whose main stat is fixed shows it as text and has no combo; the others offer a
      // drop-down.
      if (row->mainText()) {
        QVERIFY(!row->mainCombo());
        QCOMPARE(row->mainText()->text(), QString(r.main));
      } else {
        QCOMPARE(row->mainCombo()->currentText(), QString(r.main));
      }
      QCOMPARE(row->starText()->text(), QString("Star: 5"));
      QCOMPARE(row->levelText()->text(), QString("Lv: 20"));
      QCOMPARE(row->summary()->text(), QString("Please click to set stats"));
    }
    QVERIFY(panel.slotRow(ArtifactType::flower)->mainText());
    QVERIFY(panel.slotRow(ArtifactType::plume)->mainText());
    // Goblet offers 12 main stats and circlet 7.
    QCOMPARE(panel.slotRow(ArtifactType::goblet)->mainCombo()->count(), 12);
    QCOMPARE(panel.slotRow(ArtifactType::circlet)->mainCombo()->count(), 7);
  }

  void slotIconTapOnlyLogs() {
    std::vector<std::string> lines;
    // The sink collects each log line; it is cleared right after the click, before any check can
    // return early and leave it pointing at this vector.
    logging::logger().setSink([&](const std::string& line) { lines.push_back(line); });
    ArtifactPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    const int notes =
        countNotifications([&] { QTest::mouseClick(panel.slotRow(kCirclet)->iconCard(), Qt::LeftButton); });
    logging::logger().setSink({});
    // Tapping the icon card writes no state: zero notifications and exactly one INFO line.
    QCOMPARE(notes, 0);
    QCOMPARE(static_cast<int>(lines.size()), 1);
    QVERIFY(lines[0].find("[INFO]\tCard tapped.") != std::string::npos);
  }

  void mainStatDropDownWritesTheSlot() {
    ArtifactPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QComboBox* combo = panel.slotRow(kCirclet)->mainCombo();
    const int before = combo->currentIndex();
    combo->setFocus();
    // Key_Down on the focused combo moves to the next item; the slot's main stat must become the
    // attribute named by that item's data, not by its shown text.
    QTest::keyClick(combo, Qt::Key_Down);
    const ArtifactAttr chosen = artifactAttrFromName(combo->itemData(before + 1).toString().toStdString());
    QVERIFY(GlobalState::instance().getArtifactMainAttr(kCirclet) == chosen);
    // The circlet starts on Critical Rate%, so this shows the key press really changed the stat.
    QVERIFY(chosen != ArtifactAttr::crPercent);
  }

  void summaryListsTheStatsThatAreOn() {
    GlobalState& gs = GlobalState::instance();
    ArtifactPanel panel;
    QLabel* summary = panel.slotRow(kCirclet)->summary();
    // Stored values count only once switched on.
    gs.setArtifactAttrValue(kCirclet, ArtifactAttr::crPercent, 3.9);
    gs.setArtifactAttrValue(kCirclet, ArtifactAttr::em, 19);
    // Both values are stored but both stats are off, so the summary keeps its placeholder.
    QTRY_COMPARE(summary->text(), QString("Please click to set stats"));
    gs.setArtifactAttrOn(kCirclet, ArtifactAttr::em, true);
    gs.setArtifactAttrOn(kCirclet, ArtifactAttr::crPercent, true);
    // The list is not in switch-on order: em was switched on first yet is listed second. Every
    // value shows one decimal, so 19 becomes 19.0.
    QTRY_COMPARE(summary->text(), QString("Critical Rate%:3.9\nElemental Mastery:19.0"));
    // A pasted build can hold more than four; all are listed.
    for (ArtifactAttr a : {ArtifactAttr::atkPercent, ArtifactAttr::hpPercent, ArtifactAttr::def})
      gs.setArtifactAttrOn(kCirclet, a, true);
    // Two stats plus three more give five lines, one per switched-on stat.
    QTRY_COMPARE(summary->text().split('\n').size(), 5);
  }

  // ---- Sub-stat dialog ------------------------------------------------------------------

  void roundingToOneDecimal_data() {
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    // 23.3 + 0.1 in double arithmetic is not exactly 23.4; the rounding must still land on it.
    QTest::newRow("step up") << 23.3 + 0.1 << 23.4;
    QTest::newRow("step down to zero") << 0.1 - 0.1 << 0.0;
    QTest::newRow("drag") << 12.34 << 12.3;
    // 0.25 is exact in binary, so this row pins the tie rule: halves go away from zero.
    QTest::newRow("exact half away from zero") << 0.25 << 0.3;
    QTest::newRow("below half") << 0.15 << 0.1;  // 0.15 is stored just under the half
    // A negative value rounds by its size, so -0.05 goes to -0.1.
    QTest::newRow("negative") << -0.05 << -0.1;
  }

  void roundingToOneDecimal() {
    QFETCH(double, in);
    QFETCH(double, out);
    QCOMPARE(substats::roundToOneDecimal(in), out);
  }

  void arrowsStepAndStopAtTheEnds() {
    GlobalState& gs = GlobalState::instance();
    const auto& a = gs.getArtifactAttribute(kCirclet);
    gs.setArtifactAttrOn(kCirclet, ArtifactAttr::crPercent, true);
    // 23.3 is one step below the top of 23.4: one right click reaches the top and a second must
    // change nothing.
    gs.setArtifactAttrValue(kCirclet, ArtifactAttr::crPercent, 23.3);
    ArtifactPanel panel;
    panel.resize(700, 900);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Clicking the summary card opens the dialog, which the row then hands out.
    QTest::mouseClick(panel.slotRow(kCirclet)->summaryCard(), Qt::LeftButton);
    SubstatDialog* dialog = panel.slotRow(kCirclet)->substatDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), QString("Set artifact stats:"));
    const SubstatDialog::Line& cr = dialog->line(ArtifactAttr::crPercent);
    QCOMPARE(cr.text->text(), QString("Critical Rate%:23.3"));

    cr.right->click();
    QCOMPARE(a.getAttrValue(ArtifactAttr::crPercent), 23.4);
    QCOMPARE(cr.text->text(), QString("Critical Rate%:23.4"));
    // At the top the click is a no-op: no notification and the value stays at 23.4.
    QCOMPARE(countNotifications([&] { cr.right->click(); }), 0);
    QCOMPARE(a.getAttrValue(ArtifactAttr::crPercent), 23.4);

    // Written from outside the dialog; the left click reads this new value, going from 0.1 to 0.0,
    // and a further click cannot go below zero.
    gs.setArtifactAttrValue(kCirclet, ArtifactAttr::crPercent, 0.1);
    cr.left->click();
    QCOMPARE(a.getAttrValue(ArtifactAttr::crPercent), 0.0);
    QCOMPARE(cr.text->text(), QString("Critical Rate%:0.0"));
    QCOMPARE(countNotifications([&] { cr.left->click(); }), 0);

    // A flat stat steps by one.
    const SubstatDialog::Line& em = dialog->line(ArtifactAttr::em);
    // Em was never set since freshState and steps by whole units, so two clicks give 2.0; passing
    // true reads the stored value even though em is off.
    em.right->click();
    em.right->click();
    QCOMPARE(a.getAttrValue(ArtifactAttr::em, true), 2.0);
    QCOMPARE(em.text->text(), QString("Elemental Mastery:2.0"));
  }

  void arrowsOfAStatThatIsOffKeepItOff() {
    GlobalState& gs = GlobalState::instance();
    SubstatDialog dialog(nullptr, kCirclet);
    const SubstatDialog::Line& cd = dialog.line(ArtifactAttr::cdPercent);
    // The steps change only the stored value: the switch and the check box stay off, while the
    // text still shows 0.2.
    cd.right->click();
    cd.right->click();
    const auto& a = gs.getArtifactAttribute(kCirclet);
    QCOMPARE(a.getAttrValue(ArtifactAttr::cdPercent, true), 0.2);
    QVERIFY(!a.isAttrOn(ArtifactAttr::cdPercent));
    QVERIFY(!cd.check->isChecked());
    QCOMPARE(cd.text->text(), QString("Critical Damage%:0.2"));
  }

  void slidersRoundOrMoveInWholeSteps() {
    SubstatDialog dialog(nullptr, kCirclet);
    const auto& a = GlobalState::instance().getArtifactAttribute(kCirclet);
    // The percent slider is continuous, so a user value of 12.34 is rounded to 12.3 both in the
    // state and on the slider itself.
    dialog.line(ArtifactAttr::cdPercent).slider->applyUserValue(12.34);
    QCOMPARE(a.getAttrValue(ArtifactAttr::cdPercent, true), 12.3);
    QCOMPARE(dialog.line(ArtifactAttr::cdPercent).slider->value(), 12.3);
    StopSlider* em = dialog.line(ArtifactAttr::em).slider;
    // Em has one stop per whole point: 57.4 goes to 57, and 500 is clamped to the top stop, 138.
    QCOMPARE(em->divisions(), 138);
    em->applyUserValue(57.4);
    QCOMPARE(a.getAttrValue(ArtifactAttr::em, true), 57.0);
    em->applyUserValue(500);
    QCOMPARE(a.getAttrValue(ArtifactAttr::em, true), 138.0);
    // Flat HP has 1794 stops, while Critical Rate% has 0 divisions and is continuous.
    QCOMPARE(dialog.line(ArtifactAttr::hp).slider->divisions(), 1794);
    QCOMPARE(dialog.line(ArtifactAttr::crPercent).slider->divisions(), 0);
  }

  void atMostFourSubStatsOn() {
    SubstatDialog dialog(nullptr, kCirclet);
    dialog.resize(600, 800);
    dialog.show();
    const auto& a = GlobalState::instance().getArtifactAttribute(kCirclet);
    const ArtifactAttr four[] = {ArtifactAttr::atkPercent, ArtifactAttr::crPercent, ArtifactAttr::cdPercent,
                                 ArtifactAttr::em};
    // Each click ticks a check box and switches its stat on, reaching the limit of four.
    for (ArtifactAttr attr : four) dialog.line(attr).check->click();
    QCOMPARE(a.attrOnCount(), 4);
    QCheckBox* fifth = dialog.line(ArtifactAttr::erPercent).check;
    QVERIFY(dialog.notice().isEmpty());
    // The fifth tick is refused: no notification, and both the box and the stat stay off.
    QCOMPARE(countNotifications([&] { fifth->click(); }), 0);
    QVERIFY(!fifth->isChecked());
    QVERIFY(!a.isAttrOn(ArtifactAttr::erPercent));
    // The dialog says why.
    QCOMPARE(dialog.notice(), QString("An artifact has at most four sub-stats: untick one to add another"));
    // The notice label is found by its object name; the dialog is shown, so isVisible reflects the
    // notice.
    QVERIFY(dialog.findChild<QLabel*>("dialogNotice")->isVisible());
    // Unticking one makes room, and the notice goes.
    dialog.line(ArtifactAttr::atkPercent).check->click();
    // Unticking a stat at the limit clears the notice, so the fifth can then be added.
    QVERIFY(!a.isAttrOn(ArtifactAttr::atkPercent));
    QVERIFY(dialog.notice().isEmpty());
    fifth->click();
    QVERIFY(fifth->isChecked());
    QVERIFY(a.isAttrOn(ArtifactAttr::erPercent));
    QCOMPARE(a.attrOnCount(), 4);
  }

  // Each check box says what ticking it does, for the pointer and for a screen reader.
  void checkBoxesSayWhatTheyDo() {
    SubstatDialog dialog(nullptr, kCirclet);
    for (ArtifactAttr attr : substats::kinds()) {
      const QCheckBox* check = dialog.line(attr).check;
      QCOMPARE(check->toolTip(), QString("Tick to count this sub-stat in the stats"));
      QCOMPARE(check->accessibleName(), "Count " + substats::displayName(attr));
    }
  }

  // The arrow keys on a slider step its stat as the arrow buttons do.
  void sliderKeysStepAsTheButtons_data() {
    QTest::addColumn<int>("attr");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("expected");
    const auto row = [](const char* name, ArtifactAttr attr, double start, Qt::Key key, double expected) {
      QTest::newRow(name) << static_cast<int>(attr) << start << static_cast<int>(key) << expected;
    };
    row("crit rate up", ArtifactAttr::crPercent, 10.0, Qt::Key_Right, 10.1);
    row("crit rate down", ArtifactAttr::crPercent, 10.0, Qt::Key_Left, 9.9);
    row("crit damage up", ArtifactAttr::cdPercent, 20.2, Qt::Key_Up, 20.3);
    row("atk% down", ArtifactAttr::atkPercent, 5.0, Qt::Key_Down, 4.9);
    row("energy recharge up", ArtifactAttr::erPercent, 0.0, Qt::Key_Right, 0.1);
    row("hp% at its top", ArtifactAttr::hpPercent, 34.8, Qt::Key_Right, 34.8);
    row("hp% above its top (pasted)", ArtifactAttr::hpPercent, 40.0, Qt::Key_Up, 40.0);
    row("def% at zero", ArtifactAttr::defPercent, 0.0, Qt::Key_Left, 0.0);
    row("mastery up", ArtifactAttr::em, 10.0, Qt::Key_Right, 11.0);
    row("flat atk down", ArtifactAttr::atk, 12.0, Qt::Key_Left, 11.0);
  }
  void sliderKeysStepAsTheButtons() {
    QFETCH(int, attr);
    QFETCH(double, start);
    QFETCH(int, key);
    QFETCH(double, expected);
    const auto stat = static_cast<ArtifactAttr>(attr);
    GlobalState& gs = GlobalState::instance();
    gs.setArtifactAttrValue(kCirclet, stat, start);
    SubstatDialog dialog(nullptr, kCirclet);
    const SubstatDialog::Line& line = dialog.line(stat);
    QTest::keyClick(line.slider, static_cast<Qt::Key>(key));
    const double byKey = gs.getArtifactAttribute(kCirclet).getAttrValue(stat, true);
    QCOMPARE(byKey, expected);
    // The button of the same direction gives the same value from the same start.
    gs.setArtifactAttrValue(kCirclet, stat, start);
    dialog.refresh();
    (key == Qt::Key_Right || key == Qt::Key_Up ? line.right : line.left)->click();
    QCOMPARE(gs.getArtifactAttribute(kCirclet).getAttrValue(stat, true), byKey);
  }

  void moreThanFourFromAPastedBuildCanOnlyBeSwitchedOff() {
    GlobalState& gs = GlobalState::instance();
    const ArtifactAttr five[] = {ArtifactAttr::atkPercent, ArtifactAttr::hpPercent, ArtifactAttr::defPercent,
                                 ArtifactAttr::crPercent, ArtifactAttr::cdPercent};
    // Written straight to the state, past the four-stat limit that the dialog keeps.
    for (ArtifactAttr attr : five) gs.setArtifactAttrOn(kCirclet, attr, true);
    SubstatDialog dialog(nullptr, kCirclet);
    const auto& a = gs.getArtifactAttribute(kCirclet);
    for (ArtifactAttr attr : five) QVERIFY(dialog.line(attr).check->isChecked());
    // With five on, ticking em is refused.
    dialog.line(ArtifactAttr::em).check->click();
    QVERIFY(!a.isAttrOn(ArtifactAttr::em));
    // Unticking one leaves exactly four, so the limit still holds.
    dialog.line(ArtifactAttr::atkPercent).check->click();
    QCOMPARE(a.attrOnCount(), 4);
    dialog.line(ArtifactAttr::em).check->click();
    // At exactly four, em is still refused.
    QVERIFY(!a.isAttrOn(ArtifactAttr::em));  // still four on
  }

  void closingTheDialogKeepsItsChanges() {
    ArtifactPanel panel;
    panel.resize(700, 900);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // showSubstatDialog opens the dialog without a click on the summary card.
    QPointer<SubstatDialog> dialog = panel.slotRow(kCirclet)->showSubstatDialog();
    dialog->line(ArtifactAttr::crPercent).check->click();
    dialog->line(ArtifactAttr::crPercent).right->click();
    // The click at (1,1) closes the dialog, and QTRY waits until the QPointer clears; the ticked
    // and stepped Critical Rate% must remain, reading 0.1 in the summary.
    QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTRY_VERIFY(dialog.isNull());
    QCOMPARE(panel.slotRow(kCirclet)->summary()->text(), QString("Critical Rate%:0.1"));
  }
};

// QTEST_MAIN creates a full application, since these tests show widgets and wait for them to be
// exposed.
QTEST_MAIN(InputArtifactTest)
#include "input_artifact_test.moc"
