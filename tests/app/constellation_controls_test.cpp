// The constellation controls through the options card's widgets: a coupled chip moves
// the talent slider it shares a value with, a chosen count shows in its chip's label,
// drop-down rows keep their gap, a long chip wraps onto more lines, and composed labels
// translate piece by piece.

#include <QLabel>
#include <QLayout>
#include <QtTest>

#include <memory>
#include <string>

#include "app/input_fixture.h"
#include "app/options_view_fixture.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "components/buff_panel.h"
#include "platform/translator.h"
#include "support/scoped_platform.h"
#include "widgets/chip.h"
#include "widgets/drop_down.h"
#include "widgets/options_view.h"
#include "widgets/stop_slider.h"

using namespace talmora;

namespace {

using inputtest::chooseCharacter;
using inputtest::settle;
using optionstest::chipOf;

// The shown control of a labelled row (slider or drop-down) whose text starts with `prefix`.
template <typename W>
W* rowControl(OptionsView* view, const QString& prefix) {
  // Each control of type W is matched by the first QLabel found under its parent widget, so the
  // row's text decides the match. The first hit in findChildren order is returned, and nullptr
  // when none matches, which the tests catch with QVERIFY. The `template` keyword is required
  // because `w` depends on W.
  for (W* w : view->findChildren<W*>()) {
    const auto* text = w->parentWidget()->template findChild<QLabel*>();
    if (text != nullptr && text->text().startsWith(prefix)) return w;
  }
  return nullptr;
}

}  // namespace

class ConstellationControlsTest : public QObject {
  Q_OBJECT

private:
  test::ScopedPreferences prefs;
  // Built again in each init and destroyed in cleanup, so every test starts from freshState with a
  // new panel.
  std::unique_ptr<BuffPanel> panel;

  // Looked up on every call instead of stored, so each check goes through the panel's current
  // character section.
  OptionsView* tile() const { return panel->sectionView("character"); }

  // A missing chip records a failure that names the prefix. QVERIFY2 returns only from this
  // helper, so the calling test keeps running. settle() lets the toggle reach the widgets before
  // the next check reads them.
  void tap(const QString& prefix) {
    Chip* chip = chipOf(tile(), prefix);
    QVERIFY2(chip != nullptr, qPrintable(prefix));
    QTest::mouseClick(chip, Qt::LeftButton);
    settle();
  }

private slots:
  void init() {
    // Rows and chips are found by English label prefixes, and composedLabelsTranslateEachPiece
    // switches to zh_CN, so English is set here and again in cleanup.
    Translator::instance().setLocale("en", nullptr);
    inputtest::freshState();
    panel = std::make_unique<BuffPanel>();
    panel->resize(500, 1200);
    panel->show();
    settle();
  }
  void cleanup() {
    panel.reset();
    Translator::instance().setLocale("en", nullptr);
  }

  void yaeConstellation2MovesTheLevelSliderBothWays() {
    chooseCharacter("10000058");
    StopSlider* level = rowControl<StopSlider>(tile(), "Sesshou Sakura LV");
    QVERIFY(level);
    // The slider starts at 1. Switching C2 on keeps the same slider object, shifts its range from
    // 1–3 to 2–4 and shows 3. After moving it to 4, switching C2 off brings the range back to 1–3
    // and the value reads 3.
    level->applyUserValue(1);
    settle();
    QCOMPARE(vals().yaeSesshouSakuraLv, Int{1});

    tap("Constellation2: Sesshou Sakura");
    QVERIFY(vals().yaeC2On);
    QCOMPARE(level, rowControl<StopSlider>(tile(), "Sesshou Sakura LV"));  // updated in place
    QCOMPARE(level->minimum(), 2.0);
    QCOMPARE(level->maximum(), 4.0);
    QCOMPARE(level->value(), 3.0);
    QVERIFY(chipOf(tile(), "Constellation2: Sesshou Sakura")->isSelected());

    level->applyUserValue(4);
    settle();
    tap("Constellation2: Sesshou Sakura");
    QVERIFY(!vals().yaeC2On);
    QCOMPARE(level->minimum(), 1.0);
    QCOMPARE(level->maximum(), 3.0);
    QCOMPARE(level->value(), 3.0);
  }

  void furinaConstellation1PullsTheFanfareBackAnd6_1SwitchesBoth() {
    chooseCharacter("10000089");
    // Written straight into the values, not through a control, so updateBuff is needed before the
    // slider shows 350.
    vals().furinaC1On = true;
    vals().furinaFanfareStack = 350;
    GlobalState::instance().updateBuff();
    settle();
    StopSlider* fanfare = rowControl<StopSlider>(tile(), "Fanfare:");
    QVERIFY(fanfare);
    QCOMPARE(fanfare->value(), 350.0);

    // Tapping the C1 chip (set on above) brings the cap to 300: the stack, the slider's maximum
    // and value, and the row's label all follow, with 350 becoming 300.
    tap("Constellation1: Fanfare limit");
    QCOMPARE(vals().furinaFanfareStack, Int{300});
    QCOMPARE(fanfare->maximum(), 300.0);
    QCOMPARE(fanfare->value(), 300.0);
    QCOMPARE(fanfare->parentWidget()->findChild<QLabel*>()->text(), QStringLiteral("Fanfare: 300"));

    // Selecting 6-1 also selects 6-2, but deselecting 6-2 leaves 6-1 selected.
    tap("Constellation6-1");
    QVERIFY(chipOf(tile(), "Constellation6-1")->isSelected());
    QVERIFY(chipOf(tile(), "Constellation6-2")->isSelected());
    tap("Constellation6-2");
    QVERIFY(chipOf(tile(), "Constellation6-1")->isSelected());
    QVERIFY(!chipOf(tile(), "Constellation6-2")->isSelected());
  }

  void dropDownsShowTheirCountAndKeepTheirGap() {
    chooseCharacter("10000073");
    auto* seeds = rowControl<DropDown>(tile(), "Seeds of Skandha count:");
    QVERIFY(seeds);
    QCOMPARE(seeds->count(), 4);
    // Emitting activated stands in for a user's pick without opening the list. Index 2 carries the
    // count 3, which the chip's composed label then shows.
    emit seeds->activated(2);  // the third item, "3"
    settle();
    QCOMPARE(vals().nahidaC4Count, Int{3});
    QVERIFY(chipOf(tile(), QString::fromUtf8("Constellation4: Nahida\u2019s EM +140")));
    // The Seeds row keeps a 10 px gap between its parts, while the Constellation4 Stack row of
    // another character has none.
    QCOMPARE(seeds->parentWidget()->layout()->spacing(), 10);
    chooseCharacter("10000060");
    auto* stack = rowControl<DropDown>(tile(), "Constellation4 Stack");
    QVERIFY(stack);
    QCOMPARE(stack->parentWidget()->layout()->spacing(), 0);
  }

  void aLongChipWrapsOntoTheHeightItAsksFor() {
    chooseCharacter("10000073");
    Chip* chip = chipOf(tile(), "Constellation2-1");
    QVERIFY(chip);
    // The chip's natural width exceeds its row. It is clamped to the row's width and gets the
    // taller height heightForWidth gives for that width, and the row grows with it.
    QVERIFY(chip->sizeHint().width() > chip->parentWidget()->width());  // wider than its row
    QCOMPARE(chip->width(), chip->parentWidget()->width());
    QVERIFY(chip->height() > chip->sizeHint().height());
    QCOMPARE(chip->height(), chip->heightForWidth(chip->width()));
    QVERIFY(chip->parentWidget()->height() >= chip->geometry().bottom());
  }

  void composedLabelsTranslateEachPiece() {
    Translator::instance().setLocale("zh_CN", nullptr);
    chooseCharacter("10000079");
    const QString constellation = Translator::instance().translate("Constellation");
    // Guards against a locale with no translation, where the English pieces would match trivially.
    QVERIFY(constellation != QStringLiteral("Constellation"));
    // Each piece is translated on its own, and the digits, colon, percentages and "&" are joined
    // untranslated around them.
    const QString expected = constellation + "6: " + Translator::instance().translate("The Lioness' Bite") +
                             Translator::instance().translate("Crit Rate") + " +10% & " +
                             Translator::instance().translate("Crit Damage") + " +15%";
    QVERIFY2(chipOf(tile(), expected), qPrintable(expected));
  }
};

QTEST_MAIN(ConstellationControlsTest)
#include "constellation_controls_test.moc"
