/*
 * Tests the gesture recognizers: one GestureLine stroke's start, completion and failure limits, a
 * GestureSequence of a right stroke then a left stroke that reports a drag's outcome through its
 * callback, and a CustomGestureDetector and TabSwipe driven by mouse events. Recorder builds
 * sequences whose callback appends each outcome to a vector, and feed pushes the same delta
 * repeatedly. Each sequence test opens with dragStart and closes with dragEnd, and compares the
 * recorded outcomes against what the drag should produce.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

#include "widgets/gestures.h"
#include "support/pointer_drag.h"
#include "widgets/stop_slider.h"

using talmora::AxisDirection;
using talmora::Gesture;
using talmora::GestureLine;
using talmora::GestureSequence;

namespace {

// Each callback appends its flag, so the vector shows how many outcomes were reported and in what
// order; the lambda captures this, so the Recorder must outlive the sequence it makes.
struct Recorder {
  std::vector<bool> calls;
  GestureSequence make() {
    return GestureSequence(
        {std::make_shared<GestureLine>(AxisDirection::right), std::make_shared<GestureLine>(AxisDirection::left)},
        [this](bool ok) { calls.push_back(ok); });
  }
};

// Sends the same delta steps times; for example (10, 0.2, 13) moves 130 along x and 2.6 across.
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
    // Stops at the first completed step, or after 200 steps; started keeps only the first step
    // that saw the stroke started.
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
    // 25 counted again plus 75 makes exactly 100, which does not complete; the extra 0.5 makes
    // 100.5, past the limit.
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
    // The report comes as soon as the left stroke completes, before dragEnd, and dragEnd adds no
    // second one.
    QCOMPARE(r.calls, std::vector<bool>{true});
    s.dragEnd();
    QCOMPARE(r.calls, std::vector<bool>{true});
  }

  void dragEndingEarlyReportsFalse() {
    Recorder r;
    auto s = r.make();
    s.dragStart();
    // With unit steps the stroke starts at step 25 and sums 100 by step 124, one short of
    // completing, so dragEnd reports false.
    feed(s, 1, 0, 124);
    s.dragEnd();
    QCOMPARE(r.calls, std::vector<bool>{false});
  }

  void driftFailsFirstStrokeButKeepsTracking() {
    Recorder r;
    auto s = r.make();
    s.dragStart();
    feed(s, 10, 0, 3);   // started
    // Ten steps of 4 down make 40 across the stroke, enough to fail it.
    feed(s, 10, 4, 10);  // 40 down: fails
    // The failed stroke does not end tracking, so dragEnd still reports false.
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
    // Index 1 means the right stroke is complete and the left one is awaited.
    QCOMPARE(s.index(), 1);
    feed(s, 0, dy, 10);  // drift 40 before the left stroke starts
    // Drift before the next stroke starts ends tracking, and no outcome is ever reported for this
    // drag.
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
    // dragStart resets the strokes, so the right stroke from the earlier drag does not count
    // toward this one.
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
    // Events go to the child, not to the area the detector watches, so the test shows drags on
    // children are seen.
    auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons bs) {
      QMouseEvent ev(type, QPointF(p), QPointF(child->mapToGlobal(p)), b, bs, Qt::NoModifier);
      QApplication::sendEvent(child, &ev);
    };
    send(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    // From 100 to 240 is 140 to the right; the next loop returns 140 to the left.
    for (int x = 110; x <= 240; x += 10) send(QEvent::MouseMove, {x, 100}, Qt::NoButton, Qt::LeftButton);
    for (int x = 230; x >= 100; x -= 10) send(QEvent::MouseMove, {x, 100}, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {100, 100}, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(calls, std::vector<bool>{true});
  }

  // A drag that starts on a control taking its own drag (a scroll bar, a slider, a text
  // field, selectable text) is neither the tabs' swipe nor the hidden gesture; one that
  // starts on anything else is both, and presses no button it started on.
  void controlsKeepTheirDrags() {
    struct Case {
      const char* name;
      std::function<QWidget*(QWidget*)> make;
      bool swipes;
    };
    const Case cases[] = {
        {"plain", [](QWidget* p) { return new QWidget(p); }, true},
        {"button", [](QWidget* p) { return new QPushButton("press", p); }, true},
        {"label", [](QWidget* p) { return new QLabel("text", p); }, true},
        {"scroll bar", [](QWidget* p) { return new QScrollBar(Qt::Horizontal, p); }, false},
        {"slider", [](QWidget* p) { return new QSlider(Qt::Horizontal, p); }, false},
        {"stop slider", [](QWidget* p) { return new talmora::StopSlider(0, 10, 10, p); }, false},
        {"line edit", [](QWidget* p) { return new QLineEdit("text", p); }, false},
        {"spin box", [](QWidget* p) { return new QSpinBox(p); }, false},
        {"text edit", [](QWidget* p) { return static_cast<QTextEdit*>(new QTextEdit("text", p))->viewport(); }, false},
        {"selectable label",
         [](QWidget* p) {
           auto* l = new QLabel("text", p);
           l->setTextInteractionFlags(Qt::TextSelectableByMouse);
           return l;
         },
         false},
    };
    for (const Case& c : cases) {
      QWidget window;
      auto* col = new QVBoxLayout(&window);
      auto* tabs = new QTabBar(&window);
      for (const char* t : {"one", "two", "three"}) tabs->addTab(t);
      tabs->setCurrentIndex(1);
      auto* body = new QWidget(&window);
      auto* inside = new QVBoxLayout(body);
      QWidget* control = c.make(body);
      // For the text edit, make returns its viewport, whose parent is the edit itself, so the edit
      // is added to the layout instead.
      inside->addWidget(control->parentWidget() == body ? control : control->parentWidget());
      col->addWidget(tabs);
      col->addWidget(body, 1);
      window.resize(800, 300);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      new talmora::TabSwipe(body, tabs);
      std::vector<bool> hidden;
      talmora::CustomGestureDetector detector(
          body,
          {std::make_shared<GestureLine>(AxisDirection::right), std::make_shared<GestureLine>(AxisDirection::left)},
          [&](bool ok) { hidden.push_back(ok); });
      int clicks = 0;
      // Only the button case counts clicks; a drag starting on it must not press it.
      if (auto* button = qobject_cast<QPushButton*>(control)) connect(button, &QPushButton::clicked, [&] { ++clicks; });
      // 130 to the right, then 260 to the left: the hidden gesture, and a swipe to the next tab.
      const QPoint at = control->mapTo(&window, control->rect().center());
      // The drag passes through three points: 130 right of the start, then 130 left of it, so the
      // left stroke covers 260.
      talmora::test::dragThrough(window.windowHandle(), {at, at + QPoint(130, 0), at - QPoint(130, 0)});
      // A swipe moves from tab 1 to tab 2; a control that keeps its drag leaves tab 1 current.
      QVERIFY2(tabs->currentIndex() == (c.swipes ? 2 : 1), c.name);
      // The hidden gesture reports true once for a swiping start, and nothing at all on a control.
      QVERIFY2(hidden == (c.swipes ? std::vector<bool>{true} : std::vector<bool>{}), c.name);
      QVERIFY2(clicks == 0, c.name);
    }
  }
};

QTEST_MAIN(GesturesTest)
#include "gestures_test.moc"
