// The keyboard alone: the drawer, the in-window dialogs and the action menu keep the focus
// while open, close on Esc and give the focus back to what opened them; the pickers move
// with the arrow keys, pick with Enter and follow typing; Enter presses a focused button;
// Tab goes through each column of the page in screen order. With them, every dialog's
// closing by a click outside, which gives the focus back as Esc does.
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QScrollArea>
#include <QToolButton>
#include <QVariantAnimation>
#include <QtTest>

#include <memory>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "calc/variables.h"
#include "components/artifact_set_panel.h"
#include "components/buff_panel.h"
#include "components/character_buff.h"
#include "components/floating_action.h"
#include "components/footer_panel.h"
#include "components/main_frame.h"
#include "components/side_panel.h"
#include "components/uid_import_dialog.h"
#include "components/usual_buff.h"
#include "components/weapon_picker.h"
#include "platform/clipboard.h"
#include "platform/dismiss_cover.h"
#include "platform/focus_ring.h"
#include "platform/key_rules.h"
#include "platform/message_bar.h"
#include "services/navigation.h"
#include "services/startup_services.h"
#include "shell/main_window.h"
#include "shell/panels.h"
#include "widgets/chip.h"
#include "widgets/expansion_tile.h"
#include "widgets/list_tile.h"
#include "widgets/tappable.h"
#include "input_fixture.h"
#include "shell_fixture.h"
#include "support/at_rest.h"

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

QWidget* focused() { return QApplication::focusWidget(); }

// The widget or one of the widgets holding it, up to its window, is of that class or has
// that name.
bool heldBy(const QWidget* w, const char* name) {
  for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
    if (w->inherits(name) || w->objectName() == QLatin1String(name)) return true;
  return false;
}

FloatingAction* actionMenuOf(const test::FrameWindow& w) {
  return qobject_cast<FloatingAction*>(w.frame->panel(PanelSlot::floatingAction));
}

// Opens what `from` opens by keys: Space on it, then Space on the action menu's `entry`
// when one is given.
void openByKeys(QWidget* from, MainFrame* frame, const QString& entry) {
  from->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Space);
  if (entry.isEmpty()) return;
  auto* menu = qobject_cast<FloatingAction*>(frame->panel(PanelSlot::floatingAction));
  for (int i = 0; i < menu->indexOf(entry); ++i) press(Qt::Key_Down);
  press(Qt::Key_Space);
}

// A page whose every dialog opens: a build link is answered, the content token is set,
// and "Import from uid" opens its dialog.
struct DialogsWindow {
  test::ShellEnv env;
  QWidget* home = nullptr;
  bool prepared = [this] {
    env.server.route("POST", "/api/dbuilds/", test::ScriptedReply::json(R"({"data":{"id":42}})"));
    AppSettings::instance().setOverride(AppSettings::kContentToken, QString("0123456789abcdef").repeated(16));
    initData();
    return true;
  }();
  test::FrameWindow w{{1366, 768}, [this] { showImportUidDialog(home); }};
  DialogsWindow() { home = w.frame; }
};

// A widget's place in `top` as laid out, every scroll area's content taken unscrolled.
QRect laidOutRect(const QWidget* w, const QWidget* top) {
  QPoint at;
  for (const QWidget* x = w; x && x != top; x = x->parentWidget()) {
    const QWidget* parent = x->parentWidget();
    const auto* area = parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    if (!area || area->viewport() != parent) at += x->pos();
  }
  return {at, w->size()};
}

// Scrolls every scroll area around `w` to show it.
void bringIntoView(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 0, 0);
  QCoreApplication::processEvents();
}

QString describe(const QWidget* w) {
  QString path;
  for (; w && !w->isWindow(); w = w->parentWidget()) {
    const QString name = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    path = path.isEmpty() ? name : name + "/" + path;
  }
  return path;
}

// What the focus is in when it is in a dialog window or an overlay over the page: the
// dialog or the overlay; nullptr when it is on the page.
QWidget* openOver(const QWidget* window) {
  QWidget* f = focused();
  if (!f) return nullptr;
  if (f->window() != window) return f->window();
  for (QWidget* x = f; x; x = x->parentWidget())
    if (qobject_cast<DismissCover*>(x)) return x;
  return nullptr;
}

// The control of that name on the page, or in the drawer, which it opens for it.
QWidget* openerOnPage(test::FrameWindow& w, const QString& name) {
  auto* from = w.frame->findChild<QWidget*>(name);
  if (from && from->isVisible()) return from;
  w.frame->findChild<QWidget*>("menuButton")->setFocus(Qt::TabFocusReason);
  press(Qt::Key_Space);
  if (!QTest::qWaitFor([&] { return w.frame->drawerSlide()->state() == QAbstractAnimation::Stopped; })) return nullptr;
  from = w.frame->findChild<QWidget*>(name);
  return from && from->isVisible() ? from : nullptr;
}

// Whether [from, to) is in view in [0, view): all of it, or a view's length when larger.
bool seenAlong(int from, int to, int view) {
  return to - from > view ? from <= 0 && to >= view : from >= 0 && to <= view;
}

// Why the focus widget is not in view: the first scroll area around it whose viewport does
// not show it (fill the viewport, when larger); empty when it is in view. A control that
// paints its own ring shows the part that has the focus: some of it is seen.
QString outOfView(QWidget* f) {
  if (!f) return "no focus";
  const bool ownRing = f->property("ownFocusRing").toBool();
  for (QWidget* p = f->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(p);
    if (!area || qobject_cast<QAbstractItemView*>(area) || !area->viewport()->isAncestorOf(f)) continue;
    const QRect view = area->viewport()->rect();
    const QRect r(f->mapTo(area->viewport(), QPoint(0, 0)), f->size());
    const bool seen =
        ownRing ? r.intersects(view)
                : seenAlong(r.left(), r.right() + 1, view.width()) && seenAlong(r.top(), r.bottom() + 1, view.height());
    if (!seen)
      return QString("%1 at (%2,%3 %4x%5) out of %6 (%7x%8)")
          .arg(describe(f))
          .arg(r.x())
          .arg(r.y())
          .arg(r.width())
          .arg(r.height())
          .arg(describe(area))
          .arg(view.width())
          .arg(view.height());
  }
  return {};
}

// The widgets that mouse presses reached while it lives: whether each was a cover, and
// which it was.
struct PressWatch : QObject {
  QList<std::pair<bool, QString>> reached;
  PressWatch() { qApp->installEventFilter(this); }
  ~PressWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
      const auto* w = static_cast<QWidget*>(watched);
      reached.append(
          {qobject_cast<const DismissCover*>(w) != nullptr, QString(w->metaObject()->className()) + " " + describe(w)});
    }
    return false;
  }
};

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
  void initTestCase() {
    installEnterPresses();
    FocusRing::install();
  }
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

  // Each entry of the action menu is reached by the arrow keys, Tab keeps the focus among
  // the entries, Esc closes the menu from the entry, and the entry's key runs its action
  // and no other.
  void actionMenuEntriesByKeys_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("key");
    QTest::newRow("damage card") << "Character Damage Card" << int(Qt::Key_Return);
    QTest::newRow("reset buffs") << "Reset Buffs" << int(Qt::Key_Space);
    QTest::newRow("panel analysis") << "Panel Analysis" << int(Qt::Key_Enter);
    QTest::newRow("paste build") << "Paste Build" << int(Qt::Key_Return);
    QTest::newRow("import from uid") << "Import from uid" << int(Qt::Key_Space);
  }
  void actionMenuEntriesByKeys() {
    QFETCH(QString, label);
    QFETCH(int, key);
    installPanels();
    test::ShellEnv env;
    initData();
    int imports = 0;
    test::FrameWindow w({1280, 900}, [&] { ++imports; });
    QVERIFY(w.activeAndLoaded());
    int cards = 0;
    setDamageCardOpener([&](QWidget*) { ++cards; });
    FloatingAction* menu = actionMenuOf(w);
    QVERIFY(menu);
    QCOMPARE(menu->entryCount(), 5);
    const int index = menu->indexOf(label);
    QVERIFY(index >= 0);

    menu->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QVERIFY(menu->isOpen());
    QCOMPARE(focused(), menu->entryButton(0));
    for (int i = 0; i < index; ++i) press(Qt::Key_Down);
    QCOMPARE(focused(), menu->entryButton(index));
    for (int i = 0; i < menu->entryCount(); ++i) {
      press(Qt::Key_Tab);
      QVERIFY2(menu->overlay()->isAncestorOf(focused()), qPrintable(describe(focused())));
    }
    QCOMPARE(focused(), menu->entryButton(index));
    press(Qt::Key_Backtab);
    QCOMPARE(focused(), menu->entryButton((index + menu->entryCount() - 1) % menu->entryCount()));
    press(Qt::Key_Tab);
    press(Qt::Key_Escape);
    QVERIFY(!menu->isOpen());
    QCOMPARE(focused(), menu);

    bool Values::*party = partySwitches().front();
    vals().*party = true;
    Clipboard::setText("not a build");
    press(Qt::Key_Space);
    QVERIFY(menu->isOpen());
    for (int i = 0; i < index; ++i) press(Qt::Key_Down);
    press(key);
    QVERIFY(!menu->isOpen());
    const MessageBar* bar = MessageBarHost::shown();
    const QStringList acted = {
        cards == 1 ? "Character Damage Card" : "",      !(vals().*party) ? "Reset Buffs" : "",
        menu->analysisDialog() ? "Panel Analysis" : "", bar && bar->text().startsWith("Error: ") ? "Paste Build" : "",
        imports == 1 ? "Import from uid" : "",
    };
    QCOMPARE(acted.join(""), label);
    if (menu->analysisDialog()) menu->analysisDialog()->close();
    MessageBarHost::of(&w.window)->clear();
  }

  // When a picker, a dialog or the menu closes on Esc, the focus is back on the control
  // that opened it.
  void focusGoesBackToTheOpener_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("entry");   // of the action menu, pressed after the opening
    QTest::addColumn<QString>("holder");  // what has the focus while open
    QTest::newRow("weapon picker") << "weaponCard"
                                   << ""
                                   << "talmora::WeaponPicker";
    QTest::newRow("set picker") << "setCardB"
                                << ""
                                << "talmora::ArtifactSetPicker";
    QTest::newRow("sub-stat dialog") << "substatCard"
                                     << ""
                                     << "talmora::SubstatDialog";
    QTest::newRow("card dialog") << "floatingAction"
                                 << "Character Damage Card"
                                 << "talmora::DamageCardDialog";
    QTest::newRow("action menu") << "floatingAction"
                                 << ""
                                 << "actionMenuOverlay";
  }
  void focusGoesBackToTheOpener() {
    QFETCH(QString, opener);
    QFETCH(QString, entry);
    QFETCH(QString, holder);
    installPanels();
    test::ShellEnv env;
    initData();
    test::FrameWindow w({1280, 900});
    QVERIFY(w.activeAndLoaded());
    auto* from = w.frame->findChild<QWidget*>(opener);
    QVERIFY(from && from->isVisible());
    from->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    if (!entry.isEmpty()) {
      FloatingAction* menu = actionMenuOf(w);
      for (int i = 0; i < menu->indexOf(entry); ++i) press(Qt::Key_Down);
      press(Qt::Key_Return);
    }
    QTRY_VERIFY2(heldBy(focused(), qPrintable(holder)), qPrintable(describe(focused())));
    press(Qt::Key_Escape);
    if (QApplication::activeWindow() != &w.window) {
      // A dialog window closed: the window manager activates the page's window again.
      QTRY_VERIFY(!QApplication::activeModalWidget());
      w.window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&w.window));
    }
    QTRY_COMPARE(focused(), from);
  }

  // A click on a tile's picture gives the tile the focus, which comes back to it once the
  // picker it opened closes on Esc.
  void clickedTileGetsTheFocusBack() {
    test::ShellEnv env;
    installPanels();
    MainWindow w;
    MainFrame* frame = test::showLoaded(w, {1280, 900});
    QVERIFY(frame);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* tile = frame->findChild<QWidget*>("weaponCard");
    auto* picture = frame->findChild<QWidget*>("weaponPicture");
    QVERIFY(tile && picture && tile->isAncestorOf(picture));
    QTest::mouseClick(picture, Qt::LeftButton);
    QTRY_VERIFY2(heldBy(focused(), "talmora::WeaponPicker"), qPrintable(describe(focused())));
    press(Qt::Key_Escape);
    QTRY_COMPARE(focused(), tile);
  }

  // In the options column Tab goes from the Character tile on to the Weapon tile below it,
  // and Shift+Tab back.
  void tabFromTheCharacterTileReachesTheWeaponTile() {
    installPanels();
    test::ShellEnv env;
    initData();
    test::FrameWindow w({1366, 900});
    QVERIFY(w.activeAndLoaded());
    auto* panel = qobject_cast<BuffPanel*>(w.frame->panel(PanelSlot::buffPanel));
    QVERIFY(panel);
    ExpansionTile* character = panel->characterBuff()->tile();
    bringIntoView(character);  // the panel shows its tiles
    character->head()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(panel->section("weapon"));
    const QWidget* weapon = panel->section("weapon")->head();
    for (int i = 0; i < 200 && (character->isAncestorOf(focused())); ++i) press(Qt::Key_Tab);
    QCOMPARE(describe(focused()), describe(weapon));
    QCOMPARE(focused(), weapon);
    press(Qt::Key_Backtab);
    QVERIFY2(character->isAncestorOf(focused()), qPrintable(describe(focused())));
  }

  // Tab walks through every control of the page's columns, a column after the one on its
  // left (or above it), and inside a column from top to bottom and left to right.
  void tabFollowsTheScreenInEveryColumn_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide") << QSize(1366, 900);
    QTest::newRow("narrow") << QSize(800, 900);
  }
  void tabFollowsTheScreenInEveryColumn() {
    QFETCH(QSize, size);
    installPanels();
    test::ShellEnv env;
    initData();
    test::FrameWindow w(size);
    QVERIFY(w.activeAndLoaded());
    auto* panel = qobject_cast<BuffPanel*>(w.frame->panel(PanelSlot::buffPanel));
    panel->usualBuff()->tile()->setOpen(true);  // its chips among the rest
    QWidget* grid = w.frame->gridCell(1)->parentWidget();
    const auto cellOf = [&](const QWidget* f) {
      for (int i = 1; i <= 5; ++i)
        if (w.frame->gridCell(i)->isAncestorOf(f)) return i;
      return 0;
    };
    w.frame->scrollArea()->setFocus(Qt::TabFocusReason);  // the page, just before its columns
    QList<QWidget*> walked;
    for (int i = 0; i < 3000; ++i) {
      press(Qt::Key_Tab);
      if (!grid->isAncestorOf(focused())) break;
      if (!walked.isEmpty() && walked.back() == focused()) continue;  // a list's own stops
      QVERIFY2(!walked.contains(focused()), qPrintable("again on " + describe(focused())));
      walked << focused();
    }
    QVERIFY(walked.size() > 50);
    for (qsizetype i = 1; i < walked.size(); ++i) {
      const QWidget* a = walked[i - 1];
      const QWidget* b = walked[i];
      const QString step = describe(a) + " -> " + describe(b);
      QVERIFY2(cellOf(a) <= cellOf(b), qPrintable("back to an earlier column: " + step));
      if (cellOf(a) != cellOf(b)) continue;
      const QRect ra = laidOutRect(a, grid);
      const QRect rb = laidOutRect(b, grid);
      // Up only to a column on the right, left only to a line below.
      const bool above = rb.y() + rb.height() <= ra.y();
      const bool below = rb.y() >= ra.y() + ra.height();
      const bool left = rb.x() + rb.width() <= ra.x();
      const bool right = rb.x() >= ra.x() + ra.width();
      QVERIFY2(!(above && !right) && !(left && !below), qPrintable("back up or left: " + step));
    }
  }

  // Enter and Return toggle a focused chip as Space does.
  void enterTogglesAFocusedChip_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
  }
  void enterTogglesAFocusedChip() {
    QFETCH(int, key);
    installPanels();
    test::ShellEnv env;
    initData();
    test::FrameWindow w({1366, 900});
    QVERIFY(w.activeAndLoaded());
    auto* panel = qobject_cast<BuffPanel*>(w.frame->panel(PanelSlot::buffPanel));
    panel->usualBuff()->tile()->setOpen(true);
    bringIntoView(panel->usualBuff());
    QTRY_VERIFY(!panel->usualBuff()->findChildren<Chip*>().isEmpty());
    QPointer<Chip> chip = panel->usualBuff()->findChildren<Chip*>().front();
    const QString text = chip->look().text;
    const bool before = chip->isSelected();
    chip->setFocus(Qt::TabFocusReason);
    for (const bool expected : {!before, before}) {
      press(key);
      inputtest::settle();
      QVERIFY(chip);
      QCOMPARE(chip->look().text, text);
      QCOMPARE(chip->isSelected(), expected);
      QCOMPARE(focused(), chip.data());
    }
  }

  // Every dialog and picker closes the usual way: a click inside keeps it; Esc closes it;
  // a click outside closes it and reaches only the cover over the page; and the focus is
  // back on the control that opened it, the window taking the keys again.
  void everyDialogClosesTheUsualWay_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("entry");  // of the action menu, pressed after the opening
    QTest::newRow("card dialog") << "floatingAction"
                                 << "Character Damage Card";
    QTest::newRow("panel analysis") << "floatingAction"
                                    << "Panel Analysis";
    QTest::newRow("share link") << "shareBuild"
                                << "";
    QTest::newRow("uid import") << "importFromUid"
                                << "";
    QTest::newRow("notices") << "notifications"
                             << "";
    QTest::newRow("sub-stat dialog") << "substatCard"
                                     << "";
    QTest::newRow("weapon picker") << "weaponCard"
                                   << "";
    QTest::newRow("set picker") << "setCardB"
                                << "";
  }
  void everyDialogClosesTheUsualWay() {
    QFETCH(QString, opener);
    QFETCH(QString, entry);
    installPanels();
    DialogsWindow dw;
    test::FrameWindow& w = dw.w;
    QVERIFY(w.activeAndLoaded());
    for (const bool byClick : {false, true}) {
      QWidget* from = openerOnPage(w, opener);
      QVERIFY(from);
      const QWidget* before = openOver(&w.window);
      openByKeys(from, w.frame, entry);
      QVERIFY(!actionMenuOf(w)->isOpen());
      QTRY_VERIFY2(openOver(&w.window) && openOver(&w.window) != before, qPrintable(describe(focused())));
      QPointer<QWidget> shown = openOver(&w.window);

      // A click on the dialog's own ground, or on an overlay's content, keeps it.
      if (shown->isWindow()) {
        QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, {}, QPoint(shown->width() / 2, 4));
      } else {
        const QWidget* content = shown->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(content && content->isVisible());
        QTest::mouseClick(shown, Qt::LeftButton, {}, content->geometry().topLeft() + QPoint(content->width() / 2, 4));
      }
      QVERIFY(shown && shown->isVisible());

      if (byClick) {
        const QPoint outside(w.window.width() - 12, w.window.height() / 2);
        QVERIFY(shown->isWindow() || !shown->childAt(shown->mapFrom(&w.window, outside)));
        PressWatch presses;
        QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, outside);
        QVERIFY(!presses.reached.isEmpty());
        for (const auto& [cover, what] : presses.reached) QVERIFY2(cover, qPrintable(what));
      } else {
        press(Qt::Key_Escape);
      }
      QTRY_VERIFY(!shown || !shown->isVisible());
      QTRY_COMPARE(QApplication::activeWindow(), &w.window);
      QTRY_COMPARE(focused(), from);
    }
  }

  // While a dialog window is open, the window behind it takes no key even when the window
  // system gives it the keyboard: Tab, arrows, Space and Return change nothing of the build,
  // Esc closes the dialog, and the focus is back on the control that opened it, the
  // notices opened by a click included.
  void dialogKeepsTheKeysFromTheWindowBehind_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("entry");  // of the action menu, pressed after the opening
    QTest::addColumn<bool>("byClick");
    QTest::newRow("card dialog") << "floatingAction"
                                 << "Character Damage Card" << false;
    QTest::newRow("panel analysis") << "floatingAction"
                                    << "Panel Analysis" << false;
    QTest::newRow("share link") << "shareBuild"
                                << "" << false;
    QTest::newRow("uid import") << "importFromUid"
                                << "" << false;
    QTest::newRow("notices") << "notifications"
                             << "" << false;
    QTest::newRow("notices by a click") << "notifications"
                                        << "" << true;
  }
  void dialogKeepsTheKeysFromTheWindowBehind() {
    QFETCH(QString, opener);
    QFETCH(QString, entry);
    QFETCH(bool, byClick);
    installPanels();
    DialogsWindow dw;
    test::FrameWindow& w = dw.w;
    QVERIFY(w.activeAndLoaded());
    QWidget* from = openerOnPage(w, opener);
    QVERIFY(from);
    if (byClick) {
      bringIntoView(from);
      QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, from->mapTo(&w.window, from->rect().center()));
    } else {
      openByKeys(from, w.frame, entry);
    }
    QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != &w.window);
    QPointer<QWidget> dialog = QApplication::activeWindow();
    const std::string build = exportBuildRecordText();
    const auto shownCovers = [&] {
      int n = 0;
      for (const DismissCover* cover : w.window.findChildren<DismissCover*>()) n += cover->isVisible();
      return n;
    };
    const int covers = shownCovers();

    // The window system hands the keyboard to the window behind.
    w.window.activateWindow();
    QCoreApplication::processEvents();
    const auto key = [&](Qt::Key k) { QTest::keyClick(w.window.windowHandle(), k); };
    key(Qt::Key_Tab);
    for (int i = 0; i < 20; ++i) key(Qt::Key_Right);
    for (const Qt::Key k : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Down, Qt::Key_Up}) key(k);
    QCoreApplication::processEvents();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(exportBuildRecordText(), build);
    // No drop-down, overlay or page opened behind.
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(shownCovers(), covers);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    QCOMPARE(exportBuildRecordText(), build);
    QTRY_COMPARE(QApplication::activeWindow(), &w.window);
    QTRY_COMPARE(focused(), from);
  }

  // The notices opened by a click on their entry in the drawer give the focus back to that
  // entry when they close, as when opened by keys: the click leaves the focus on the entry.
  void noticesOpenedByAClickGiveTheFocusBack() {
    installPanels();
    test::ShellEnv env;
    MainWindow w;
    MainFrame* frame = test::showLoaded(w, {1280, 720});
    QVERIFY(frame);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const auto click = [&](QWidget* on) {
      QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, on->mapTo(&w, on->rect().center()));
    };
    click(frame->findChild<QWidget*>("menuButton"));
    QTRY_VERIFY(frame->drawerOpen());
    QTRY_COMPARE(frame->drawerSlide()->state(), QAbstractAnimation::Stopped);
    auto* entry = frame->findChild<ListTile*>("notifications");
    QVERIFY(entry);
    bringIntoView(entry);
    click(entry);
    QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != &w);
    QCOMPARE(w.focusWidget(), entry);
    press(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QTRY_COMPARE(focused(), entry);
  }

  // When the focus moves by a key, every scrolling view around it scrolls it into view:
  // the drawer's list, the sub-stat dialog, the page's columns, a dialog window, the pages.
  // A message bar taking its strip from the bottom of the window keeps the focused control
  // in view.
  void focusStaysInView_data() {
    QTest::addColumn<QString>("opener");  // pressed with Space first; empty: the page itself
    QTest::addColumn<QString>("entry");   // of the action menu, pressed after the opening
    QTest::addColumn<int>("page");        // opened first; -1: none
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("bar");  // a bar shows after the Tabs
    QTest::newRow("drawer") << "menuButton"
                            << "" << -1 << 90 << false;
    QTest::newRow("sub-stat dialog") << "substatCard"
                                     << "" << -1 << 60 << false;
    QTest::newRow("page columns") << ""
                                  << "" << -1 << 400 << false;
    QTest::newRow("panel analysis") << "floatingAction"
                                    << "Panel Analysis" << -1 << 60 << false;
    QTest::newRow("wiki") << ""
                          << "" << int(PageId::wiki) << 120 << false;
    QTest::newRow("build browser") << ""
                                   << "" << int(PageId::vozazAzed) << 60 << false;
    QTest::newRow("donate") << ""
                            << "" << int(PageId::donate) << 30 << false;
    QTest::newRow("bar over the last footer button") << "saveBuild"
                                                     << "" << -1 << 0 << true;
  }
  void focusStaysInView() {
    QFETCH(QString, opener);
    QFETCH(QString, entry);
    QFETCH(int, page);
    QFETCH(int, tabs);
    QFETCH(bool, bar);
    installPanels();
    test::ShellEnv env;
    MainWindow w;  // its content gives a bar its strip
    MainFrame* frame = test::showLoaded(w, {1280, 720});
    QVERIFY(frame);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (page >= 0) {
      openPage(frame, PageId(page));
      test::finishQueuedWork();  // its content
    } else if (opener.isEmpty()) {
      frame->scrollArea()->setFocus(Qt::TabFocusReason);
    } else {
      auto* from = frame->findChild<QWidget*>(opener);
      QVERIFY(from);
      from->setFocus(Qt::TabFocusReason);
      bringIntoView(from);
      if (!bar) {
        openByKeys(from, frame, entry);
        QTRY_VERIFY(openOver(&w));
        if (opener == "menuButton") QTRY_COMPARE(frame->drawerSlide()->state(), QAbstractAnimation::Stopped);
      }
    }
    QSet<QWidget*> visited;
    for (int i = 0; i < tabs; ++i) {
      press(Qt::Key_Tab);
      visited << focused();
      const QString out = outOfView(focused());
      QVERIFY2(out.isEmpty(), qPrintable(QString("Tab %1: %2").arg(i + 1).arg(out)));
    }
    QVERIFY(tabs == 0 || visited.size() > 1);  // it moves
    if (bar) {
      QVERIFY2(outOfView(focused()).isEmpty(), qPrintable(outOfView(focused())));
      showMessage(&w, "Saved", MessageKind::info);
      QCoreApplication::processEvents();
      QVERIFY(MessageBarHost::shown()->isVisible());
      QVERIFY2(outOfView(focused()).isEmpty(), qPrintable(outOfView(focused())));
      MessageBarHost::of(&w)->clear();
    }
    if (QWidget* dialog = QApplication::activeWindow(); dialog && dialog != &w) dialog->close();
  }

  // A tile, a list row and an expansion tile's head are pressed as a button is: an
  // unmodified first Enter, Return or Space presses once; a held key's repeats, and the
  // keys with Ctrl or Alt, do nothing.
  void tilesPressByTheButtonsKeyRule_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("tappable") << "tappable";
    QTest::newRow("list tile") << "list tile";
    QTest::newRow("expansion tile") << "expansion tile";
  }
  void tilesPressByTheButtonsKeyRule() {
    QFETCH(QString, kind);
    QWidget window;
    window.resize(300, 200);
    QWidget* target = nullptr;
    std::unique_ptr<QSignalSpy> spy;
    if (kind == "tappable") {
      auto* tile = new Tappable(&window);
      spy = std::make_unique<QSignalSpy>(tile, &Tappable::clicked);
      target = tile;
    } else if (kind == "list tile") {
      auto* tile = new ListTile(&window);
      spy = std::make_unique<QSignalSpy>(tile, &ListTile::clicked);
      target = tile;
    } else {
      auto* tile = new ExpansionTile(&window);
      spy = std::make_unique<QSignalSpy>(tile, &ExpansionTile::toggled);
      target = tile->head();
    }
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    target->setFocus(Qt::TabFocusReason);
    const struct {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      bool repeat;
      int presses;
    } cases[] = {
        {Qt::Key_Space, Qt::NoModifier, false, 1},     {Qt::Key_Return, Qt::NoModifier, false, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, false, 1}, {Qt::Key_Return, Qt::NoModifier, true, 0},
        {Qt::Key_Space, Qt::NoModifier, true, 0},      {Qt::Key_Return, Qt::ControlModifier, false, 0},
        {Qt::Key_Space, Qt::AltModifier, false, 0},
    };
    for (const auto& c : cases) {
      spy->clear();
      QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, QString(), c.repeat);
      QApplication::sendEvent(target, &event);
      QVERIFY2(spy->count() == c.presses, qPrintable(QString("key %1, modifiers %2, repeat %3: %4 presses")
                                                         .arg(c.key, 0, 16)
                                                         .arg(int(c.modifiers), 0, 16)
                                                         .arg(c.repeat)
                                                         .arg(spy->count())));
    }
  }

  // Enter and Return press a focused button of the page, of a dialog or of the message
  // bar, as Space does.
  void enterPressesAFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("menu button") << "menuButton" << int(Qt::Key_Return);
    QTest::newRow("import from uid") << "importFromUid" << int(Qt::Key_Enter);
    QTest::newRow("save build") << "saveBuild" << int(Qt::Key_Return);
    QTest::newRow("paste build") << "pasteBuild" << int(Qt::Key_Return);
    QTest::newRow("notices' close button") << "closeButton" << int(Qt::Key_Return);
    QTest::newRow("bar's action") << "barAction" << int(Qt::Key_Enter);
  }
  void enterPressesAFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    installPanels();
    test::ShellEnv env;
    initData();
    int imports = 0;
    test::FrameWindow w({1366, 900}, [&] { ++imports; });
    QVERIFY(w.activeAndLoaded());
    Clipboard::setText("not a build");
    QAbstractButton* target = nullptr;
    if (button == "closeButton") {
      QWidget* notices = openerOnPage(w, "notifications");
      QVERIFY(notices);
      notices->setFocus(Qt::TabFocusReason);
      press(Qt::Key_Space);
      QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != &w.window);
      target = QApplication::activeWindow()->findChild<QAbstractButton*>(button);
    } else if (button == "barAction") {
      target = showMessage(&w.window, "Saved", MessageKind::info)->addAction("Copy address", [] {});
    } else {
      target = w.frame->findChild<QAbstractButton*>(button);
    }
    QVERIFY(target);
    QSignalSpy clicked(target, &QAbstractButton::clicked);
    target->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focused(), target);
    // A held key presses once: its repeats do nothing.
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(target, &repeat);
    QCOMPARE(clicked.count(), 0);
    press(key);
    QCOMPARE(clicked.count(), 1);
    if (button == "importFromUid") QCOMPARE(imports, 1);
    if (button == "menuButton") QVERIFY(w.frame->drawerOpen());
    MessageBarHost::of(&w.window)->clear();
  }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
