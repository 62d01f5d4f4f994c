// The Character tile through its widgets, inside the options panel: its open state,
// chips that come back as they were left, a slider dragged while the panels refresh,
// and Nahida's field.

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/input_fixture.h"
#include "app/options_view_fixture.h"
#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/character_ids.h"
#include "components/buff_panel.h"
#include "components/character_buff.h"
#include "options/character_tile.h"
#include "platform/translator.h"
#include "services/state_bridge.h"
#include "support/scoped_platform.h"
#include "widgets/chip.h"
#include "widgets/expansion_tile.h"
#include "widgets/number_field.h"
#include "widgets/options_view.h"
#include "widgets/stop_slider.h"

using namespace talmora;

namespace {

using inputtest::chooseCharacter;
using inputtest::settle;
using optionstest::chipOf;

// The key of the first shown control whose label starts with `prefix`.
std::string keyOf(const std::string& prefix) {
  // A fresh options model is built on each call; the empty string returned when no label matches
  // is what callers check for.
  const options::CharacterOptionsModel m = options::buildCharacterOptions();
  for (const options::ControlModel* c : m.model.controls())
    if (c->label.text().rfind(prefix, 0) == 0) return c->key;
  return {};
}

// What the tile's chips show: text and selection, in display order.
std::vector<std::pair<QString, bool>> chipStates(OptionsView* view) {
  std::vector<std::pair<QString, bool>> out;
  for (Chip* c : view->chips()) out.emplace_back(c->look().text, c->isSelected());
  return out;
}

}  // namespace

class CharacterBuffTest : public QObject {
  Q_OBJECT

private:
  test::ScopedPreferences prefs;
  // Made in init and reset in cleanup, so every test starts with a new panel.
  std::unique_ptr<BuffPanel> panel;

  CharacterBuff* tile() const { return panel->characterBuff(); }
  OptionsView* view() const { return tile()->view(); }

private slots:
  // Before each test: English texts, fresh state, a 900 by 1200 panel shown and active, and settle
  // so queued refreshes finish.
  void init() {
    Translator::instance().setLocale("en", nullptr);
    inputtest::freshState();
    panel = std::make_unique<BuffPanel>();
    panel->resize(900, 1200);
    panel->show();
    QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    settle();
  }
  void cleanup() { panel.reset(); }

  void tileStaysCollapsedAcrossRefreshes() {
    QCOMPARE(panel->sectionKeys().front(), std::string("character"));
    QCOMPARE(panel->sectionTitle("character"), QStringLiteral("Character"));
    // The character section is the tile's own expansion tile.
    QCOMPARE(panel->section("character"), tile()->tile());
    QVERIFY(tile()->tile()->isOpen());
    QTest::mouseClick(tile()->tile()->head(), Qt::LeftButton);
    QVERIFY(!tile()->tile()->isOpen());

    // updateBuff and chooseCharacter must each cause at least one refresh, hence before + 2.
    const int before = tile()->refreshCount();
    GlobalState::instance().updateBuff();
    settle();
    chooseCharacter(kZhongli);
    QVERIFY(tile()->refreshCount() >= before + 2);
    QVERIFY(!tile()->tile()->isOpen());
    QVERIFY(chipOf(view(), "Jade Shield"));  // drawn while closed
    QTest::mouseClick(tile()->tile()->head(), Qt::LeftButton);
    QVERIFY(tile()->tile()->isOpen());
  }

  void charactersComeBackAsTheyWereLeft() {
    chooseCharacter(kNilou);
    vals().totalHp = 40000;  // a label number that is not the start one
    Chip* court = chipOf(view(), "Court of Dancing Petals");
    Chip* dance = chipOf(view(), "Dreamy Dance of Aeons");
    QVERIFY(court && dance);
    // The chip's start state is read, not assumed.
    const bool courtAtStart = court->isSelected();
    QTest::mouseClick(court, Qt::LeftButton);
    QCOMPARE(court->isSelected(), courtAtStart);  // a tap never flips the chip itself
    settle();
    // After settle the refresh shows the flipped state, matching the variable.
    QCOMPARE(court->isSelected(), !courtAtStart);
    QCOMPARE(vals().nilouCourtOfDancingPetalsOn, !courtAtStart);
    const auto left = chipStates(view());

    chooseCharacter(kZhongli);
    QVERIFY(!chipOf(view(), "Court of Dancing Petals"));
    QVERIFY(!chipOf(view(), "Dreamy Dance of Aeons"));
    Chip* shield = chipOf(view(), "Jade Shield");
    QVERIFY(shield);
    QTest::mouseClick(shield, Qt::LeftButton);
    settle();
    QVERIFY(vals().zhonglieOn);

    chooseCharacter(kNilou);
    // Back on this character, every chip's text and selection must be as captured, including the
    // text built from totalHp.
    QCOMPARE(chipStates(view()), left);
    QCOMPARE(vals().nilouCourtOfDancingPetalsOn, !courtAtStart);
  }

  // Another character's chips take the widgets the last one's left: the same widgets
  // show the new labels, answer to their new keys, and a tap on one runs its new control.
  void anotherCharacterTakesTheLastOnesWidgets() {
    chooseCharacter(kNilou);
    const std::vector<Chip*> before = view()->chips();
    chooseCharacter(kZhongli);
    const std::vector<Chip*> after = view()->chips();
    QVERIFY(!after.empty());
    // Counts the new chips that are widgets the last character also used.
    const auto reused = std::count_if(after.begin(), after.end(), [&](Chip* c) {
      return std::find(before.begin(), before.end(), c) != before.end();
    });
    QVERIFY(reused > 0);
    const options::CharacterOptionsModel m = options::buildCharacterOptions();
    int chips = 0;
    // Every chip control in the model must map to one of the shown chips, and that chip's
    // optionKey property must hold the control's key.
    for (const options::ControlModel* c : m.model.controls()) {
      if (!options::isChip(c->kind)) continue;
      ++chips;
      QWidget* w = view()->widget(c->key);
      QVERIFY(w && std::find(after.begin(), after.end(), w) != after.end());
      QCOMPARE(w->property("optionKey").toString(), QString::fromStdString(c->key));
    }
    // As many chips as chip controls, so none is left over from the last character.
    QCOMPARE(chips, int(after.size()));
    QVERIFY(!chipOf(view(), "Court of Dancing Petals"));
    Chip* shield = chipOf(view(), "Jade Shield");
    QVERIFY(shield);
    const bool on = vals().zhonglieOn;
    QTest::mouseClick(shield, Qt::LeftButton);
    settle();
    QCOMPARE(vals().zhonglieOn, !on);
  }

  void fanfareDragKeepsItsSliderAndTheDrag() {
    chooseCharacter(kFurina);
    const std::string key = keyOf("Fanfare");
    QVERIFY(!key.empty());
    QWidget* row = view()->widget(key);
    QVERIFY(row);
    StopSlider* s = row->findChild<StopSlider*>();
    QVERIFY(s);
    // Without the first constellation the slider ends at 300.
    QCOMPARE(s->maximum(), 300.0);
    QCOMPARE(s->value(), double(vals().furinaFanfareStack));

    std::vector<Int> writes;
    GlobalState& gs = GlobalState::instance();
    // The listener records the stack value on every state notification, until it is removed after
    // the release.
    const auto id = gs.addListener([&] { writes.push_back(vals().furinaFanfareStack); });
    // All presses and moves use the row of the thumb's centre.
    const int y = static_cast<int>(s->thumbCenter(s->minimum()).y());
    // Pressing at stop 0 writes 0 at once, the first recorded write.
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, QPoint(s->stopX(0), y));
    const int refreshes = tile()->refreshCount();
    for (int k : {20, 60, 120, 180}) {
      const int x = s->stopX(k);
      // Built by hand as a move with the left button held and no button changing, as during a
      // drag.
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), s->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QCoreApplication::sendEvent(s, &move);
      settle();  // the panels refresh mid-drag
      QCOMPARE(view()->widget(key), row);
      // After each refresh the row and its slider are the same objects, so the drag is not lost.
      QCOMPARE(row->findChild<StopSlider*>(), s);
      QVERIFY(s->isDragging());
      QCOMPARE(vals().furinaFanfareStack, Int(k));
      QCOMPARE(s->value(), double(k));
      QCOMPARE(s->valueLabel(), QString::number(k));
    }
    QTest::mouseRelease(s, Qt::LeftButton, Qt::NoModifier, QPoint(s->stopX(180), y));
    settle();
    gs.removeListener(id);
    // Each of the four moves caused at least one refresh.
    QVERIFY(tile()->refreshCount() >= refreshes + 4);
    // Exactly five writes: the press and the four moves; the release at 180 adds none.
    QCOMPARE(writes, (std::vector<Int>{0, 20, 60, 120, 180}));  // from 300, its start
    QVERIFY(!s->isDragging());
    QCOMPARE(s->value(), 180.0);
    QCOMPARE(row->findChild<QLabel*>()->text(), QStringLiteral("Fanfare: 180"));

    // Its end follows Furina's first constellation.
    vals().furinaC1On = true;
    // updateBuff is called directly after the variable is set, with no control involved.
    GlobalState::instance().updateBuff();
    settle();
    QCOMPARE(row->findChild<StopSlider*>(), s);
    // The end moves to 400 with 400 divisions, one per stack, on the same slider.
    QCOMPARE(s->maximum(), 400.0);
    QCOMPARE(s->divisions(), 400);
  }

  void nahidaFieldTakesDigitsOnly() {
    chooseCharacter(kNahida);
    NumberField* f = view()->field("nahidaPartyHighestEm");
    QVERIFY(f);
    QCOMPARE(f->text(), QString());  // 0 shows empty
    QLineEdit* e = f->editor();
    // Focus is set so the check can show it survives refreshes.
    e->setFocus();
    QVERIFY(e->hasFocus());

    QTest::keyClicks(e, "850");
    // The value is written as soon as the keys arrive, before any refresh.
    QCOMPARE(vals().nahidaPartyHighestEm, Int(850));
    settle();
    // After the refresh the field is the same widget and keeps focus.
    QCOMPARE(view()->field("nahidaPartyHighestEm"), f);
    QVERIFY(e->hasFocus());
    QCOMPARE(f->text(), QStringLiteral("850"));

    struct Case {
      const char* typed;
      QString text;
      Int value;
    };
    // Cases run in order, each typing onto the last one's text: 850, emptied, 1234, a fifth digit
    // refused, a backspace to 123 then a refused letter, then x refused and 9 accepted for 1239.
    const std::vector<Case> cases = {
        {"\b\b\b", QString(), 0},                // emptied: 0
        {"1234", QStringLiteral("1234"), 1234},  // four digits
        {"5", QStringLiteral("1234"), 1234},     // a fifth is refused
        {"\ba", QStringLiteral("123"), 123},     // so is a letter
        {"x9", QStringLiteral("1239"), 1239},
    };
    for (const Case& c : cases) {
      for (const char* p = c.typed; *p; ++p) {
        // A backspace character stands for the Backspace key; other characters are typed one at a
        // time.
        if (*p == '\b')
          QTest::keyClick(e, Qt::Key_Backspace);
        else
          QTest::keyClicks(e, QString(QChar(*p)));
      }
      settle();
      QCOMPARE(f->text(), c.text);
      QCOMPARE(vals().nahidaPartyHighestEm, c.value);
      QVERIFY(e->hasFocus());
    }

    // Her block shows the value in use when it comes back.
    chooseCharacter(kZhongli);
    QVERIFY(!view()->field("nahidaPartyHighestEm"));
    chooseCharacter(kNahida);
    f = view()->field("nahidaPartyHighestEm");
    // The returned field shows the value in use, 1239.
    QCOMPARE(f->text(), QStringLiteral("1239"));

    // What is typed stays as typed across refreshes.
    f->editor()->setFocus();
    // Selecting all makes the typing replace the old text.
    f->editor()->selectAll();
    QTest::keyClicks(f->editor(), "0085");
    settle();
    // The value is 85 while the text keeps its leading zeros as typed.
    QCOMPARE(vals().nahidaPartyHighestEm, Int(85));
    QCOMPARE(f->text(), QStringLiteral("0085"));
  }
};

QTEST_MAIN(CharacterBuffTest)
#include "character_buff_test.moc"
