// The keyboard alone: the drawer and the in-window dialogs keep the focus while open and
// close on Esc; the pickers move with the arrow keys, pick with Enter and follow typing.
#include <QApplication>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtTest>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "components/artifact_set_panel.h"
#include "components/main_frame.h"
#include "components/side_panel.h"
#include "components/weapon_picker.h"
#include "platform/message_bar.h"
#include "shell/panels.h"
#include "widgets/list_tile.h"
#include "input_fixture.h"
#include "shell_fixture.h"

using namespace talmora;

namespace {

// Where a key press goes: the focus widget, or the active window when none has focus.
QWidget* keyTarget() {
  if (QWidget* w = QApplication::focusWidget()) return w;
  return QApplication::activeWindow();
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = keyTarget();
  QVERIFY(target);
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

bool focusInside(const QWidget* scope) {
  const QWidget* f = QApplication::focusWidget();
  return f && (f == scope || scope->isAncestorOf(f));
}

// A window holding the two set cards, active so that it takes the keyboard.
struct SetRowWindow {
  QWidget window;
  ArtifactSetRow* row;
  SetRowWindow() {
    window.resize(700, 900);
    row = new ArtifactSetRow(&window);
    row->resize(600, 200);
    window.show();
    window.activateWindow();
  }
};

}  // namespace

class KeyboardTest : public QObject {
  Q_OBJECT
private slots:
  void init() { inputtest::freshState(); }

  // Tab, Shift+Tab and a click on a row never take the keyboard out of the open drawer,
  // and Esc closes it wherever the focus is inside.
  void drawerKeepsTheKeyboardAndClosesOnEsc() {
    test::ShellEnv env;
    initData();
    test::FrameWindow w({1280, 900});
    QVERIFY(w.activeAndLoaded());
    auto* menu = w.frame->findChild<QToolButton*>("menuButton");
    menu->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QVERIFY(w.frame->drawerOpen());
    auto* drawer = w.frame->findChild<QWidget*>("drawer");
    QVERIFY(drawer);
    QTRY_COMPARE(w.frame->drawerSlide()->state(), QAbstractAnimation::Stopped);
    QVERIFY(focusInside(drawer));
    const auto* side = drawer->findChild<SidePanel*>();
    QVERIFY(side);
    for (Qt::KeyboardModifiers mod :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
      QSet<QWidget*> visited;
      for (int i = 0; i < 80; ++i) {
        press(Qt::Key_Tab, mod);
        QVERIFY2(focusInside(drawer), qPrintable(QString("step %1 left the drawer").arg(i)));
        visited << QApplication::focusWidget();
      }
      QVERIFY(visited.size() > 5);  // it moves among the entries, not stuck on one
    }

    // A tap on a character row switches the character; Esc still closes the drawer.
    std::string other;
    for (const std::string& id : side->shownCharacters()) {
      if (id != GlobalState::instance().currentCharacter() && side->characterEnabled(id)) {
        other = id;
        break;
      }
    }
    QVERIFY(!other.empty());
    auto* row = side->findChild<ListTile*>(QString::fromStdString("character_" + other));
    QVERIFY(row);
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(GlobalState::instance().currentCharacter(), other);
    QCoreApplication::processEvents();
    QVERIFY(w.frame->drawerOpen());
    press(Qt::Key_Escape);
    QVERIFY(!w.frame->drawerOpen());
    QTRY_VERIFY(!drawer->isVisible());
  }

  // Once the drawer has closed, by Esc, by Esc after a tap on a row, or by a tap on the
  // scrim, the focus is back on the menu button that opened it.
  void drawerGivesTheFocusBackOnClose_data() {
    QTest::addColumn<bool>("tapRow");
    QTest::addColumn<bool>("byScrim");
    QTest::newRow("Esc") << false << false;
    QTest::newRow("row, then Esc") << true << false;
    QTest::newRow("scrim") << false << true;
  }
  void drawerGivesTheFocusBackOnClose() {
    QFETCH(bool, tapRow);
    QFETCH(bool, byScrim);
    installPanels();  // the panels as the program shows them: a character's tiles come anew
    test::ShellEnv env;
    initData();
    test::FrameWindow w({1280, 900});
    QVERIFY(w.activeAndLoaded());
    auto* menu = w.frame->findChild<QToolButton*>("menuButton");
    auto* drawer = w.frame->findChild<QWidget*>("drawer");
    for (int opening = 0; opening < 2; ++opening) {
      menu->setFocus(Qt::TabFocusReason);
      press(Qt::Key_Space);
      QVERIFY(w.frame->drawerOpen());
      QTRY_COMPARE(w.frame->drawerSlide()->state(), QAbstractAnimation::Stopped);
      QVERIFY(focusInside(drawer));
      if (tapRow) {
        const auto* side = drawer->findChild<SidePanel*>();
        std::string other;
        for (const std::string& id : side->shownCharacters()) {
          if (id != GlobalState::instance().currentCharacter() && side->characterEnabled(id)) {
            other = id;
            break;
          }
        }
        auto* row = side->findChild<ListTile*>(QString::fromStdString("character_" + other));
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(GlobalState::instance().currentCharacter(), other);
        QVERIFY(focusInside(drawer));
      }
      if (byScrim) {
        QTest::mouseClick(drawer, Qt::LeftButton, {}, QPoint(drawer->width() - 10, drawer->height() / 2));
      } else {
        press(Qt::Key_Escape);
      }
      QVERIFY(!w.frame->drawerOpen());
      QTRY_VERIFY(!drawer->isVisible());
      QCOMPARE(QApplication::focusWidget(), menu);
      QTRY_VERIFY(!w.frame->drawerSettling());
      QCOMPARE(QApplication::focusWidget(), menu);
    }
  }

  // The set picker opens on the current set; Down then Enter picks the next one.
  void setPickerDownThenEnterPicksTheNextSet() {
    SetRowWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    ArtifactSetPicker* picker = w.row->showPicker("A");
    const std::vector<std::string>& keys = picker->keys();
    const auto current = std::find(keys.begin(), keys.end(), GlobalState::instance().artifactSetA());
    QVERIFY(current != keys.end() && current + 1 != keys.end());
    const std::string next = *(current + 1);
    QCOMPARE(QApplication::focusWidget(), picker->option(static_cast<int>(current - keys.begin())));
    press(Qt::Key_Down);
    press(Qt::Key_Enter);
    QCOMPARE(GlobalState::instance().artifactSetA(), next);
    QVERIFY(picker->isClosing());
  }

  // Typing jumps to the first set whose name starts with what was typed; a pause starts a
  // new word.
  void setPickerFollowsTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("gla") << "gla";
    QTest::newRow("upper case") << "GLA";
    QTest::newRow("one letter") << "t";
    QTest::newRow("two words") << "no";
  }
  void setPickerFollowsTyping() {
    QFETCH(QString, typed);
    SetRowWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    ArtifactSetPicker* picker = w.row->showPicker("B");
    int expected = -1;
    for (int i = 0; i < static_cast<int>(picker->keys().size()); ++i) {
      if (picker->option(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
        expected = i;
        break;
      }
    }
    QVERIFY2(expected >= 0, "no set starts with the typed text");
    QTest::keyClicks(keyTarget(), typed);
    QCOMPARE(QApplication::focusWidget(), picker->option(expected));
    QCOMPARE(picker->typedPrefix(), typed);
    // Text that matches nothing leaves the focus where it is.
    QTest::keyClicks(keyTarget(), "qqq");
    QCOMPARE(QApplication::focusWidget(), picker->option(expected));
    // After a pause, typing starts afresh.
    QTest::qWait(PickerDialog::kTypeAheadMs + 100);
    QTest::keyClicks(keyTarget(), typed.left(1));
    QCOMPARE(picker->typedPrefix(), typed.left(1));
    const qsizetype focused = picker->keyboardOptions().indexOf(qobject_cast<PickerOption*>(keyTarget()));
    QVERIFY(focused >= 0);
    press(Qt::Key_Return);
    QCOMPARE(GlobalState::instance().artifactSetB(), picker->keys()[static_cast<std::size_t>(focused)]);
  }

  // The weapon picker moves with every arrow key and Home and End, stopping at the ends.
  void weaponPickerArrowKeys() {
    QWidget window;
    window.resize(700, 900);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    std::string picked;
    auto* picker = new WeaponPicker(&window, "sword", [&](const std::string& id) { picked = id; });
    picker->open();
    const auto at = [&] {
      return static_cast<int>(picker->keyboardOptions().indexOf(qobject_cast<PickerOption*>(keyTarget())));
    };
    QVERIFY(at() >= 0);
    const int last = static_cast<int>(picker->ids().size()) - 1;
    const struct {
      Qt::Key key;
      int expected;
    } steps[] = {{Qt::Key_Home, 0}, {Qt::Key_Up, 0},     {Qt::Key_Down, 1},    {Qt::Key_Right, 2},
                 {Qt::Key_Left, 1}, {Qt::Key_End, last}, {Qt::Key_Down, last}, {Qt::Key_Up, last - 1}};
    for (const auto& s : steps) {
      press(s.key);
      QCOMPARE(at(), s.expected);
    }
    press(Qt::Key_Space);
    QCOMPARE(picked, picker->ids()[static_cast<std::size_t>(last - 1)]);
  }

  // An in-window dialog keeps Tab inside, the message bar over it included, and closes on
  // Esc from any of its controls.
  void pickerKeepsTabInsideAndClosesOnEsc() {
    SetRowWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QPointer<ArtifactSetPicker> picker = w.row->showPicker("A");
    MessageBar* bar =
        showMessage(&w.window, "No browser could open this address: https://a.example", MessageKind::error);
    QToolButton* copy = bar->addAction("Copy address", [] {});
    const std::string before = GlobalState::instance().artifactSetA();
    bool reachedBar = false;
    for (int i = 0; i < 50; ++i) {
      press(i < 40 ? Qt::Key_Tab : Qt::Key_Backtab);
      reachedBar = reachedBar || QApplication::focusWidget() == copy;
      QVERIFY(focusInside(picker) || bar->isAncestorOf(QApplication::focusWidget()));
    }
    QVERIFY(reachedBar);
    press(Qt::Key_Escape);
    QTRY_VERIFY(picker.isNull());
    QCOMPARE(GlobalState::instance().artifactSetA(), before);
    MessageBarHost::of(&w.window)->clear();
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
