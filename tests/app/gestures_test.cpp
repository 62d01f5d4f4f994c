#include <QtTest>

#include <QMouseEvent>
#include <QWidget>

#include "services/gestures.h"

using talmora::AxisDirection;
using talmora::Gesture;
using talmora::GestureLine;
using talmora::GestureSequence;

namespace {

struct Recorder {
  std::vector<bool> calls;
  GestureSequence make() {
    return GestureSequence(
        {std::make_shared<GestureLine>(AxisDirection::right), std::make_shared<GestureLine>(AxisDirection::left)},
        [this](bool ok) { calls.push_back(ok); });
  }
};

void feed(GestureSequence& s, double dx, double dy, int steps) {
  for (int i = 0; i < steps; ++i) s.dragUpdate(QPointF(dx, dy));
}

}  // namespace

class GesturesTest : public QObject {
  Q_OBJECT
private slots:
  void strokeStartAndCompletionLimits_data() {
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<int>("startStep");
    QTest::addColumn<int>("completeStep");
    // With unit steps the stroke starts at step 25 and, counting that step
    // again, completes at step 125 (sum 101).
    QTest::newRow("right") << int(AxisDirection::right) << 1.0 << 0.0 << 25 << 125;
    QTest::newRow("left") << int(AxisDirection::left) << -1.0 << 0.0 << 25 << 125;
    QTest::newRow("up") << int(AxisDirection::up) << 0.0 << -1.0 << 25 << 125;
    QTest::newRow("down") << int(AxisDirection::down) << 0.0 << 1.0 << 25 << 125;
  }
  void strokeStartAndCompletionLimits() {
    QFETCH(int, direction);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(int, startStep);
    QFETCH(int, completeStep);
    GestureLine line(static_cast<AxisDirection>(direction));
    int started = 0, completed = 0;
    for (int step = 1; step <= 200 && !completed; ++step) {
      line.update(QPointF(dx, dy));
      if (line.started && !started) started = step;
      if (line.completed) completed = step;
    }
    QCOMPARE(started, startStep);
    QCOMPARE(completed, completeStep);
    QVERIFY(!line.failed);
  }

  void exactLimits() {
    GestureLine line(AxisDirection::right);
    line.update(QPointF(25, 0));  // exactly 25 starts, and is counted again
    QVERIFY(line.started);
    line.update(QPointF(75, 0));  // sum exactly 100: not complete
    QVERIFY(!line.completed);
    line.update(QPointF(0.5, 0));
    QVERIFY(line.completed);
    // A completed stroke can still fail, and never uncompletes.
    line.update(QPointF(0, 40));
    QVERIFY(line.failed);
    QVERIFY(line.completed);
    line.reset();
    QVERIFY(!line.started && !line.completed && !line.failed);
  }

  void rightThenLeftCompletesOnce() {
    Recorder r;
    auto s = r.make();
    s.dragStart();
    feed(s, 10, 0.2, 13);   // 130 right
    feed(s, -10, 0.2, 13);  // 130 left
    QCOMPARE(r.calls, std::vector<bool>{true});
    s.dragEnd();
    QCOMPARE(r.calls, std::vector<bool>{true});
  }

  void dragEndingEarlyReportsFalse() {
    Recorder r;
    auto s = r.make();
    s.dragStart();
    feed(s, 1, 0, 124);
    s.dragEnd();
    QCOMPARE(r.calls, std::vector<bool>{false});
  }

  void driftFailsFirstStrokeButKeepsTracking() {
    Recorder r;
    auto s = r.make();
    s.dragStart();
    feed(s, 10, 0, 3);   // started
    feed(s, 10, 4, 10);  // 40 down: fails
    QVERIFY(s.tracking());
    s.dragEnd();
    QCOMPARE(r.calls, std::vector<bool>{false});
  }

  void driftBetweenStrokesEndsSilently_data() {
    QTest::addColumn<double>("dy");
    QTest::newRow("up") << -4.0;
    QTest::newRow("down") << 4.0;
  }
  void driftBetweenStrokesEndsSilently() {
    QFETCH(double, dy);
    Recorder r;
    auto s = r.make();
    s.dragStart();
    feed(s, 10, 0, 13);  // right stroke complete
    QCOMPARE(s.index(), 1);
    feed(s, 0, dy, 10);  // drift 40 before the left stroke starts
    QVERIFY(!s.tracking());
    s.dragEnd();
    QVERIFY(r.calls.empty());
  }

  void newDragResetsStrokes() {
    Recorder r;
    auto s = r.make();
    s.dragStart();
    feed(s, 10, 0, 13);
    s.dragEnd();
    s.dragStart();
    feed(s, -10, 0, 13);  // left alone does not complete the gesture
    s.dragEnd();
    QCOMPARE(r.calls, (std::vector<bool>{false, false}));
  }

  void detectorWatchesMouseDragsOnChildren() {
    QWidget area;
    area.resize(400, 200);
    auto* child = new QWidget(&area);
    child->setGeometry(0, 0, 400, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    std::vector<bool> calls;
    talmora::CustomGestureDetector detector(
        &area,
        {std::make_shared<GestureLine>(AxisDirection::right), std::make_shared<GestureLine>(AxisDirection::left)},
        [&](bool ok) { calls.push_back(ok); });
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs) {
      QMouseEvent ev(type, QPointF(p), QPointF(child->mapToGlobal(p)), b, bs, Qt::NoModifier);
      QApplication::sendEvent(child, &ev);
    };
    send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    for (int x = 110; x <= 240; x += 10) send(QEvent::MouseMove, {x, 100}, Qt::NoButton, Qt::LeftButton);
    for (int x = 230; x >= 100; x -= 10) send(QEvent::MouseMove, {x, 100}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(calls, std::vector<bool>{true});
  }
};

QTEST_MAIN(GesturesTest)
#include "gestures_test.moc"
