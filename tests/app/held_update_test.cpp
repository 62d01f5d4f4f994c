// Updates held for widgets below what their scroll area shows: which widgets lie below,
// and that a held update runs before the widget is first painted in view, laid out, or
// once the program rests, and never when a newer update or the widget's end came first.

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <vector>

#include "widgets/paint/held_update.h"

using namespace talmora;

namespace {

// A label that notes the text it shows each time it is painted.
class ProbeLabel : public QLabel {
public:
  using QLabel::QLabel;
  QStringList painted;

protected:
  void paintEvent(QPaintEvent* e) override {
    painted << text();
    QLabel::paintEvent(e);
  }
};

// A window of 300 x 350 with a scroll area of ten rows 100 high: rows 0 to 2 show whole,
// row 3 in part, the rest below.
struct Column {
  QWidget window;
  QScrollArea* area;
  std::vector<ProbeLabel*> rows;

  Column() {
    auto* outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    area = new QScrollArea(&window);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    outer->addWidget(area);
    auto* list = new QWidget;
    auto* lay = new QVBoxLayout(list);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    for (int i = 0; i < 10; ++i) {
      auto* row = new ProbeLabel(QStringLiteral("row %1").arg(i), list);
      row->setFixedHeight(100);
      lay->addWidget(row);
      rows.push_back(row);
    }
    area->setWidget(list);
    window.resize(300, 350);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
  }

  // Holds a new text for a row, as a panel does when its update can wait.
  bool update(int row, const QString& text) {
    ProbeLabel* label = rows[static_cast<std::size_t>(row)];
    if (!updateCanWait(label)) {
      label->setText(text);
      return false;
    }
    holdUpdate(label, [label, text] { label->setText(text); });
    return true;
  }

  void scrollTo(int y) {
    area->verticalScrollBar()->setValue(y);
    QCoreApplication::sendPostedEvents();
  }
};

}  // namespace

class HeldUpdateTest : public QObject {
  Q_OBJECT
private slots:
  void cleanup() { runHeldUpdates(); }

  void whatLiesBelowTheView() {
    Column c;
    struct Case {
      int scroll, row;
      bool below;
    };
    const std::vector<Case> cases = {
        {0, 0, false},    // shows whole
        {0, 3, false},    // shows in part
        {0, 4, true},     // starts where the view ends
        {0, 9, true},     //
        {500, 2, false},  // above the view: its height moves what shows
        {500, 8, false},  //
        {500, 9, true},   //
    };
    for (const Case& k : cases) {
      c.scrollTo(k.scroll);
      QCOMPARE(c.area->verticalScrollBar()->value(), k.scroll);
      QVERIFY2(liesBelowView(c.rows[static_cast<std::size_t>(k.row)]) == k.below,
               qPrintable(QStringLiteral("scroll %1, row %2").arg(k.scroll).arg(k.row)));
    }
    // Nothing hidden or in a window not shown lies below: its update runs at once.
    c.rows[9]->hide();
    QVERIFY(!liesBelowView(c.rows[9]));
    QLabel alone;
    alone.move(0, 5000);
    QVERIFY(!liesBelowView(&alone));
  }

  void aHeldUpdateRunsBeforeTheRowIsPaintedInView() {
    Column c;
    QVERIFY(!c.update(1, "one now"));
    QCOMPARE(c.rows[1]->text(), QString("one now"));
    QVERIFY(c.update(6, "six held"));
    QCOMPARE(heldUpdateCount(), 1);
    QCOMPARE(c.rows[6]->text(), QString("row 6"));

    // Row 5 comes up in part: row 6 stays held. Then row 6 shows, and is painted with its
    // new text from the first paint on.
    c.rows[6]->painted.clear();
    c.scrollTo(200);
    QCOMPARE(c.rows[6]->text(), QString("row 6"));
    c.scrollTo(300);
    QCOMPARE(heldUpdateCount(), 0);
    QVERIFY(!c.rows[6]->painted.isEmpty());
    QCOMPARE(c.rows[6]->painted.front(), QString("six held"));
  }

  // An update that grows its row is laid out before the paint: the rows under it are
  // painted in their new places at once.
  void whatAHeldUpdateChangesIsLaidOutBeforeThePaint() {
    Column c;
    ProbeLabel* row = c.rows[5];
    holdUpdate(row, [row] { row->setFixedHeight(150); });
    c.rows[6]->painted.clear();
    c.scrollTo(350);
    QCOMPARE(row->height(), 150);
    QCOMPARE(c.rows[6]->y(), 650);
    QCOMPARE(c.rows[6]->painted.size(), 1);
  }

  void aNewerUpdateOrTheWidgetsEndComesFirst() {
    Column c;
    // A newer held update takes the older one's place.
    QVERIFY(c.update(7, "first"));
    QVERIFY(c.update(7, "second"));
    QCOMPARE(heldUpdateCount(), 1);
    // An update run at once drops the held one: scrolled up, the row shows.
    QVERIFY(c.update(8, "held"));
    c.area->verticalScrollBar()->setValue(600);  // no paint yet
    QVERIFY(!c.update(8, "now"));
    QCOMPARE(heldUpdateCount(), 1);
    runHeldUpdates();
    QCOMPARE(c.rows[7]->text(), QString("second"));
    QCOMPARE(c.rows[8]->text(), QString("now"));

    // A widget gone takes its held update with it.
    c.scrollTo(0);
    int ran = 0;
    QPointer<ProbeLabel> row = c.rows[9];
    holdUpdate(row, [&ran] { ++ran; });
    delete row;
    runHeldUpdates();
    QCOMPARE(ran, 0);
    QCOMPARE(heldUpdateCount(), 0);
  }

  // Held updates run by themselves once none was held for a moment, rows still below
  // the view too, and the updates they make run at once then.
  void theyRunOnceTheProgramRests() {
    Column c;
    ProbeLabel* nine = c.rows[9];
    QVERIFY(c.update(8, "eight"));
    holdUpdate(c.rows[4], [&c, nine] {
      QVERIFY(!c.update(9, "nine"));
      QCOMPARE(nine->text(), QString("nine"));
    });
    QCOMPARE(heldUpdateCount(), 2);
    QTRY_COMPARE(heldUpdateCount(), 0);
    QCOMPARE(c.rows[8]->text(), QString("eight"));
    QCOMPARE(nine->text(), QString("nine"));
    QCOMPARE(c.area->verticalScrollBar()->value(), 0);
  }
};

QTEST_MAIN(HeldUpdateTest)
#include "held_update_test.moc"
