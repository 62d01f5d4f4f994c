// The Usual Buffs tile as its own component: its open state across refreshes and
// character switches, its typed fields' texts, and its place and record refill inside
// the options panel.

#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/input_fixture.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/character_ids.h"
#include "components/buff_panel.h"
#include "components/usual_buff.h"
#include "platform/translator.h"
#include "record/build_record.h"
#include "services/build_application.h"
#include "support/scoped_platform.h"
#include "widgets/chip.h"
#include "widgets/expansion_tile.h"
#include "widgets/number_field.h"
#include "widgets/options_view.h"

using namespace talmora;

namespace {

using inputtest::chooseCharacter;
using inputtest::settle;

// Asks the global state to recompute its buffs, then lets pending events run so the component's
// refresh reaches its widgets before the next check.
void refreshState() {
  GlobalState::instance().updateBuff();
  settle();
}

// The panel's tiles from top to bottom, by their section keys.
std::vector<std::string> keysTopDown(const BuffPanel& panel) {
  // Collects each section's tile and orders the tiles by the height of their top-left corner
  // within their window. Mapping to the window makes positions comparable even when the tiles have
  // different parents.
  std::vector<ExpansionTile*> tiles;
  for (const std::string& k : panel.sectionKeys()) tiles.push_back(panel.section(k));
  std::sort(tiles.begin(), tiles.end(), [](ExpansionTile* a, ExpansionTile* b) {
    return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
  });
  std::vector<std::string> out;
  // Each tile carries its section key as a dynamic property, which is read back as a std::string.
  for (ExpansionTile* t : tiles) out.push_back(t->property("sectionKey").toString().toStdString());
  return out;
}

}  // namespace

class UsualBuffTest : public QObject {
  Q_OBJECT

private:
  // Lives as long as the test object, so the preferences scope spans every test slot.
  test::ScopedPreferences prefs;

private slots:
  // Runs before each test. It fixes the locale to English so the title compares as written, and it
  // resets the shared input state so no test sees values left by an earlier one.
  void init() {
    Translator::instance().setLocale("en", nullptr);
    inputtest::freshState();
  }

  void openStateOutlivesRefreshesAndCharacterSwitches() {
    UsualBuff usual;
    usual.resize(900, 1200);
    usual.show();
    settle();
    ExpansionTile* tile = usual.tile();
    QCOMPARE(usual.title(), QStringLiteral("Usual Buffs"));
    QVERIFY(!tile->isOpen());
    QVERIFY(usual.view()->field("baizhuhp"));  // drawn while closed

    QTest::mouseClick(tile->head(), Qt::LeftButton);
    QVERIFY(tile->isOpen());
    // The refresh and the character switch are each expected to refresh the component, so the
    // count rises by at least two. The tile object must stay the same for its open state to carry
    // over.
    const int before = usual.refreshCount();
    refreshState();
    chooseCharacter(kBaizhu);
    QVERIFY(usual.refreshCount() >= before + 2);
    QCOMPARE(usual.tile(), tile);
    QVERIFY(tile->isOpen());
    // With kBaizhu chosen, the Baizhu field is left out while another character's buff field is
    // still shown.
    QVERIFY(!usual.view()->field("baizhuhp"));
    QVERIFY(usual.view()->field("kazuhaem"));

    // A second click closes the tile, and the closed state likewise survives a switch back to
    // kRaiden and a refresh.
    QTest::mouseClick(tile->head(), Qt::LeftButton);
    chooseCharacter(kRaiden);
    refreshState();
    QVERIFY(!tile->isOpen());
    QVERIFY(usual.view()->field("baizhuhp"));
  }

  void typedTextsSurviveRefreshesAndTakeRefills() {
    UsualBuff usual;
    usual.tile()->setOpen(true);
    usual.show();
    settle();
    NumberField* kazuha = usual.view()->field("kazuhaem");
    QVERIFY(kazuha);
    QCOMPARE(kazuha->text(), QStringLiteral("800"));
    QLineEdit* e = kazuha->editor();
    e->setFocus();
    e->selectAll();
    // Typing over the selected text gives "0900". The stored variable takes its numeric value of
    // 900, while the field keeps the text exactly as typed, leading zero included.
    QTest::keyClicks(e, "0900");
    QCOMPARE(vals().kazuhaem, Int{900});

    refreshState();
    chooseCharacter(kBaizhu);
    // The same field widget comes back after a refresh and a switch, still holding the raw typed
    // text.
    QCOMPARE(usual.view()->field("kazuhaem"), kazuha);
    QCOMPARE(kazuha->text(), QStringLiteral("0900"));
    QCOMPARE(usual.fieldText("kazuhaem"), QStringLiteral("0900"));

    // A refill reaches a shown field and one left out; the latter shows it on return.
    usual.setFieldText("kazuhaem", QStringLiteral("1000"));
    // baizhuhp is hidden while kBaizhu is chosen, so the component keeps this refill and the field
    // must show it once kRaiden brings it back.
    usual.setFieldText("baizhuhp", QStringLiteral("40000"));
    QCOMPARE(kazuha->text(), QStringLiteral("1000"));
    chooseCharacter(kRaiden);
    QCOMPARE(usual.view()->field("baizhuhp")->text(), QStringLiteral("40000"));
    refreshState();
    QCOMPARE(usual.view()->field("baizhuhp")->text(), QStringLiteral("40000"));
  }

  // A tap moves no chip, the tapped one included, sideways or up and down: a second
  // click at the same spot lands on the same chip. Every chip in turn, at widths where the
  // rows wrap differently.
  void tapsMoveNoChip() {
    for (int width : {500, 700, 900, 1100}) {
      // Each width starts from a fresh state and a fresh component, so selections made at the
      // previous width do not carry over.
      inputtest::freshState();
      UsualBuff usual;
      usual.tile()->setOpen(true);
      usual.resize(width, 2400);
      usual.show();
      settle();
      const std::vector<Chip*> chips = usual.view()->chips();
      QVERIFY(chips.size() > 30);
      const auto places = [&] {
        std::vector<QRect> out;
        // Rectangles are taken relative to the component, so a shift in any enclosing layout also
        // counts as a move.
        for (Chip* c : chips) out.emplace_back(c->mapTo(&usual, QPoint()), c->size());
        return out;
      };
      const std::vector<QRect> before = places();
      for (Chip* tapped : chips) {
        const bool wasSelected = tapped->isSelected();
        QTest::mouseClick(tapped, Qt::LeftButton);
        settle();
        // A tap must not rebuild the chips: the same pointers in the same order are expected.
        QCOMPARE(usual.view()->chips(), chips);
        // Each click flips the chip's selection, so one pass leaves every chip toggled once.
        QVERIFY(tapped->isSelected() != wasSelected);
        const std::vector<QRect> after = places();
        for (std::size_t i = 0; i < chips.size(); ++i) {
          const QString what =
              QString("at %1 px, tapping \"%2\" moved \"%3\"").arg(width).arg(tapped->text(), chips[i]->text());
          QVERIFY2(after[i] == before[i], qPrintable(what));
        }
      }
    }
  }

  void panelPlacesItBetweenArtifactAndManualAndRoutesItsRefills() {
    BuffPanel panel;
    panel.resize(600, 1400);
    panel.show();
    settle();
    UsualBuff* usual = panel.usualBuff();
    QVERIFY(usual);
    // The panel's usual section is the component's own tile and view.
    QCOMPARE(panel.section("usual"), usual->tile());
    QCOMPARE(panel.sectionView("usual"), usual->view());
    const std::vector<std::string> keys{"character", "weapon", "artifact", "usual", "manual"};
    QCOMPARE(keysTopDown(panel), keys);
    // Choosing diy adds a sixth section at the bottom, which goes away again on switching back to
    // kRaiden.
    chooseCharacter("diy");
    QCOMPARE(keysTopDown(panel),
             (std::vector<std::string>{"character", "weapon", "artifact", "usual", "manual", "diy"}));
    QCOMPARE(panel.sectionKeys(), keysTopDown(panel));
    chooseCharacter(kRaiden);
    QCOMPARE(keysTopDown(panel), keys);

    // The build application's refills reach the component, the manual ones the card.
    auto record = exportdata();
    // One key that the component owns and one manual key are changed in the exported record, which
    // is then applied through the user-action hooks.
    record["kujobasicatk"] = 321;
    record["manualatk"] = 45;
    applyBuild(record, userActionHooks());
    settle();
    QCOMPARE(usual->fieldText("kujobasicatk"), QStringLiteral("321"));
    QCOMPARE(panel.fieldText("kujobasicatk"), QStringLiteral("321"));
    // A null text means the component does not hold the manual key at all; the panel answers for
    // that key instead.
    QVERIFY(usual->fieldText("manualatk").isNull());
    QCOMPARE(panel.fieldText("manualatk"), QStringLiteral("45"));
    // The refill arrived while the tile was closed, and opening the tile shows the stored text in
    // its field.
    usual->tile()->setOpen(true);
    settle();
    QCOMPARE(usual->view()->field("kujobasicatk")->text(), QStringLiteral("321"));
  }
};

QTEST_MAIN(UsualBuffTest)
#include "usual_buff_test.moc"
