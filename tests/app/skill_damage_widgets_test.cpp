// The row list of the damage cards on rows worked out by the line evaluator: value
// texts, bar lengths and their animation, the stacking of the three bands, tiles, the
// sideways scroll of each row, fitting and selectable texts.

#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/variables.h"
#include "lines/line_eval.h"
#include "lines/line_table.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "support/scoped_platform.h"
#include "widgets/paint/row_text.h"
#include "widgets/row_list.h"
#include "support/animation_clock.h"
#include "support/at_rest.h"

using namespace talmora;
using namespace talmora::lines;

namespace {

// A given-values row (kind T) as the panel's evaluator makes it.
DamageRow givenRow(double nc, double exp, double crit, Swatch swatch, std::int64_t dmgScale = 10) {
  const PanelContext ctx{vals(), 1, "15502", dmgScale};
  return evaluateDamage(T(key("Vacuum Blade") + ":(80%)", nc, exp, crit, swatch), ctx);
}

// The same under another name.
DamageRow namedRow(const std::string& name, double nc, double exp, double crit) {
  DamageRow r = givenRow(nc, exp, crit, Swatch::red);
  r.label.parts.front().text = name;
  return r;
}

// The texts of a reaction row: a key and its value for each value.
constexpr int reactionKey(int i) { return 1 + 2 * i; }
constexpr int reactionValue(int i) { return 2 + 2 * i; }

// The bar of a damage row's mode.
double barOf(const RowList& list, int mode, int row = 0) { return list.barLength(row, 0, RowList::layerOfMode(mode)); }

// A shown window, 400 wide, holding one list of items.
struct Shown {
  TileStates tiles;
  QWidget w;
  RowList* list;
  explicit Shown(const std::vector<ItemModel>& items, RowText text = RowText::selectable)
      : list(new RowList(text, &tiles, &w)) {
    auto* lay = new QVBoxLayout(&w);
    lay->addWidget(list);
    lay->addStretch(1);
    list->setItems(items, false);
    w.resize(400, 200);
    w.show();
    (void)QTest::qWaitForWindowExposed(&w);
  }
};

// Counts the layout requests a widget receives.
struct LayoutRequests : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) ++count;
    return false;
  }
};

// A line of plain row labels side by side, as a column of labels would show the texts.
QWidget* labelLine(const QStringList& texts, const QList<QColor>& colours, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* lay = new QHBoxLayout(w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  for (int i = 0; i < texts.size(); ++i) {
    QLabel* l = makeRowLabel(w, RowText::plain);
    l->setText(texts[i]);
    setTextColor(l, colours.value(i));
    lay->addWidget(l);
  }
  lay->addStretch(1);
  return w;
}

}  // namespace

class SkillDamageWidgetsTest : public QObject {
  Q_OBJECT
private slots:
  void init() {
    resetValues();
    Translator::instance().setLocale("en", nullptr);
  }

  void valueTextsAndColours() {
    Shown s({givenRow(12, 0, 1234.56, Swatch::red)});
    const RowList& l = *s.list;
    QCOMPARE(l.rowCount(), 1);
    QCOMPARE(l.rowKind(0), RowList::Kind::damage);
    QCOMPARE(l.textCount(0), 7);
    QCOMPARE(l.stackCount(0), 1);
    QCOMPARE(l.text(0, 0), QString("Vacuum Blade:(80%)"));
    const char* captions[] = {"Non-Crit:", "Expectation:", "Crit:"};
    const char* values[] = {"12.0", "0.0", "1234.6"};
    const int shade[] = {500, 700, 900};
    // A text takes the nearest darker shade that reads on the cards: red 500 does not.
    const int textShade[] = {700, 700, 900};
    for (int mode = 0; mode < 3; ++mode) {
      QCOMPARE(l.text(0, RowList::caption(mode)), QString(captions[mode]));
      QCOMPARE(l.text(0, RowList::value(mode)), QString(values[mode]));
      QCOMPARE(l.textColour(0, RowList::value(mode)), shades::red().shade(textShade[mode]));
      QCOMPARE(l.barColour(0, 0, RowList::layerOfMode(mode)), shades::red().shade(shade[mode]));
    }
    // A value of 0 draws no bar; the bars use the unrounded values.
    QCOMPARE(barOf(l, 1), 0.0);
    QCOMPARE(barOf(l, 2), 1234.56 / 50);
  }

  void barLengthFollowsTheScale() {
    Shown s({givenRow(1000, 1000, 1000, Swatch::blue, 10)});
    RowList& l = *s.list;
    for (int mode = 0; mode < 3; ++mode) QCOMPARE(barOf(l, mode), 20.0);
    QCOMPARE(l.stackRect(0, 0).width(), 20);
    QCOMPARE(l.stackRect(0, 0).height(), RowList::kBarHeight);
    l.setItems({givenRow(1000, 1000, 1000, Swatch::blue, 20)});
    QTRY_VERIFY(!l.isAnimating());
    for (int mode = 0; mode < 3; ++mode) QCOMPARE(barOf(l, mode), 40.0);
    QCOMPARE(l.stackRect(0, 0).width(), 40);
    QCOMPARE(l.text(0, RowList::value(0)), QString("1000.0"));  // the texts do not scale
  }

  void barAnimatesFromItsOldLength() {
    Shown s({givenRow(1000, 1500, 2000, Swatch::purple)});
    RowList& l = *s.list;
    QCOMPARE(barOf(l, 0), 20.0);
    test::AnimationClock clock;
    l.setItems({givenRow(5000, 7500, 10000, Swatch::purple)});
    QCOMPARE(l.barTarget(0, 0, RowList::layerOfMode(0)), 100.0);
    QCOMPARE(barOf(l, 0), 20.0);  // starts where it stood
    QVERIFY(l.isAnimating());
    // On its way: past the start, short of the end.
    clock.step(RowList::kBarMs / 2);
    const double mid = barOf(l, 0);
    QVERIFY2(mid > 20.0 && mid < 100.0, qPrintable(QString::number(mid)));
    QVERIFY(l.isAnimating());
    clock.step(RowList::kBarMs / 2);
    QVERIFY(!l.isAnimating());
    QCOMPARE(barOf(l, 0), 100.0);
    QCOMPARE(barOf(l, 2), 200.0);
    QCOMPARE(l.stackRect(0, 0).width(), 200);

    // Shrinking animates too, and a jump without animation lands at once.
    l.setItems({givenRow(500, 500, 500, Swatch::purple)});
    clock.step(RowList::kBarMs / 2);
    QVERIFY(barOf(l, 2) < 200.0);
    QVERIFY(barOf(l, 2) > 10.0);
    l.setItems({givenRow(250, 250, 250, Swatch::purple)}, false);
    QVERIFY(!l.isAnimating());
    QCOMPARE(barOf(l, 2), 5.0);
    QCOMPARE(l.stackRect(0, 0).width(), 5);
  }

  void bandsStackNonCritOverExpectationOverCrit() {
    Shown s({givenRow(1000, 2000, 3000, Swatch::green)});
    const QRect stack = s.list->stackRect(0, 0);
    QCOMPARE(stack.width(), 60);
    const QImage img = s.list->grab().toImage();
    auto at = [&](int x) { return QColor(img.pixel(stack.x() + x, stack.center().y())); };
    QCOMPARE(at(10), shades::green().shade(500));  // non-crit on top
    QCOMPARE(at(30), shades::green().shade(700));  // then the expectation's gain
    QCOMPARE(at(50), shades::green().shade(900));  // then the crit's gain
  }

  void elementWithoutColourDrawsNoBar() {
    Shown s({givenRow(1000, 1000, 1000, Swatch::none)});
    const RowList& l = *s.list;
    for (int mode = 0; mode < 3; ++mode) {
      QVERIFY(!l.barColour(0, 0, RowList::layerOfMode(mode)).isValid());
      QVERIFY(!l.textColour(0, RowList::value(mode)).isValid());  // the list's text colour
    }
    QCOMPARE(barOf(l, 0), 20.0);
    const QRect stack = l.stackRect(0, 0);
    const QImage img = s.list->grab().toImage();
    // Within the bar's length the row shows what it shows beyond it.
    const int y = stack.center().y();
    QCOMPARE(QColor(img.pixel(stack.x() + 5, y)), QColor(img.pixel(stack.x() + 100, y)));
  }

  void reactionRowShowsEachValue() {
    ReactionRow r;
    r.label.parts = {{"Swirl", true}, {":(100.0%)", false}};
    r.valueGap = 5;
    for (const char* k : {"DMG on Cryo", "DMG on Pyro"}) {
      ReactionValue v;
      v.key.parts = {{k, true}, {":", false}};
      v.value = 1500;
      v.text = "1500.0";
      v.colour = {Swatch::lightBlue, 400};
      v.width = 30;
      r.values.push_back(v);
    }
    Shown s({r});
    RowList& l = *s.list;
    QCOMPARE(l.rowKind(0), RowList::Kind::reaction);
    QCOMPARE(l.text(0, 0), QString("Swirl:(100.0%)"));
    QCOMPARE(l.textCount(0), 5);
    QCOMPARE(l.stackCount(0), 2);
    QCOMPARE(l.text(0, reactionKey(1)), QString("DMG on Pyro:"));
    QCOMPARE(l.text(0, reactionValue(1)), QString("1500.0"));
    QCOMPARE(l.textColour(0, reactionValue(1)), shades::lightBlue().shade(900));  // the first that reads
    QCOMPARE(l.barLength(0, 0, 0), 30.0);
    QCOMPARE(l.barColour(0, 1, 0), shades::lightBlue().shade(400));
    // The second value's bar stands below the first.
    QVERIFY(l.stackRect(0, 1).top() > l.stackRect(0, 0).bottom());
    r.values[0].width = 60;
    r.values[0].text = "3000.0";
    l.setItems({r});
    QCOMPARE(l.text(0, reactionValue(0)), QString("3000.0"));
    QTRY_COMPARE(l.barLength(0, 0, 0), 60.0);
    QCOMPARE(l.barLength(0, 1, 0), 30.0);
  }

  // A click anywhere on a tile's head, its text too, and Space or Enter while the head
  // has the focus open and close it; the states map given keeps the state by key.
  void tileOpensFromItsHead() {
    TileModel t;
    t.key = "tile";
    t.head = {givenRow(10, 10, 10, Swatch::red)};
    t.children = {namedRow("Vaulting Fist DMG", 20, 20, 20)};
    Shown s({t});  // a selectable list: its heads stay plain
    RowList& l = *s.list;
    std::vector<std::pair<std::string, bool>> toggled;
    QObject::connect(&l, &RowList::tileToggled,
                     [&toggled](const std::string& k, bool open) { toggled.emplace_back(k, open); });
    QCOMPARE(l.rowCount(), 2);
    QVERIFY(l.rowInHead(0));
    QCOMPARE(l.rowTile(0), std::string("tile"));
    QCOMPARE(l.rowTile(1), std::string("tile"));
    QVERIFY(!l.rowInHead(1));
    QCOMPARE(l.tileKeys(), std::vector<std::string>{"tile"});
    QVERIFY(l.hasTile("tile"));
    QVERIFY(!l.hasTile("other"));
    QVERIFY(!l.isTileOpen("tile"));
    QVERIFY(l.rowShown(0));
    QVERIFY(!l.rowShown(1));
    QVERIFY(l.tileHeadRect("tile").contains(l.rowRect(0)));
    const int closedHeight = l.sizeHint().height();

    QTest::mouseClick(&l, Qt::LeftButton, {}, l.textRect(0, 0).center());
    QVERIFY(l.isTileOpen("tile"));
    QVERIFY(l.rowShown(1));
    QVERIFY(l.rowRect(1).top() > l.rowRect(0).bottom());
    QVERIFY(l.sizeHint().height() >= closedHeight + l.rowRect(1).height());
    QCOMPARE(toggled, (std::vector<std::pair<std::string, bool>>{{"tile", true}}));
    QCOMPARE(s.tiles.at("tile"), true);
    QVERIFY(l.findChildren<QLabel*>().isEmpty());

    s.w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.w));
    l.setFocus(Qt::TabFocusReason);  // the first stop: the head
    QTRY_VERIFY(l.hasFocus());
    QTest::keyClick(&l, Qt::Key_Space);
    QVERIFY(!l.isTileOpen("tile"));
    QVERIFY(!l.rowShown(1));
    QCOMPARE(toggled.size(), std::size_t(2));
    QCOMPARE(s.tiles.at("tile"), false);
    QCOMPARE(l.sizeHint().height(), closedHeight);
    QTest::keyClick(&l, Qt::Key_Return);
    QVERIFY(l.isTileOpen("tile"));
    QCOMPARE(toggled.back(), std::make_pair(std::string("tile"), true));

    // A new model and another list keep the state by key; a tile not met yet starts as its model says.
    l.setItems({t});
    QVERIFY(l.isTileOpen("tile"));
    TileModel other = t;
    other.key = "other";
    other.initiallyOpen = true;
    RowList again(RowText::plain, &s.tiles);
    again.setItems({t, other}, false);
    QVERIFY(again.isTileOpen("tile"));
    QVERIFY(again.isTileOpen("other"));
    again.setTileOpen("other", false);
    QCOMPARE(s.tiles.at("other"), false);
  }

  // The painted texts stand where a column of labels put them, in their fonts and
  // colours, pixel for pixel.
  void paintsTextsAsLabelsShowThem() {
    Shown s({givenRow(12, 345.6, 1234.56, Swatch::red)}, RowText::plain);
    const RowList& l = *s.list;
    QWidget reference;
    reference.setPalette(l.palette());
    auto* lay = new QVBoxLayout(&reference);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(labelLine({l.text(0, 0)}, {l.textColour(0, 0)}, &reference));
    QStringList texts;
    QList<QColor> colours;
    for (int mode = 0; mode < 3; ++mode) {
      for (int index : {RowList::caption(mode), RowList::value(mode)}) {
        texts << l.text(0, index);
        colours << l.textColour(0, index);
      }
    }
    lay->addWidget(labelLine(texts, colours, &reference));
    lay->addStretch(1);
    QCOMPARE(l.rowRect(0).height(), reference.sizeHint().height() + RowList::kBarHeight);
    const QRect view = l.viewRect(0);
    reference.resize(view.width(), reference.sizeHint().height());
    reference.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    QImage want(reference.size(), QImage::Format_ARGB32), got(reference.size(), QImage::Format_ARGB32);
    want.fill(Qt::white);
    got.fill(Qt::white);
    reference.render(&want, QPoint(), QRegion(), QWidget::DrawChildren);
    s.list->render(&got, QPoint(), QRegion(QRect(view.topLeft(), reference.size())), QWidget::DrawChildren);
    QCOMPARE(got, want);
  }

  // A new value repaints the row: the layout around it is asked again only when the row
  // gets wider than the list and shows its scroll bar.
  void valueChangesRepaintWithoutRelayout() {
    Shown s({givenRow(1000, 1000, 1000, Swatch::red)});
    RowList& l = *s.list;
    LayoutRequests requests;
    s.w.installEventFilter(&requests);
    test::finishQueuedWork();
    requests.count = 0;
    const int height = l.rowRect(0).height();
    const int listHeight = l.height();
    for (double v : {1234.5, 2345.6, 345.6, 99.9, 5678.9}) {
      l.setItems({givenRow(v, v, v, Swatch::red)}, false);
      QCOMPARE(l.text(0, RowList::value(0)), QString::number(v, 'f', 1));
      QCoreApplication::processEvents();
    }
    QCOMPARE(requests.count, 0);
    QCOMPARE(l.rowRect(0).height(), height);
    QCOMPARE(l.height(), listHeight);
    QVERIFY(!l.scrollBar(0));
    QCOMPARE(l.scrollMaximum(0), 0);

    // Wider than the 400 wide window: a scroll bar under the row, which grows by its height.
    l.setItems({givenRow(1e5, 1e5, 1e5, Swatch::red)}, false);
    QTRY_VERIFY(l.scrollBar(0));
    QScrollBar* bar = l.scrollBar(0);
    QCOMPARE(bar->parentWidget(), s.list);
    QCOMPARE(l.scrollMaximum(0), l.stackRect(0, 0).width() - l.viewRect(0).width());
    QCOMPARE(bar->maximum(), l.scrollMaximum(0));
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(bar->height() > 0);
    QTRY_COMPARE(l.rowRect(0).height(), height + bar->height());
    QCOMPARE(l.viewRect(0).height(), height);
    QVERIFY(l.rowRect(0).contains(bar->geometry()));
    QVERIFY(bar->geometry().top() > l.viewRect(0).bottom());
  }

  // A new model repaints the rows that changed or moved, and only those.
  void repaintsWhatChanged() {
    Shown s({});
    RowList& l = *s.list;
    struct Paints : QObject {
      QRegion region;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
        return false;
      }
    } paints;
    l.installEventFilter(&paints);
    const auto after = [&](const std::vector<ItemModel>& items, bool animate = false) {
      paints.region = QRegion();
      l.setItems(items, animate);
      QCoreApplication::processEvents();
      return paints.region;
    };
    // Wholly inside the painted region (QRegion::contains only asks for an overlap).
    const auto covers = [](const QRegion& painted, const QRect& r) { return (QRegion(r) - painted).isEmpty(); };
    TileModel tile;
    tile.key = "tile";
    tile.head = {namedRow("Head", 10, 10, 10)};
    tile.children = {namedRow("Child", 10, 10, 10)};
    const auto rows = [&tile](int second) {
      return std::vector<ItemModel>{namedRow("First", 10, 10, 10), namedRow("Second", second, second, second),
                                    namedRow("Third", 10, 10, 10), tile};
    };
    after(rows(10));
    test::finishQueuedWork();
    // The second's values change: its value line and its bars, not its title nor the others.
    QRegion painted = after(rows(20));
    for (int mode = 0; mode < 3; ++mode) QVERIFY(covers(painted, l.textRect(1, RowList::value(mode))));
    QVERIFY(covers(painted, l.stackRect(1, 0)));
    QVERIFY(!painted.intersects(l.textRect(1, 0)));
    QVERIFY(!painted.intersects(l.rowRect(0)));
    QVERIFY(!painted.intersects(l.rowRect(2)));
    QVERIFY(!painted.intersects(l.tileHeadRect("tile")));
    // The same model again: nothing, the tile's arrow neither.
    QVERIFY(after(rows(20)).isEmpty());
    // Moving bars: the values now, the bars as they move.
    painted = after(rows(2000), true);
    QVERIFY(covers(painted, l.textRect(1, RowList::value(0))));
    paints.region = QRegion();
    QTRY_VERIFY(!l.isAnimating());
    QCoreApplication::processEvents();
    QVERIFY(covers(paints.region, l.stackRect(1, 0)));
    QVERIFY(!paints.region.intersects(l.rowRect(0)));
    // The first goes: every row moves up; where the last stood is no longer the list's.
    const QRect last = l.rowRect(2);
    painted = after({namedRow("Second", 2000, 2000, 2000), namedRow("Third", 10, 10, 10)});
    QVERIFY(covers(painted, l.rowRect(0)));
    QVERIFY(covers(painted, l.rowRect(1)));
    QTRY_VERIFY(l.height() <= last.top());
    // Another name in the same place: painted anew.
    painted = after({namedRow("Other", 2000, 2000, 2000), namedRow("Third", 10, 10, 10)});
    QVERIFY(covers(painted, l.rowRect(0)));
    QVERIFY(!painted.intersects(l.rowRect(1)));
  }

  // A bar that grows on while its list is hidden widens the row when it shows again.
  void rowTakesBarsThatMovedWhileHidden() {
    Shown s({givenRow(1000, 1000, 1000, Swatch::red)});
    RowList& l = *s.list;
    l.setItems({givenRow(1000, 1000, 30000, Swatch::red)});
    QVERIFY(l.isAnimating());
    l.hide();
    QTRY_VERIFY(!l.isAnimating());
    QCOMPARE(barOf(l, 2), 600.0);
    l.show();
    QCOMPARE(l.stackRect(0, 0).width(), 600);
    QTRY_COMPARE(l.scrollMaximum(0), 600 - l.viewRect(0).width());
    QVERIFY(l.scrollBar(0));
    QTRY_VERIFY(l.scrollBar(0)->isVisible());
  }

  // A press on a selectable text makes it a selectable label in place; the drag selects
  // it. Plain lists and the space between texts leave the press to the widgets around.
  void selectableTextsSelectWhereThePressIs() {
    struct Case {
      RowText text;
      bool selects;
    };
    for (const Case& c : {Case{RowText::selectable, true}, Case{RowText::plain, false}}) {
      Shown s({givenRow(1234.5, 2345.6, 3456.7, Swatch::blue)}, c.text);
      RowList& l = *s.list;
      QVERIFY(l.findChildren<QLabel*>().isEmpty());
      // Beyond the title's end: no text there.
      const QRect title = l.textRect(0, 0);
      const QPoint between(title.right() + 30, title.center().y());
      QTest::mousePress(&l, Qt::LeftButton, {}, between);
      QTest::mouseRelease(&l, Qt::LeftButton, {}, between);
      QVERIFY(l.findChildren<QLabel*>().isEmpty());

      const int v0 = RowList::value(0);
      const QRect first = l.textRect(0, v0);
      const QPoint from(first.left() + 3, first.center().y()), to(from.x() + 40, from.y());
      QTest::mousePress(&l, Qt::LeftButton, {}, from);
      QMouseEvent move(QEvent::MouseMove, to, l.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&l, &move);
      QTest::mouseRelease(&l, Qt::LeftButton, {}, to);
      const QList<QLabel*> labels = l.findChildren<QLabel*>();
      if (!c.selects) {
        QVERIFY(labels.isEmpty());
        continue;
      }
      QCOMPARE(labels.size(), 1);
      QLabel* value = labels.front();
      QCOMPARE(value->parentWidget(), s.list);
      QCOMPARE(value->text(), l.text(0, v0));
      QCOMPARE(value->geometry(), first);
      QVERIFY(value->textInteractionFlags() & Qt::TextSelectableByMouse);
      QVERIFY(value->hasSelectedText());
      QVERIFY(l.text(0, v0).startsWith(value->selectedText()));
      QCOMPARE(value->palette().color(QPalette::WindowText), l.textColour(0, v0));
      // The label follows the row's later values.
      l.setItems({givenRow(9.5, 2345.6, 3456.7, Swatch::blue)}, false);
      QCOMPARE(value->text(), QString("9.5"));
      std::unique_ptr<QLabel> same(makeRowLabel(nullptr, RowText::plain));
      same->setText("9.5");
      QCOMPARE(value->size(), same->sizeHint());
      QCOMPARE(value->geometry(), l.textRect(0, v0));
    }
  }

  // A row narrower than its texts: the value line scales down, or flows onto more rows
  // when that would make it too small, and a title of names is elided (its whole text a
  // tooltip), so the three values stand whole in view at every width; the bars keep
  // their scale and a bar longer than the row scrolls.
  void narrowRowKeepsItsValuesInView() {
    DamageRow model = givenRow(123456.78, 234567.89, 3456789.12, Swatch::red);
    // A title of names alone (one with a figure wraps instead).
    model.label.parts.resize(1);
    model.label.parts.front().text = "Frostflake Arrow Bloom DMG after a Full Charge";
    Shown s({model});
    RowList& l = *s.list;
    const QString title = l.text(0, 0);
    const int v0 = RowList::value(0), v2 = RowList::value(2);
    s.w.resize(700, 200);
    QTRY_VERIFY(l.viewRect(0).width() > 600);
    // Whole texts at their size while they fit.
    const int naturalTitle = l.textRect(0, 0).width();
    const int naturalValues = l.textRect(0, v2).right() + 1 - l.viewRect(0).left();
    QCOMPARE(l.shownText(0, 0), title);
    QCOMPARE(l.textPixelSize(0, v2), 15);
    for (const int width : {700, 400, 330, 290, 200, 150}) {
      const QByteArray what = QByteArray::number(width);
      s.w.resize(width, 200);
      QTRY_VERIFY2(l.viewRect(0).width() < width && l.viewRect(0).width() > width - 30, what);
      const QRect view = l.viewRect(0);
      QCOMPARE(l.fitWidth(0), view.width());
      for (int mode = 0; mode < 3; ++mode) {
        const int v = RowList::value(mode);
        QVERIFY2(view.contains(l.textRect(0, v)), what + " mode " + QByteArray::number(mode));
        QCOMPARE(l.text(0, v), QString::fromStdString(model.texts[static_cast<std::size_t>(mode)]));
        QCOMPARE(l.shownText(0, v), l.text(0, v));
      }
      // Scaled down, or flowed onto more rows (the crit pair below the non-crit one).
      const bool fitted = l.textPixelSize(0, v2) < 15 || l.textRect(0, v2).y() > l.textRect(0, v0).y();
      QVERIFY2(fitted == (naturalValues > view.width()), what);
      QVERIFY2((l.shownText(0, 0) != title) == (naturalTitle > view.width()), what);
      QVERIFY2(l.textRect(0, 0).right() <= view.right(), what);
      QCOMPARE(l.text(0, 0), title);
      // The bars keep their scale: the crit bar is longer than the row, which scrolls.
      QCOMPARE(barOf(l, 2), 3456789.12 / 50);
      QVERIFY2(l.scrollMaximum(0) > 0, what);
      QCOMPARE(l.scrollValue(0), 0);
    }
    QVERIFY(l.shownText(0, 0).endsWith(QChar(0x2026)));
    QVERIFY(l.textRect(0, v2).y() > l.textRect(0, v0).y());
    // The elided title tells its whole text as a tooltip.
    const QPoint at = l.textRect(0, 0).center();
    QHelpEvent help(QEvent::ToolTip, at, l.mapToGlobal(at));
    QApplication::sendEvent(&l, &help);
    QTRY_COMPARE(QToolTip::text(), title);
  }

  // A title that holds a figure is never elided: narrower than it, it is scaled down to
  // 11 px at the least, then wraps at word ends onto more rows, and the bar stands
  // below its last row; the row needs no sideways scroll for it.
  void titleWithAFigureWrapsWhole() {
    BarRow r;
    r.label.parts = {{"Field Continuous Regeneration", true}, {":1234.56(45.6%ATK+789)", false}};
    r.width = 42;
    r.colour = {Swatch::green, 500};
    Shown s({r});
    RowList& l = *s.list;
    const QString title = l.text(0, 0);
    const int oneRow = l.textRect(0, 0).height();
    bool wrapped = false;
    for (const int width : {700, 400, 330, 250}) {
      const QByteArray what = QByteArray::number(width);
      s.w.resize(width, 200);
      QTRY_VERIFY2(l.viewRect(0).width() < width && l.viewRect(0).width() > width - 30, what);
      const QRect view = l.viewRect(0), text = l.textRect(0, 0);
      QCOMPARE(l.shownText(0, 0), title);
      QVERIFY2(view.contains(text), what);
      QVERIFY2(l.textPixelSize(0, 0) >= 11, what);
      QVERIFY2(l.stackRect(0, 0).top() > text.bottom(), what);
      QCOMPARE(l.scrollMaximum(0), 0);
      wrapped |= text.height() > oneRow;
    }
    QVERIFY(wrapped);
  }

  // Rows scrolled sideways: new values of the same row keep the scroll, a row given
  // another row starts at its left edge, and toLeftEdge() takes every row back.
  void rowShowingAnotherRowStartsAtItsLeftEdge() {
    Shown s({givenRow(50000, 60000, 90000, Swatch::red), namedRow("Vaulting Fist DMG", 50000, 60000, 90000)});
    RowList& l = *s.list;
    QTRY_VERIFY(l.scrollMaximum(0) > 0 && l.scrollMaximum(1) > 0);
    const int x = l.stackRect(0, 0).x();
    for (int row : {0, 1}) l.setScrollValue(row, l.scrollMaximum(row));
    const int scrolled = l.scrollValue(0);
    QVERIFY(scrolled > 0);
    QCOMPARE(l.scrollBar(0)->value(), scrolled);
    QCOMPARE(l.stackRect(0, 0).x(), x - scrolled);  // as scrolled
    QVERIFY(l.scrollValue(1) > 0);

    l.setItems({givenRow(50000, 61000, 92000, Swatch::red), namedRow("Frostflake Arrow DMG", 40000, 60000, 90000)},
               false);
    QCOMPARE(l.scrollValue(0), scrolled);
    QCOMPARE(l.scrollValue(1), 0);
    QCOMPARE(l.scrollBar(1)->value(), 0);

    l.setScrollValue(1, l.scrollMaximum(1));
    QVERIFY(l.scrollValue(1) > 0);
    l.toLeftEdge();
    for (int row : {0, 1}) {
      QCOMPARE(l.scrollValue(row), 0);
      QCOMPARE(l.scrollBar(row)->value(), 0);
    }
    QCOMPARE(l.stackRect(0, 0).x(), x);
  }

  // Sideways turns of the wheel and shift + wheel over a row, or over its scroll bar,
  // scroll that row; plain turns scroll the view around the list.
  void wheelScrollsTheRowOrTheViewAround() {
    struct Case {
      const char* name;
      QPoint angle;
      Qt::KeyboardModifiers modifiers;
      bool rowScrolls;
    };
    const Case cases[] = {{"sideways", {-120, 0}, Qt::NoModifier, true},
                          {"shift", {0, -120}, Qt::ShiftModifier, true},
                          {"vertical", {0, -120}, Qt::NoModifier, false}};
    for (const Case& c : cases)
      for (const bool overBar : {false, true}) {
        const QByteArray name = QByteArray(c.name) + (overBar ? " over the bar" : " over the row");
        TileStates tiles;
        QScrollArea area;
        auto* list = new RowList(RowText::selectable, &tiles);
        std::vector<ItemModel> items;
        for (int i = 0; i < 4; ++i) items.emplace_back(namedRow("Hit " + std::to_string(i), 50000, 60000, 90000));
        list->setItems(items, false);
        area.setWidget(list);
        area.setWidgetResizable(true);
        area.resize(300, 150);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QTRY_VERIFY(list->scrollMaximum(1) > 0);
        QVERIFY(area.verticalScrollBar()->maximum() > 0);
        QWidget* over = overBar ? static_cast<QWidget*>(list->scrollBar(1)) : list;
        QVERIFY(over);
        const QPoint at = overBar ? over->rect().center() : list->viewRect(1).center();
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), c.angle, Qt::NoButton, c.modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(over, &wheel);
        QVERIFY2((list->scrollValue(1) > 0) == c.rowScrolls, name);
        QVERIFY2((area.verticalScrollBar()->value() > 0) == !c.rowScrolls, name);
        QCOMPARE(list->scrollValue(0), 0);
      }
  }

  // Tab moves the focus through the rows and tile heads, then out of the list; the left
  // and right keys scroll the focused row, Space opens the focused tile.
  void keysMoveThroughRowsAndTiles() {
    TileModel tile;
    tile.key = "tile";
    tile.head = {namedRow("Head", 1, 1, 1)};
    tile.children = {namedRow("Child", 1, 1, 1)};
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    TileStates tiles;
    auto* list = new RowList(RowText::selectable, &tiles);
    list->setItems({namedRow("Wide", 50000, 60000, 90000), tile}, false);
    auto* after = new QPushButton("after");
    lay->addWidget(list);
    lay->addWidget(after);
    window.resize(300, 300);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(list->scrollMaximum(0) > 0);

    list->setFocus(Qt::TabFocusReason);  // the first stop: the wide row
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Right);
    QVERIFY(list->scrollValue(0) > 0);
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(list->scrollValue(0), 0);
    QTest::keyClick(list, Qt::Key_Space);  // a row: nothing opens
    QVERIFY(!list->isTileOpen("tile"));

    QTest::keyClick(list, Qt::Key_Tab);  // the tile's head
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->scrollValue(0), 0);
    QTest::keyClick(list, Qt::Key_Space);
    QVERIFY(list->isTileOpen("tile"));
    QTest::keyClick(list, Qt::Key_Tab);  // the child, shown now
    QVERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Tab);  // out of the list
    QTRY_VERIFY(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);  // back in, at the last stop
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Backtab);
    QTest::keyClick(list, Qt::Key_Return);  // the head again: closes
    QVERIFY(!list->isTileOpen("tile"));
  }

  void valueRowShowsItsTitleAndBar() {
    BarRow r;
    r.label.parts = {{"ATK", true}, {": 1234", false}};
    r.width = 42;
    r.colour = {Swatch::orange, 500};
    Shown s({r});
    RowList& l = *s.list;
    QCOMPARE(l.rowKind(0), RowList::Kind::bar);
    QCOMPARE(l.text(0, 0), QString("ATK: 1234"));
    QCOMPARE(l.stackCount(0), 1);
    QCOMPARE(l.barLength(0, 0, 0), 42.0);
    QCOMPARE(l.barColour(0, 0, 0), shades::orange().shade(500));
    QVERIFY(l.stackRect(0, 0).top() > l.textRect(0, 0).bottom());
    r.label.parts[1].text = ": 2345";
    r.width = 84;
    l.setItems({r});
    QCOMPARE(l.text(0, 0), QString("ATK: 2345"));
    QCOMPARE(l.barTarget(0, 0, 0), 84.0);
  }

  void labelsFollowTheLanguage() {
    test::ScopedPreferences prefs;
    Shown s({givenRow(10, 10, 10, Swatch::red)});
    RowList& l = *s.list;
    const int c0 = RowList::caption(0);
    Translator::instance().setLocale("zh_CN", nullptr);
    l.retranslate();
    QVERIFY(l.text(0, c0) != QString("Non-Crit:"));
    QVERIFY(l.text(0, c0).endsWith(':'));
    QVERIFY(!l.text(0, 0).startsWith("Vacuum Blade"));
    Translator::instance().setLocale("en", nullptr);
    l.retranslate();
    QCOMPARE(l.text(0, c0), QString("Non-Crit:"));
    QCOMPARE(l.text(0, 0), QString("Vacuum Blade:(80%)"));
  }
};

QTEST_MAIN(SkillDamageWidgetsTest)
#include "skill_damage_widgets_test.moc"
