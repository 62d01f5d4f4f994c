// Weapon panel and weapon picker: offered ids, choosing, custom weapons, closing.
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <string>
#include <vector>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "catalogue/enums.h"
#include "catalogue/managers.h"
#include "components/artifact_set_panel.h"
#include "components/weapon_panel.h"
#include "components/weapon_picker.h"
#include "input_fixture.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "widgets/picker_option.h"
#include "widgets/image_view.h"
#include "widgets/stop_slider.h"

using namespace talmora;

using inputtest::countNotifications;
using inputtest::freshState;

class InputWeaponTest : public QObject {
  Q_OBJECT
private slots:
  // Each test starts from freshState(), so the default character and weapon 15502 are in place;
  // the later tests count on that.
  void init() { freshState(); }

  // count is the number of ids offered for the word, and typeKeysInOrder lists the non-numeric ids
  // in order. For "diy" the total is 17+18+11+15+19 = 80, one group per weapon type. A word that
  // is no weapon type gets an empty list.
  void offeredIds_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("typeKeysInOrder");
    QTest::newRow("bow") << "bow" << 17 << QStringList{"bow"};
    QTest::newRow("sword") << "sword" << 18 << QStringList{"sword"};
    QTest::newRow("claymore") << "claymore" << 11 << QStringList{"claymore"};
    QTest::newRow("pole") << "pole" << 15 << QStringList{"pole"};
    QTest::newRow("catalyst") << "catalyst" << 19 << QStringList{"catalyst"};
    QTest::newRow("custom character") << "diy" << 80 << QStringList{"bow", "sword", "claymore", "pole", "catalyst"};
    QTest::newRow("unknown word") << "lance" << 0 << QStringList{};
  }

  void offeredIds() {
    QFETCH(QString, word);
    QFETCH(int, count);
    QFETCH(QStringList, typeKeysInOrder);
    const std::vector<std::string> ids = weaponPickerIds(word.toStdString());
    QCOMPARE(static_cast<int>(ids.size()), count);
    QStringList keys;
    // Ids made only of digits are catalogue weapons; any other id is a type key and stands for
    // that type's custom weapon.
    for (const std::string& id : ids) {
      if (id.find_first_not_of("0123456789") != std::string::npos) keys << QString::fromStdString(id);
    }
    QCOMPARE(keys, typeKeysInOrder);
    // Every group ends with its custom weapon.
    if (!ids.empty()) QCOMPARE(QString::fromStdString(ids.back()), typeKeysInOrder.back());
    // The bow group holds 17 ids: 16 numbered weapons from index 0 (15502) to index 15 (15512),
    // then the key "bow" at index 16.
    if (word == "bow") {
      QCOMPARE(QString::fromStdString(ids.front()), QString("15502"));
      QCOMPARE(QString::fromStdString(ids[15]), QString("15512"));
    }
  }

  // weaponFace falls back to the id itself as the name when it finds nothing, as
  // unknownWeaponShowsAPlaceholder shows. A name equal to the id therefore marks an id missing
  // from the catalogue. Type keys are skipped.
  void everyListedWeaponIsInTheCatalogue() {
    for (const std::string& id : weaponPickerIds("diy")) {
      const WeaponFace face = weaponFace(id, "en");
      if (id.find_first_not_of("0123456789") == std::string::npos)
        QVERIFY2(face.name != QString::fromStdString(id), id.c_str());
    }
  }

  // Every level the slider writes has its row in every weapon of the catalogue (1 and 2
  // star weapons up to 70): no stop shows a weapon without ATK.
  void everyStopOfTheLevelSliderHasTheWeaponsFigures() {
    // The slider writes the chosen level into the global state, where it is read back. It is
    // stepped through stops 0 to divisions() in turn.
    WeaponPanel panel;
    auto* slider = panel.findChild<StopSlider*>("weaponLevelSlider");
    QVERIFY(slider);
    GlobalState& gs = GlobalState::instance();
    QList<Int> written;
    for (int k = 0; k <= slider->divisions(); ++k) {
      slider->applyUserValue(slider->stopValue(k));
      const Int level = gs.weaponLv();
      written << level;
      for (const auto& [id, weapon] : WeaponManager::getWeapons()) {
        // Weapons of rarity 1 and 2 have rows only up to level 70, so higher stops are not checked
        // for them.
        if (weapon->entity.rarity <= 2 && level > 70) continue;
        QVERIFY2(weapon->levelRow(level).level == std::to_string(level),
                 qPrintable(QString("%1 at Lv %2").arg(QString::fromStdString(id)).arg(level)));
        QVERIFY(weapon->getAtk(level) > 0);
      }
    }
    // The expected stops are 1, then 5 to 90 in steps of 5: 19 levels.
    QList<Int> stops{1};
    for (Int level = 5; level <= 90; level += 5) stops << level;
    QCOMPARE(written, stops);
  }

  // A click on the weapon card opens the picker for the current character's weapon type.
  void pickerOpensForTheCharactersWeaponType() {
    WeaponPanel panel;
    panel.resize(400, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTest::mouseClick(panel.weaponCard(), Qt::LeftButton);
    WeaponPicker* picker = panel.picker();
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->title(), QString("Select Weapon:"));
    // The default character uses a bow.
    QCOMPARE(static_cast<int>(picker->ids().size()), 17);
    QCOMPARE(picker->option(0)->text(), weaponFace("15502", "en").name);
  }

  // The engine callback records the stack value at each run, so the test can see how many runs
  // happened and what state each one saw.
  void choosingAWeaponRunsTheSwitchStepAndTheEngine() {
    GlobalState& gs = GlobalState::instance();
    std::vector<Int> stacksSeenByEngine;
    gs.setEngine([&] { stacksSeenByEngine.push_back(vals().thefirstgreatmagicStack); });
    WeaponPanel panel;
    panel.resize(400, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QPointer<WeaponPicker> picker = panel.showPicker();
    PickerOption* option = nullptr;
    // option(i) returns null past the last option, which ends the scan.
    for (int i = 0; picker->option(i); ++i) {
      if (picker->option(i)->property("optionId").toString() == "15512") option = picker->option(i);
    }
    QVERIFY(option);
    const int notes = countNotifications([&] { QTest::mouseClick(option, Qt::LeftButton); });
    QCOMPARE(notes, 1);  // the pick and its switches, heard once
    QCOMPARE(gs.weaponSelect(), std::string("15512"));
    // Picking 15512 applies that weapon's switches: its stack goes to 1, and amos1On, which the
    // default weapon 15502 turned on, is cleared.
    QCOMPARE(vals().thefirstgreatmagicStack, Int(1));
    QVERIFY(!vals().amos1On);
    // One run, with the new weapon's switches.
    QCOMPARE(stacksSeenByEngine, (std::vector<Int>{1}));
    QTRY_VERIFY(picker.isNull());
    // The engine lambda holds a reference to a local vector, so it is removed here, before the
    // vector goes out of scope.
    gs.setEngine({});
  }

  // setWeapon with the id already selected still applies the weapon's default switches, so a
  // switch changed by hand is set back.
  void pickingTheCurrentWeaponAgainRestoresItsDefaults() {
    WeaponPanel panel;
    panel.setWeapon("15502");
    QVERIFY(vals().amos1On);
    vals().amos1On = false;  // changed by hand in the options
    panel.setWeapon("15502");
    QVERIFY(vals().amos1On);
  }

  void customWeaponShowsTheTypeIcon() {
    // The "diy" character is offered every weapon type, 80 ids in all.
    vals().currentcharacter = "diy";
    WeaponPanel panel;
    panel.resize(400, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    WeaponPicker* picker = panel.showPicker();
    QCOMPARE(static_cast<int>(picker->ids().size()), 80);
    // Index 16 is the last of the 17 bow ids, the custom "bow" entry. It has no text, only the bow
    // type's icon.
    PickerOption* bow = picker->option(16);
    QCOMPARE(bow->property("optionId").toString(), QString("bow"));
    QCOMPARE(bow->text(), QString());
    const QString icon = QString::fromUtf8(info(WeaponType::bow).icon.data());
    QCOMPARE(bow->image()->source(), icon);
    // choose() selects like a click; the panel's picture then takes the type icon, checked with a
    // retry.
    picker->choose("bow");
    QCOMPARE(GlobalState::instance().weaponSelect(), std::string("bow"));
    QTRY_COMPARE(panel.picture()->source(), icon);
  }

  void characterWithoutAWeaponTypeGetsATitleOnly() {
    // For an id not in the catalogue the picker offers no weapons but still shows its title.
    vals().currentcharacter = "99999999";  // not in the catalogue
    WeaponPanel panel;
    panel.show();
    WeaponPicker* picker = panel.showPicker();
    QVERIFY(picker->ids().empty());
    QVERIFY(!picker->option(0));
    QCOMPARE(picker->title(), QString("Select Weapon:"));
  }

  void clickOutsideClosesWithoutChange() {
    WeaponPanel panel;
    panel.resize(500, 500);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QPointer<WeaponPicker> picker = panel.showPicker();
    // Point (2,2) must lie outside the picker's card, so the click lands on the backdrop. It
    // closes the picker with no notification and keeps 15502.
    QVERIFY(!picker->card()->geometry().contains(QPoint(2, 2)));
    const int notes =
        countNotifications([&] { QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2)); });
    QCOMPARE(notes, 0);
    QTRY_VERIFY(picker.isNull());
    QCOMPARE(GlobalState::instance().weaponSelect(), std::string("15502"));
  }

  // With no pictures shipped, the weapon and the sets are named on their tiles, in the
  // interface language, and the pickers mark the current choice.
  void picturesNameWhatIsEquipped_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("weapon");
    QTest::newRow("en") << "en"
                        << "Amos' Bow";
    QTest::newRow("zh") << "zh_CN" << QString::fromUtf8("阿莫斯之弓");
    QTest::newRow("ja") << "ja" << QString::fromUtf8("アモスの弓");
  }
  void picturesNameWhatIsEquipped() {
    QFETCH(QString, locale);
    QFETCH(QString, weapon);
    WeaponPanel panel;
    ArtifactSetRow sets;
    // The locale is set after the panel and set row are built. The panel's tile name follows the
    // change on its own, while the set row is refreshed by hand before it is read.
    Translator::instance().setLocale(locale, nullptr);
    QCOMPARE(panel.picture()->tileName(), weapon);
    QVERIFY(panel.picture()->tileColor().isValid());
    const QString blizzard = translate("Blizzard Strayer");
    QVERIFY(!blizzard.isEmpty());
    sets.refresh();
    QCOMPARE(sets.icon(0)->tileName(), blizzard);
    QCOMPARE(sets.icon(1)->tileName(), blizzard);
    if (locale != "en") QVERIFY(blizzard != QString("Blizzard Strayer"));

    panel.show();
    WeaponPicker* picker = panel.showPicker();
    for (int i = 0; picker->option(i); ++i) {
      PickerOption* o = picker->option(i);
      // Exactly the option for the equipped weapon 15502 is marked current, and every tile carries
      // a name.
      QCOMPARE(o->isCurrent(), o->property("optionId").toString() == "15502");
      QVERIFY(!o->image()->tileName().isEmpty());
    }
    QCOMPARE(picker->option(0)->image()->tileName(), weapon);
    sets.show();
    // Set B is switched to "tsuba" before its picker opens, so the one current option must be
    // tsuba.
    GlobalState::instance().setArtifactSetB("tsuba");
    ArtifactSetPicker* setPicker = sets.showPicker("B");
    int current = 0;
    for (int i = 0; setPicker->option(i); ++i) {
      PickerOption* o = setPicker->option(i);
      if (o->isCurrent()) ++current;
      QCOMPARE(o->isCurrent(), o->property("optionId").toString() == "tsuba");
      QCOMPARE(o->image()->tileName(), o->text());
    }
    QCOMPARE(current, 1);
    // English is restored so that later tests compare English names.
    Translator::instance().setLocale("en", nullptr);
  }

  void unknownWeaponShowsAPlaceholder() {
    // "00000" is not in the catalogue: the picture shows no image and the face name falls back to
    // the id. grab() makes the panel paint its placeholder.
    GlobalState::instance().setWeaponSelect("00000");
    WeaponPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(!panel.picture()->hasImage());
    QCOMPARE(weaponFace("00000", "en").name, QString("00000"));
    panel.grab();  // paints the placeholder
  }
};

QTEST_MAIN(InputWeaponTest)
#include "input_weapon_test.moc"
