// Rows shown under a layout hold are in place when the hold ends, where they would have
// ended without it, and the layouts around are held until the outermost hold ends.

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include <map>
#include <vector>

#include "widgets/paint/layout_hold.h"

using namespace talmora;

namespace {

// A window with a column inside a box, as the panels nest their lists.
struct Column {
  QWidget window;
  QWidget* box;
  QWidget* list;
  QVBoxLayout* rows;

  Column() {
    auto* outer = new QVBoxLayout(&window);
    box = new QWidget(&window);
    outer->addWidget(box);
    auto* inner = new QVBoxLayout(box);
    list = new QWidget(box);
    inner->addWidget(list);
    rows = new QVBoxLayout(list);
    window.resize(300, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }

  // A row with a layout of its own, made after the window is shown.
  QWidget* makeRow(int n) {
    auto* row = new QWidget(list);
    auto* l = new QVBoxLayout(row);
    l->addWidget(new QLabel(QStringLiteral("row %1").arg(n), row));
    rows->addWidget(row);
    return row;
  }

  std::vector<QRect> geometries() const {
    std::vector<QRect> out;
    for (QWidget* w : list->findChildren<QWidget*>()) out.push_back(w->geometry());
    return out;
  }
};

void settle() {
  for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents();
}

// A column in a scroll area, as the panels show their cards: rows of wrapping text,
// whose heights follow their width, packed at the top or sharing the list's height, in a
// window where they overflow or have room.
struct ScrolledColumn {
  QWidget window;
  QScrollArea* area;
  QWidget* list;
  QVBoxLayout* rows;
  bool packed;

  ScrolledColumn(bool packedAtTop, int height) : packed(packedAtTop) {
    auto* outer = new QVBoxLayout(&window);
    auto* box = new QWidget(&window);
    outer->addWidget(box);
    auto* inner = new QVBoxLayout(box);
    area = new QScrollArea(box);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    inner->addWidget(area);
    list = new QWidget;
    rows = new QVBoxLayout(list);
    if (packed) rows->addStretch();
    area->setWidget(list);
    window.resize(300, height);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }

  QWidget* makeRow(int n) {
    auto* row = new QWidget(list);
    auto* l = new QVBoxLayout(row);
    auto* label = new QLabel(text(n, 1), row);
    label->setWordWrap(true);
    l->addWidget(label);
    rows->insertWidget(rows->count() - (packed ? 1 : 0), row);  // above the stretch
    return row;
  }

  static QString text(int n, int words) {
    return QStringLiteral("row %1 ").arg(n) + QStringLiteral("with many words ").repeated(words);
  }

  std::vector<QRect> geometries() const {
    std::vector<QRect> out;
    for (QWidget* w : list->findChildren<QWidget*>()) out.push_back(w->geometry());
    out.push_back(list->geometry());
    return out;
  }
};

// Counts the places each widget under a root takes: a move or resize to where it
// already is (as a first show sends) is no new place.
class PlaceCounter : public QObject {
public:
  explicit PlaceCounter(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
      last_[w] = w->geometry();
      w->installEventFilter(this);
    }
  }

  int most() const {
    int m = 0;
    for (const auto& [w, n] : places_) m = std::max(m, n);
    return m;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Move && event->type() != QEvent::Resize) return false;
    const QRect now = static_cast<QWidget*>(watched)->geometry();
    if (last_[watched] != now) ++places_[watched];
    last_[watched] = now;
    return false;
  }

private:
  std::map<QObject*, QRect> last_;
  std::map<QObject*, int> places_;
};

}  // namespace

class LayoutHoldTest : public QObject {
  Q_OBJECT

  static void columns() {
    QTest::addColumn<bool>("packed");
    QTest::addColumn<int>("height");
    QTest::newRow("packed, overflowing") << true << 200;
    QTest::newRow("packed, with room") << true << 400;
    QTest::newRow("sharing, overflowing") << false << 200;
    QTest::newRow("sharing, with room") << false << 400;
  }

private slots:
  void rowsEndWhereTheyWouldWithoutAHold() {
    Column plain;
    for (int n = 0; n < 6; ++n) plain.makeRow(n)->show();
    settle();

    Column held;
    {
      LayoutHold hold;
      for (int n = 0; n < 6; ++n) hold.show(held.makeRow(n));
      // Nothing around is laid out while held.
      QVERIFY(!held.rows->isEnabled());
      QVERIFY(!held.window.layout()->isEnabled());
    }
    QVERIFY(held.rows->isEnabled());
    QVERIFY(held.window.layout()->isEnabled());
    // Laid out on release: in place before any posted event is delivered.
    QCOMPARE(held.geometries(), plain.geometries());
    settle();
    QCOMPARE(held.geometries(), plain.geometries());
    QVERIFY(held.list->findChildren<QLabel*>().front()->isVisible());
  }

  // Released, the layouts run outermost first: no row is placed at a size it does not
  // keep, even through a scroll area that sizes its widget to the rows.
  void eachRowIsPlacedOnce_data() { columns(); }
  void eachRowIsPlacedOnce() {
    QFETCH(bool, packed);
    QFETCH(int, height);
    ScrolledColumn plain(packed, height);
    for (int n = 0; n < 8; ++n) plain.makeRow(n)->show();
    settle();

    ScrolledColumn held(packed, height);
    std::vector<QWidget*> made;
    for (int n = 0; n < 8; ++n) made.push_back(held.makeRow(n));
    PlaceCounter counter(&held.window);
    {
      LayoutHold hold;
      for (QWidget* row : made) hold.show(row);
    }
    settle();
    QCOMPARE(held.geometries(), plain.geometries());
    QCOMPARE(counter.most(), 1);
  }

  // A scroll area keeps its size whatever its widget holds, unless it is set to follow
  // it: the layouts around it are held only then.
  void holdsUpToAScrollAreaThatKeepsItsSize_data() {
    QTest::addColumn<bool>("follows");
    QTest::newRow("keeps its size") << false;
    QTest::newRow("follows its widget") << true;
  }
  void holdsUpToAScrollAreaThatKeepsItsSize() {
    QFETCH(bool, follows);
    ScrolledColumn c(true, 400);
    if (follows) c.area->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    QWidget* row = c.makeRow(0);
    {
      LayoutHold hold;
      hold.show(row);
      QVERIFY(!c.rows->isEnabled());
      QCOMPARE(c.window.layout()->isEnabled(), !follows);
    }
    QVERIFY(c.window.layout()->isEnabled());
    settle();
    QVERIFY(row->isVisible());
    QCOMPARE(row->width(), c.list->width() - c.rows->contentsMargins().left() - c.rows->contentsMargins().right());
  }

  void anInnerHoldJoinsTheOuterOne() {
    Column c;
    QWidget* row = nullptr;
    {
      LayoutHold outer;
      {
        LayoutHold inner;
        row = c.makeRow(0);
        inner.show(row);
      }
      // Still held: the inner hold ended inside the outer one.
      QVERIFY(!c.rows->isEnabled());
      QVERIFY(!row->layout()->isEnabled());
    }
    QVERIFY(c.rows->isEnabled());
    QVERIFY(row->layout()->isEnabled());
    settle();
    QVERIFY(row->isVisible());
    QVERIFY(row->geometry().width() > 0);
    // The row's own layout placed its label at the row's final width.
    QCOMPARE(row->findChild<QLabel*>()->width(), row->layout()->contentsRect().width());
  }

  void holdsNothingUntilAChildIsShown() {
    Column c;
    LayoutHold hold;
    QVERIFY(c.rows->isEnabled());
    QVERIFY(c.window.layout()->isEnabled());
  }

  // Letters name widgets; "abc" -> "cab" moves c to the front, keeps a and b.
  void placesWidgetsInOrderKeepingItems_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("unchanged") << "abc"
                               << "abc";
    QTest::newRow("one moved up") << "abc"
                                  << "cab";
    QTest::newRow("reversed") << "abcd"
                              << "dcba";
    QTest::newRow("new ones between") << "ac"
                                      << "abcd";
    QTest::newRow("some gone") << "abcd"
                               << "bd";
    QTest::newRow("all new") << "ab"
                             << "xy";
    QTest::newRow("emptied") << "abc"
                             << "";
  }
  void placesWidgetsInOrderKeepingItems() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    std::map<QChar, QWidget*> widgets;
    for (QChar c : QStringLiteral("abcdxy")) widgets[c] = new QLabel(QString(c), &host);
    std::map<QWidget*, QLayoutItem*> items;
    for (QChar c : from) layout->addWidget(widgets[c]);
    for (int i = 0; i < layout->count(); ++i) items[layout->itemAt(i)->widget()] = layout->itemAt(i);

    std::vector<QWidget*> order;
    for (QChar c : to) order.push_back(widgets[c]);
    placeInOrder(layout, order);

    QCOMPARE(layout->count(), int(order.size()));
    for (int i = 0; i < layout->count(); ++i) {
      QCOMPARE(layout->itemAt(i)->widget(), order[std::size_t(i)]);
      // A widget that was in the layout keeps its item (and the sizes it measured).
      if (items.count(order[std::size_t(i)])) QCOMPARE(layout->itemAt(i), items[order[std::size_t(i)]]);
    }
  }

  void aLayoutDeletedWhileHeldIsSkipped() {
    Column c;
    {
      LayoutHold hold;
      QWidget* row = c.makeRow(0);
      hold.show(row);
      delete row;
    }
    settle();
    QVERIFY(c.rows->isEnabled());
  }
};

QTEST_MAIN(LayoutHoldTest)
#include "layout_hold_test.moc"
