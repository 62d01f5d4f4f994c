// The weapon tile of the options panel on the shipped catalogue: a weapon change swaps
// the entry's chips, a tap updates them in place, labels follow the language, and the
// redraw of every panel after a tap is timed.

#include <QtTest>

#include <memory>
#include <string>

#include "app/input_fixture.h"
#include "app/panel_grid.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "components/buff_panel.h"
#include "components/weapon_panel.h"
#include "platform/translator.h"
#include "support/scoped_platform.h"
#include "widgets/chip.h"
#include "widgets/expansion_tile.h"
#include "widgets/options_view.h"

using namespace talmora;

namespace {

// Gives posted events three rounds to run, so work that queued work posts in turn is also done
// before any chip is read.
void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Returns the first chip whose shown text is exactly `text`, or nullptr when none matches. When
// two chips share a text, the earlier one in the view's order wins.
Chip* chipOf(OptionsView* view, const QString& text) {
  for (Chip* c : view->chips())
    if (c->look().text == text) return c;
  return nullptr;
}

// Lists every chip's text in the view's order, so a whole block can be compared with one expected
// list.
QStringList chipTexts(OptionsView* view) {
  QStringList out;
  for (Chip* c : view->chips()) out << c->look().text;
  return out;
}

}  // namespace

class WeaponOptionsTest : public QObject {
  Q_OBJECT

private:
  test::ScopedPreferences prefs;
  std::unique_ptr<BuffPanel> panel;
  // The weapon panel and the options panel are built separately and are never linked in this code.
  // A weapon set on this panel shows up in the options panel's weapon section, and that is what
  // the tests check.
  std::unique_ptr<WeaponPanel> weapons;  // where the user picks a weapon

  // Looked up by name on each call rather than stored, so each check reads whatever view the panel
  // holds at that moment.
  OptionsView* weapon() { return panel->sectionView("weapon"); }

  // Settles after the change so the options panel's weapon block reflects the new weapon before
  // the caller looks at chips.
  void pickWeapon(const std::string& id) {
    weapons->setWeapon(id);
    settle();
  }

private slots:
  // Each test starts in English with fresh state and new panels. The panel is shown at 500 x 900
  // so its chips are laid out and can take real mouse clicks.
  void init() {
    Translator::instance().setLocale("en", nullptr);
    inputtest::freshState();
    weapons = std::make_unique<WeaponPanel>();
    panel = std::make_unique<BuffPanel>();
    panel->resize(500, 900);
    panel->show();
    settle();
  }
  // Drops the panels in the reverse order of their making and returns to English, so a test that
  // switched language leaves nothing behind for the next.
  void cleanup() {
    panel.reset();
    weapons.reset();
    Translator::instance().setLocale("en", nullptr);
  }

  void weaponChangeSwapsTheBlock() {
    pickWeapon("14514");
    QCOMPARE(chipTexts(weapon()), (QStringList{"HP + 16% & Charged Attack DMG+42%", "0", "1", "2", "3"}));
    // A QPointer turns null when its chip is destroyed, which is how the swap of the whole block
    // is observed below.
    QPointer<Chip> old = chipOf(weapon(), "3");
    QVERIFY(old && old->isSelected());

    pickWeapon("13405");
    QVERIFY(!old);  // the previous entry's chips are gone
    QCOMPARE(chipTexts(weapon()), (QStringList{"Gladiator1: At least 2 opponents nearby,ATK & DEF increased by  + 16%",
                                               "Gladiator2: Fewer than 2 opponents nearby,ATK increased by  + 24%"}));
    QVERIFY(weapon()->chips().front()->isSelected());
    QVERIFY(!weapon()->chips().back()->isSelected());

    pickWeapon("bow");
    // This id yields an empty block: the section holds no chips at all.
    QVERIFY(weapon()->chips().empty());
  }

  void tapUpdatesInPlace() {
    pickWeapon("14514");
    Chip* info = chipOf(weapon(), "HP + 16% & Charged Attack DMG+42%");
    Chip* one = chipOf(weapon(), "1");
    QVERIFY(info && one);
    // The count of widgets made so far, read before the tap, proves that the tap rewrites the
    // existing chips instead of rebuilding them.
    const int made = weapon()->madeWidgets();
    QTest::mouseClick(one, Qt::LeftButton);
    settle();
    QCOMPARE(vals().weapon14514Stack, Int{1});
    QCOMPARE(weapon()->madeWidgets(), made);  // no widget made again
    // Same chip object as before the tap, with rewritten text: 42% at stack 3 becomes 14% at stack
    // 1.
    QCOMPARE(info->look().text, QStringLiteral("HP + 16% & Charged Attack DMG+14%"));
    QCOMPARE(info->look().tooltip, info->look().text);
    QVERIFY(one->isSelected());
    QVERIFY(!chipOf(weapon(), "3")->isSelected());

    // An exclusive pair: the tapped switch goes off, the other comes on, in place.
    pickWeapon("14425");
    Chip* hpChip = chipOf(weapon(), "HP+24%");
    Chip* element = chipOf(weapon(), "All Element DMG + 12.0%");
    QVERIFY(hpChip && element && element->isSelected() && !hpChip->isSelected());
    QTest::mouseClick(element, Qt::LeftButton);
    settle();
    QVERIFY(hpChip->isSelected());
    QVERIFY(!element->isSelected());
    QVERIFY(vals().weapon14425HpOn);
  }

  void labelsFollowTheLanguage() {
    pickWeapon("11414");
    Translator::instance().setLocale("zh_CN", nullptr);
    settle();
    const QStringList texts = chipTexts(weapon());
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.front().endsWith(QStringLiteral("6.0") + translate("Energy for each Seed.")),
             qPrintable(texts.front()));
    QVERIFY2(!texts.front().contains(QStringLiteral("Iwakura")), qPrintable(texts.front()));
    pickWeapon("15502");
    QVERIFY(chipOf(weapon(), "0.1s"));  // stack times stay as written
  }

  void weaponTapRedrawsEveryPanelInTime() {
    panel.reset();
    test::PanelGrid grid;
    pickWeapon("15507");
    BuffPanel* options = grid.options();
    QVERIFY(options);
    Chip* chip = chipOf(options->sectionView("weapon"), "2");
    QVERIFY(chip);
    qInfo("weapon chip tap to every panel redrawn: %s", test::PanelGrid::timeTaps(chip).constData());
    // Compared as an agreement with the stored stack rather than as a fixed value, so it holds
    // whatever taps timeTaps makes.
    QCOMPARE(chip->isSelected(), vals().polarstarStack == 2);
  }
};

QTEST_MAIN(WeaponOptionsTest)
#include "weapon_options_test.moc"
