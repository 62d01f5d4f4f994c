// A theme's accent colours reach every widget of the window that draws them, at once or
// when it shows, and no other widget is restyled or repainted for them.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionToolButton>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QSlider>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <map>

#include "platform/accent_roles.h"
#include "platform/theme.h"
#include "widgets/chip.h"
#include "widgets/drop_down.h"
#include "widgets/paint/text_label.h"
#include "widgets/toggle_switch.h"

using namespace talmora;

namespace {

// An id without a theme of its own gives the fallback colours.
QPalette themePalette(int id) { return themeForId(id).value_or(ThemeColors::fallback()).palette(); }

// Whether `w` shows the accent roles of `theme` in every colour group.
bool holdsAccents(const QWidget* w, const QPalette& theme) {
  for (QPalette::ColorRole role : kAccentRoles)
    for (int g = 0; g < QPalette::NColorGroups; ++g)
      if (w->palette().brush(QPalette::ColorGroup(g), role) != theme.brush(QPalette::ColorGroup(g), role)) return false;
  return true;
}

// Counts palette changes and paints per widget.
class EventCounter : public QObject {
public:
  std::map<const QObject*, int> paletteChanges, paints;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::PaletteChange) ++paletteChanges[o];
    if (e->type() == QEvent::Paint) ++paints[o];
    return false;
  }
  void watch(QWidget* root) {
    root->installEventFilter(this);
    for (QWidget* w : root->findChildren<QWidget*>()) w->installEventFilter(this);
  }
};

// A window as the program themes it: the palette without the accents, and the accents
// carried to the widgets that draw them.
struct ThemedWindow {
  QWidget window;
  AccentRoles* accents = new AccentRoles(&window);
  void theme(int id) {
    const QPalette t = themePalette(id);
    window.setPalette(withoutAccentRoles(t));
    accents->apply(t);
  }
};

}  // namespace

class AccentRolesTest : public QObject {
  Q_OBJECT
private slots:
  void whichWidgetsDrawThem_data() {
    QTest::addColumn<std::function<QWidget*()>>("make");
    QTest::addColumn<bool>("draws");
    using Make = std::function<QWidget*()>;
    QTest::newRow("line edit") << Make([] { return new QLineEdit; }) << true;
    QTest::newRow("combo box") << Make([] { return new QComboBox; }) << true;
    QTest::newRow("drop-down") << Make([] { return new DropDown; }) << true;
    QTest::newRow("text browser") << Make([] { return new QTextBrowser; }) << true;
    QTest::newRow("list view") << Make([] { return new QListView; }) << true;
    QTest::newRow("push button") << Make([] { return new QPushButton; }) << true;
    QTest::newRow("tool button") << Make([] { return new QToolButton; }) << true;
    QTest::newRow("tool button without focus") << Make([] {
      auto* b = new QToolButton;
      b->setFocusPolicy(Qt::NoFocus);
      return b;
    }) << false;
    QTest::newRow("check box") << Make([] { return new QCheckBox; }) << true;
    QTest::newRow("slider") << Make([] { return new QSlider; }) << true;
    QTest::newRow("selectable label") << Make([] {
      auto* l = new QLabel("x");
      l->setTextInteractionFlags(Qt::TextSelectableByMouse);
      return l;
    }) << true;
    QTest::newRow("rich label") << Make([] { return new QLabel("<a href=\"#\">x</a>"); }) << true;
    QTest::newRow("rich text as plain") << Make([] {
      auto* l = new QLabel("<a href=\"#\">x</a>");
      l->setTextFormat(Qt::PlainText);
      return l;
    }) << false;
    QTest::newRow("plain label") << Make([] { return new QLabel("x"); }) << false;
    QTest::newRow("text label") << Make([] { return new TextLabel("x"); }) << false;
    QTest::newRow("scroll bar") << Make([] { return new QScrollBar; }) << false;
    QTest::newRow("frame") << Make([] { return new QFrame; }) << false;
    QTest::newRow("plain widget") << Make([] { return new QWidget; }) << false;
    QTest::newRow("chip, painted by itself") << Make([] { return new Chip; }) << false;
    QTest::newRow("toggle, painted by itself") << Make([] { return new ToggleSwitch; }) << false;
  }
  void whichWidgetsDrawThem() {
    QFETCH(std::function<QWidget*()>, make);
    QFETCH(bool, draws);
    std::unique_ptr<QWidget> w(make());
    QCOMPARE(drawsAccentRoles(w.get()), draws);
  }

  // A tool button shows the accents only in its keyboard focus frame: one that never takes
  // focus looks the same under any accents, in every other state.
  void toolButtonShowsThemOnlyWithFocus() {
    struct Button : QToolButton {
      using QToolButton::initStyleOption;
    };
    QPalette red = QApplication::palette(), green = red;
    for (QPalette::ColorRole role : kAccentRoles) {
      red.setColor(role, Qt::red);
      green.setColor(role, Qt::green);
    }
    const auto draw = [](bool arrow, QStyle::State state, const QPalette& palette) {
      Button b;
      b.setAutoRaise(true);
      b.setCheckable(true);
      if (arrow)
        b.setArrowType(Qt::DownArrow);
      else
        b.setText("Tap");
      b.resize(40, 30);
      QStyleOptionToolButton option;
      b.initStyleOption(&option);
      option.state = state;
      option.palette = palette;
      QImage image(b.size(), QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::white);
      QPainter p(&image);
      b.style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, &b);
      return image;
    };
    using S = QStyle::StateFlag;
    const QStyle::State enabled = S::State_Enabled;
    for (bool arrow : {true, false}) {
      for (QStyle::State state :
           {enabled, enabled | S::State_MouseOver | S::State_AutoRaise, enabled | S::State_Sunken | S::State_MouseOver,
            enabled | S::State_On, QStyle::State(S::State_None)})
        QCOMPARE(draw(arrow, state, red), draw(arrow, state, green));
      const QStyle::State focused = enabled | S::State_HasFocus | S::State_KeyboardFocusChange;
      QVERIFY(draw(arrow, focused, red) != draw(arrow, focused, green));
    }
  }

  void paletteWithoutAccents() {
    const QPalette t = themePalette(4);
    const QPalette base = withoutAccentRoles(t);
    for (QPalette::ColorRole role : kAccentRoles)
      for (int g = 0; g < QPalette::NColorGroups; ++g) QVERIFY(!base.isBrushSet(QPalette::ColorGroup(g), role));
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::ButtonText}) {
      for (int g = 0; g < QPalette::NColorGroups; ++g) {
        const auto group = QPalette::ColorGroup(g);
        QVERIFY(base.isBrushSet(group, role));
        QCOMPARE(base.brush(group, role), t.brush(group, role));
      }
    }
    QVERIFY(!base.isBrushSet(QPalette::Active, QPalette::Mid));  // not set in the theme either
  }

  // The accents reach the widgets that draw them, anywhere in the window, and only them.
  void reachOnlyTheWidgetsThatDrawThem() {
    ThemedWindow tw;
    auto* col = new QVBoxLayout(&tw.window);
    auto* box = new QFrame;
    auto* boxCol = new QVBoxLayout(box);
    auto* edit = new QLineEdit("typed");
    auto* plain = new TextLabel("plain");
    boxCol->addWidget(edit);
    boxCol->addWidget(plain);
    col->addWidget(box);
    auto* combo = new QComboBox;
    combo->addItems({"a", "b"});
    col->addWidget(combo);
    auto* spin = new QSpinBox;  // a field inside: it takes them from the box
    col->addWidget(spin);
    // A colour of its own stays through theme changes.
    QPalette own = edit->palette();
    own.setColor(QPalette::Text, Qt::darkGreen);
    edit->setPalette(own);
    // A style sheet takes its widgets out of the window's palette.
    auto* sheet = new QWidget;
    sheet->setStyleSheet("background: white;");
    auto* sheetEdit = new QLineEdit(sheet);
    col->addWidget(sheet);
    // Another window is not this window's.
    auto* dialog = new QDialog(&tw.window);
    auto* dialogEdit = new QLineEdit(dialog);
    tw.theme(1);  // the first one sets the window's palette
    tw.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tw.window));

    const QPalette app = QApplication::palette();
    for (int id : {3, 4, 99}) {  // 99: an id without a theme, the fallback colours
      const QPalette t = themePalette(id);
      // A field shows them with focus (back from the drop-down's list, which took it).
      tw.window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&tw.window));
      edit->setFocus();
      EventCounter counter;
      counter.watch(&tw.window);
      tw.theme(id);
      QVERIFY(holdsAccents(edit, t));
      QVERIFY(holdsAccents(spin->findChild<QLineEdit*>(), t));
      // A drop-down shows them with its list open: the list is a window of its own.
      combo->showPopup();
      QVERIFY(holdsAccents(combo, t));
      QVERIFY(holdsAccents(combo->view(), t));
      combo->hidePopup();
      QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::darkGreen));
      QCOMPARE(edit->palette().color(QPalette::Window), t.color(QPalette::Window));
      for (const QWidget* other : std::initializer_list<const QWidget*>{&tw.window, box, plain}) {
        QCOMPARE(other->palette().color(QPalette::Highlight), app.color(QPalette::Highlight));
        QCOMPARE(counter.paletteChanges[other], 0);
      }
      QCOMPARE(counter.paletteChanges[sheetEdit], 0);
      QCOMPARE(dialogEdit->palette().color(QPalette::Highlight), app.color(QPalette::Highlight));
    }
    // A change while a drop-down's list is open reaches the list.
    combo->showPopup();
    tw.theme(5);
    QVERIFY(holdsAccents(combo->view(), themePalette(5)));
    combo->hidePopup();
  }

  // A text field shows the accents only with focus or selected text: a theme change
  // leaves one without either alone, and it takes them before it next paints, which focus
  // or a selection brings.
  void fieldsTakeThemBeforeTheyPaint() {
    ThemedWindow tw;
    auto* col = new QVBoxLayout(&tw.window);
    auto* first = new QLineEdit("first field");
    auto* second = new QLineEdit("second field");
    col->addWidget(first);
    col->addWidget(second);
    tw.theme(3);
    tw.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tw.window));
    tw.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tw.window));
    first->setFocus();
    QApplication::processEvents();
    const auto shownAsDrawn = [&] {
      const QImage shown = tw.window.screen()->grabWindow(tw.window.winId()).toImage();
      return shown == tw.window.grab().toImage().convertToFormat(shown.format());
    };

    EventCounter counter;
    counter.watch(&tw.window);
    tw.theme(4);
    QVERIFY(holdsAccents(first, themePalette(4)));  // its focus frame
    QCOMPARE(counter.paletteChanges[second], 0);
    QVERIFY(!holdsAccents(second, themePalette(4)));
    second->setFocus();
    QApplication::processEvents();
    QVERIFY(holdsAccents(second, themePalette(4)));
    QVERIFY(shownAsDrawn());

    // Text selected in a field without focus, after a change.
    tw.theme(5);
    QVERIFY(!holdsAccents(first, themePalette(5)));
    first->setSelection(0, 5);
    QApplication::processEvents();
    QVERIFY(holdsAccents(first, themePalette(5)));
    QVERIFY(shownAsDrawn());
  }

  // A list opened after a theme change shows the new palette, ours as a plain combo box's:
  // with lists drawn as menus and as plain lists.
  void dropDownListTakesThemWhenItOpens_data() {
    QTest::addColumn<QString>("styleName");
    QTest::newRow("menu lists") << "Fusion";
    QTest::newRow("plain lists") << "Windows";
  }
  void dropDownListTakesThemWhenItOpens() {
    QFETCH(QString, styleName);
    ThemedWindow tw;
    auto* col = new QVBoxLayout(&tw.window);
    const std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
    auto* drop = new DropDown;
    drop->setStyle(style.get());
    drop->setItems(1, 5);
    auto* combo = new QComboBox;
    combo->setStyle(style.get());
    combo->addItems({"1", "2", "3", "4", "5"});
    col->addWidget(drop);
    col->addWidget(combo);
    tw.theme(3);
    tw.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tw.window));
    for (int id : {4, 6}) {
      tw.theme(id);
      drop->showPopup();
      combo->showPopup();
      QCOMPARE(drop->view()->palette(), combo->view()->palette());
      QCOMPARE(drop->view()->window()->palette(), combo->view()->window()->palette());
      drop->hidePopup();
      combo->hidePopup();
    }
  }

  // Hidden widgets, and widgets made or moved in after a change, take the accents when
  // they show; a second change that finds them current restyles nothing.
  void laterWidgetsTakeThemWhenTheyShow() {
    ThemedWindow tw;
    auto* col = new QVBoxLayout(&tw.window);
    auto* hidden = new QWidget;
    auto* hiddenEdit = new QLineEdit(hidden);
    new QVBoxLayout(hidden);
    hidden->layout()->addWidget(hiddenEdit);
    hidden->hide();
    col->addWidget(hidden);
    tw.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tw.window));
    tw.theme(5);
    const QPalette t = themePalette(5);

    hidden->show();
    QVERIFY(holdsAccents(hiddenEdit, t));

    auto* later = new QComboBox;
    col->addWidget(later);
    later->show();
    QVERIFY(holdsAccents(later, t));

    // Made in another window, then moved in.
    QWidget elsewhere;
    auto* moved = new QLineEdit(&elsewhere);
    elsewhere.show();
    QVERIFY(!holdsAccents(moved, t));
    col->addWidget(moved);
    moved->show();
    QVERIFY(holdsAccents(moved, t));

    EventCounter counter;
    counter.watch(&tw.window);
    tw.theme(5);
    QCOMPARE(counter.paletteChanges[hiddenEdit], 0);
    QCOMPARE(counter.paletteChanges[later], 0);
  }

  // After a theme change, what the window shows is what it would draw afresh: selected
  // text and a focused field in the new colours, every other pixel as it was.
  void screenShowsTheNewColours() {
    ThemedWindow tw;
    auto* col = new QVBoxLayout(&tw.window);
    auto* edit = new QLineEdit("selected text");
    auto* label = new QLabel("selectable label");
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setValue(60);
    col->addWidget(edit);
    col->addWidget(label);
    col->addWidget(slider);
    col->addWidget(new TextLabel("plain"));
    tw.theme(3);
    tw.window.resize(300, 200);
    tw.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tw.window));
    tw.window.activateWindow();
    edit->setFocus();
    edit->selectAll();
    QApplication::processEvents();
    const auto shown = [&] { return tw.window.screen()->grabWindow(tw.window.winId()).toImage(); };
    const auto fresh = [&] { return tw.window.grab().toImage(); };
    const QImage before = shown();
    QCOMPARE(before, fresh().convertToFormat(before.format()));

    tw.theme(4);
    QApplication::processEvents();
    const QImage after = shown();
    QCOMPARE(after, fresh().convertToFormat(after.format()));
    QVERIFY(after != before);  // the selection took the new highlight
  }
};

QTEST_MAIN(AccentRolesTest)
#include "accent_roles_test.moc"
