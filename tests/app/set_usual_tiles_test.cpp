// The options panel's "Artifact" and "Usual Buffs" tiles through their widgets: taps
// that update the chips in place, the typed values and their texts, the level
// drop-downs and a record's refill.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <string>

#include "app/input_fixture.h"
#include "calc/global_state.h"
#include "calc/switches.h"
#include "calc/variables.h"
#include "components/buff_panel.h"
#include "platform/translator.h"
#include "record/build_record.h"
#include "services/build_application.h"
#include "support/scoped_platform.h"
#include "widgets/chip.h"
#include "widgets/drop_down.h"
#include "widgets/expansion_tile.h"
#include "widgets/number_field.h"
#include "widgets/options_view.h"

using namespace talmora;

namespace {

// Three passes let work posted while handling the first batch of events also run before the
// checks.
void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Sets slot A, then slot B, each with its stat control call, and runs the engine once with the
// final pair.
void chooseSets(const std::string& a, const std::string& b) {
  GlobalState& gs = GlobalState::instance();
  gs.setArtifactSetA(a);
  artifactstatcontrol("A", a);
  gs.setArtifactSetB(b);
  artifactstatcontrol("B", b);
  gs.runEngine();
  settle();
}

// Returns the first chip whose text matches exactly, or nullptr if none does. Trailing spaces in
// the texts count.
Chip* chipOf(OptionsView* view, const QString& text) {
  for (Chip* c : view->chips())
    if (c->look().text == text) return c;
  return nullptr;
}

void click(Chip* chip) {
  QVERIFY(chip);
  QTest::mouseClick(chip, Qt::LeftButton);
  settle();
}

}  // namespace

class SetUsualTilesTest : public QObject {
  Q_OBJECT

private:
  test::ScopedPreferences prefs;
  std::unique_ptr<BuffPanel> panel;

  OptionsView* view(const char* key) { return panel->sectionView(key); }

private slots:
  // Runs before each test. It sets the English locale so that chip texts match the literals, and
  // sets the character both in vals() and in GlobalState.
  void init() {
    Translator::instance().setLocale("en", nullptr);
    inputtest::freshState();
    vals().currentcharacter = "10000002";
    GlobalState::instance().setCurrentCharacter("10000002");
    panel = std::make_unique<BuffPanel>();
    panel->resize(600, 1400);
    panel->show();
    settle();
  }
  // Destroying the panel after each test makes the next init build a new one from the fresh state.
  void cleanup() { panel.reset(); }

  void setChipsUpdateInPlace() {
    chooseSets("witch", "witch");
    Chip* two = chipOf(view("artifact"), "2 set: Pyro Damage +15.0% ");
    QVERIFY(two);
    QVERIFY(two->isSelected());
    Chip* one = chipOf(view("artifact"), "1");
    click(one);
    QCOMPARE(vals().witch4pStack, Int{1});
    // The same pointer as before the click shows the chip was updated in place and not rebuilt.
    QCOMPARE(chipOf(view("artifact"), "1"), one);
    QVERIFY(one->isSelected());
    // Going from a stack of 0 to 1 raises the set bonus text on the existing chip from 15.0% to
    // 22.5%.
    QCOMPARE(two->look().text, QStringLiteral("2 set: Pyro Damage +22.5% "));
    QCOMPARE(chipOf(view("artifact"), "2 set: Pyro Damage +22.5% "), two);

    // Another set drops the chips; a set chosen again shows its stack.
    chooseSets("witch", "blood");
    QVERIFY(!chipOf(view("artifact"), "1"));
    // With a second set chosen, this chip is looked up with the text "15%", not "15.0%".
    QVERIFY(chipOf(view("artifact"), "2 set: Pyro Damage +15% "));
    chooseSets("witch", "witch");
    // The stack written earlier is still selected when the set is chosen again.
    QVERIFY(chipOf(view("artifact"), "1")->isSelected());
  }

  void usualChipsShowTheValuesWrittenElsewhere() {
    ExpansionTile* tile = panel->section("usual");
    QVERIFY(tile);
    // The tile starts closed, and it is opened before its chips are looked up.
    QVERIFY(!tile->isOpen());
    tile->setOpen(true);
    settle();
    Chip* base = chipOf(view("usual"), "2 Dendro: EM + 50");
    Chip* extra = chipOf(view("usual"), "2 Dendro: EM + 20");
    QVERIFY(base && extra);
    click(extra);
    QVERIFY(base->isSelected());
    QVERIFY(extra->isSelected());
    QCOMPARE(chipOf(view("usual"), "2 Dendro: EM + 50"), base);

    // A shared switch written by another control shows at the next refresh.
    Chip* zhongli = chipOf(view("usual"), "Zhongli(skill):Enemy All res - 20%");
    QVERIFY(zhongli && !zhongli->isSelected());
    // The value is written directly, outside the panel, and only updateBuff makes the chip show
    // it.
    vals().zhonglieOn = true;
    GlobalState::instance().updateBuff();
    settle();
    QVERIFY(zhongli->isSelected());
  }

  void typedValuesKeepTheirTexts() {
    panel->section("usual")->setOpen(true);
    settle();
    NumberField* kujo = view("usual")->field("kujobasicatk");
    QVERIFY(kujo);
    QCOMPARE(kujo->text(), QStringLiteral("869"));
    QLineEdit* e = kujo->editor();
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    // Clearing the field writes 0 at once.
    QCOMPARE(vals().kujobasicatk, Int{0});
    QApplication::clipboard()->setText(QStringLiteral("12a4"));
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    settle();
    // The pasted "12a4" loses its letter, which leaves both the text and the value at 124.
    QCOMPARE(kujo->text(), QStringLiteral("124"));
    QCOMPARE(vals().kujobasicatk, Int{124});

    // Collapsing keeps the text; so does leaving the row out for Baizhu.
    panel->section("usual")->setOpen(false);
    settle();
    panel->section("usual")->setOpen(true);
    settle();
    QCOMPARE(view("usual")->field("kujobasicatk")->text(), QStringLiteral("124"));
    vals().currentcharacter = "10000082";
    GlobalState::instance().setCurrentCharacter("10000082");
    settle();
    // For this character the row is left out, yet the stored value stays at 50000.
    QVERIFY(!view("usual")->field("baizhuhp"));
    QCOMPARE(vals().baizhuhp, Int{50000});

    // A record refills the fields, shown or not.
    auto record = exportdata();
    record["kazuhaem"] = 1000;
    record["baizhuhp"] = 40000;
    // The edited record refills the fields, including baizhuhp, which is not shown for the current
    // character.
    sharedBuildApplication().setBuild(record);
    settle();
    QCOMPARE(view("usual")->field("kazuhaem")->text(), QStringLiteral("1000"));
    vals().currentcharacter = "10000002";
    GlobalState::instance().setCurrentCharacter("10000002");
    settle();
    // After switching back, the hidden field shows the value the record gave it.
    QCOMPARE(view("usual")->field("baizhuhp")->text(), QStringLiteral("40000"));
  }

  void levelWithoutAnItemIsKept() {
    panel->section("usual")->setOpen(true);
    settle();
    auto record = exportdata();
    record["bennetqlv"] = 14;
    sharedBuildApplication().setBuild(record);
    settle();
    // The row is taken to be the field's parent, and the drop-down is searched among its children.
    auto* row = qobject_cast<QWidget*>(view("usual")->field("bennetbasicatk")->parent());
    QVERIFY(row);
    DropDown* bennet = nullptr;
    // The drop-down is found by its 13 items; if several have 13, the last one found wins.
    for (DropDown* d : row->findChildren<DropDown*>())
      if (d->count() == 13) bennet = d;
    QVERIFY(bennet);
    for (int i = 0; i < 3; ++i) {
      GlobalState::instance().updateBuff();
      settle();
      // A level of 14 matches no item, so no item is selected, and repeated refreshes must not
      // overwrite the stored level.
      QCOMPARE(bennet->currentIndex(), -1);
      QCOMPARE(vals().bennetqlv, Int{14});
    }
    // Choosing an item writes it.
    emit bennet->activated(9);
    settle();
    QCOMPARE(vals().bennetqlv, Int{10});
    QCOMPARE(bennet->currentNumber(), qint64{10});
  }
};

QTEST_MAIN(SetUsualTilesTest)
#include "set_usual_tiles_test.moc"
