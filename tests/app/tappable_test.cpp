// The one press/release/key handling every tappable card shares: what counts as
// a tap and what does not.

#include <QSignalSpy>
#include <QtTest>

#include "widgets/picker_option.h"
#include "widgets/tap_card.h"
#include "widgets/tappable.h"

using namespace talmora;

class TappableTest : public QObject {
  Q_OBJECT
private slots:
  // Each row presses the left or right button at (10, 10) and releases it at `release`. The card
  // is 100×60, so (500, 10) lies outside it. `taps` is the number of clicked signals the row
  // expects.
  void mouseTaps_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("taps");
    QTest::newRow("left inside") << int(Qt::LeftButton) << QPoint(10, 10) << 1;
    QTest::newRow("left, released outside") << int(Qt::LeftButton) << QPoint(500, 10) << 0;
    QTest::newRow("right inside") << int(Qt::RightButton) << QPoint(10, 10) << 0;
  }
  void mouseTaps() {
    QFETCH(int, button);
    QFETCH(QPoint, release);
    QFETCH(int, taps);
    TapCard card;
    card.resize(100, 60);
    card.show();
    QSignalSpy spy(&card, &Tappable::clicked);
    const auto b = static_cast<Qt::MouseButton>(button);
    QTest::mousePress(&card, b, {}, QPoint(10, 10));
    // Only a left press marks the card as pressed. The release must clear the pressed state in
    // every row, including when it lands outside the card or uses the right button.
    QCOMPARE(card.isPressed(), b == Qt::LeftButton);
    QTest::mouseRelease(&card, b, {}, release);
    QVERIFY(!card.isPressed());
    QCOMPARE(spy.count(), taps);
  }

  // A release with no press on the widget before it is no tap.
  void releaseAloneIsNoTap() {
    TapCard card;
    card.resize(100, 60);
    card.show();
    QSignalSpy spy(&card, &Tappable::clicked);
    QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(spy.count(), 0);
  }

  // Return, Enter and Space each count as one tap. Any other key, here a letter and Escape, gives
  // none.
  void keyTaps_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("taps");
    QTest::newRow("return") << int(Qt::Key_Return) << 1;
    QTest::newRow("enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("letter") << int(Qt::Key_A) << 0;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0;
  }
  void keyTaps() {
    QFETCH(int, key);
    QFETCH(int, taps);
    PickerOption option(QString(), "Option", QSize(20, 20));
    option.show();
    QSignalSpy spy(&option, &Tappable::clicked);
    // keyClick sends a key press and then a key release, so an expected count of one means the
    // pair yields a single clicked signal.
    QTest::keyClick(&option, static_cast<Qt::Key>(key));
    QCOMPARE(spy.count(), taps);
  }
};

QTEST_MAIN(TappableTest)
#include "tappable_test.moc"
