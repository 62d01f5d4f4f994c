// The count-down button: shrinking, ticking, growing back, taps while busy.
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/logging.h"
#include "support/animation_clock.h"
#include "support/at_rest.h"
#include "widgets/countdown_button.h"

using namespace talmora;

namespace {

// Plays the button's owner. Each tap is recorded with the state it came in, and the latest start
// and stop operations are kept, so the tests drive the countdown themselves by calling start and
// stop.
struct Owner {
  std::vector<ButtonState> taps;
  ArgonTimerButton::StartOperation start;
  ArgonTimerButton::StopOperation stop;

  std::unique_ptr<ArgonTimerButton> make() {
    // The idle content and the loader labels carry object names so a test can tell which one the
    // button is showing.
    auto* child = new QLabel("import");
    child->setObjectName("idleChild");
    return std::make_unique<ArgonTimerButton>(
        child, QColor(Qt::blue),
        [](int seconds) {
          auto* l = new QLabel(QString::number(seconds));
          l->setObjectName("loaderView");
          return l;
        },
        [this](const ArgonTimerButton::StartOperation& s, const ArgonTimerButton::StopOperation& p, ButtonState b) {
          taps.push_back(b);
          start = s;
          stop = p;
        });
  }
};

QString shown(const ArgonTimerButton& b) {
  // Gives an empty string when the content is not a QLabel.
  auto* label = qobject_cast<QLabel*>(b.content());
  return label ? label->text() : QString();
}

}  // namespace

class CountdownButtonTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
    // Log lines are collected so tests can clear log_ and find the single startTimer or stopTimer
    // entry. cleanupTestCase resets the sink so it no longer refers to this object.
    logging::logger().setSink([this](const std::string& line) { log_.push_back(line); });
  }
  void cleanupTestCase() { logging::logger().setSink({}); }

  void stateNames() {
    QCOMPARE(toString(ButtonState::Idle), QString("ButtonState.Idle"));
    QCOMPARE(toString(ButtonState::Busy), QString("ButtonState.Busy"));
  }

  void countsDownAndGrowsBack() {
    Owner owner;
    auto button = owner.make();
    button->show();
    // At rest the button is 200×30, and it can shrink down to 30 px.
    QCOMPARE(button->width(), 200);
    QCOMPARE(button->height(), 30);
    QCOMPARE(button->minWidth(), 30.0);
    button->click();
    QVERIFY(owner.taps == std::vector<ButtonState>{ButtonState::Idle});

    log_.clear();
    test::AnimationClock clock;
    // Read against timers started with the count, which fall due in order however late the
    // event loop comes to them: 2, 1, 0 one second apart, then a tick that stops.
    QStringList seen;
    std::vector<bool> ticking;
    for (int at : {500, 1500, 2500, 3500})
      QTimer::singleShot(at, Qt::PreciseTimer, button.get(), [&] {
        seen << shown(*button);
        ticking.push_back(button->ticking());
      });
    // Starting a count of 2 logs startTimer, turns the state Busy and shows "2" at once.
    owner.start(2);
    QVERIFY(log_.size() == 1 && log_[0].find("startTimer") != std::string::npos);
    QCOMPARE(toString(button->state()), toString(ButtonState::Busy));
    QCOMPARE(shown(*button), QString("2"));
    // Shrinks into a circle over 450 ms.
    clock.step(350);
    QVERIFY(button->width() > 30);
    clock.step(100);
    QCOMPARE(button->width(), 30);
    // 15 is half the 30 px height, so the shrunken button is a circle.
    QCOMPARE(button->cornerRadius(), 15.0);
    // The sampling timers run on real time, not on the stepped clock, so this waits for the first
    // three samples.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 3, test::kEventWaitMs);
    QCOMPARE(seen, (QStringList{"2", "1", "0"}));  // the loader's 0 while growing back
    QCOMPARE(button->secondsLeft(), 0);
    QCOMPARE(toString(button->state()), toString(ButtonState::Busy));
    // Back to the child over 450 ms.
    clock.step(450);
    QCOMPARE(toString(button->state()), toString(ButtonState::Idle));
    QCOMPARE(button->width(), 200);
    QCOMPARE(button->content()->objectName(), QString("idleChild"));
    // The tick after 0 stops the timer.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 4, test::kEventWaitMs);
    QCOMPARE(ticking, (std::vector<bool>{true, true, true, false}));
  }

  void tapWhileBusyIsHandedToTheOwner() {
    Owner owner;
    auto button = owner.make();
    button->click();
    // The second click is reported as Busy. The owner only records it, so the count of 100 is
    // untouched.
    owner.start(100);
    button->click();
    QVERIFY(owner.taps == (std::vector<ButtonState>{ButtonState::Idle, ButtonState::Busy}));
    QCOMPARE(button->secondsLeft(), 100);  // the owner did nothing with it
  }

  void stopShowsZeroAtOnceAndGrowsBackWithin450ms() {
    Owner owner;
    auto button = owner.make();
    button->show();
    button->click();
    test::AnimationClock clock;
    owner.start(100);
    clock.step(450);
    QCOMPARE(button->width(), 30);
    log_.clear();
    // Stopping logs stopTimer, shows 0 and stops ticking at once. The grow-back still takes the
    // full 450 ms: Busy at 350, Idle and 200 px wide at 450.
    owner.stop();
    QVERIFY(log_.size() == 1 && log_[0].find("stopTimer") != std::string::npos);
    QCOMPARE(button->secondsLeft(), 0);
    QCOMPARE(shown(*button), QString("0"));
    QVERIFY(!button->ticking());
    clock.step(350);
    QCOMPARE(toString(button->state()), toString(ButtonState::Busy));
    clock.step(100);
    QCOMPARE(toString(button->state()), toString(ButtonState::Idle));
    QCOMPARE(button->width(), 200);
  }

  void tornDownBeforeAnyPress() {
    // The QPointer clears itself when the button is deleted. Null here shows the unique_ptr
    // destroyed a button that was never pressed.
    QPointer<ArgonTimerButton> guard;
    {
      Owner owner;
      auto button = owner.make();
      guard = button.get();
      button->show();
    }
    QVERIFY(guard.isNull());
  }

  void startOperationOutlivingTheButtonIsHarmless() {
    Owner owner;
    {
      auto button = owner.make();
      button->click();
    }
    // The kept operations are called after the button is gone. The test only checks these calls
    // return.
    owner.start(5);
    owner.stop();
  }

private:
  std::vector<std::string> log_;
};

QTEST_MAIN(CountdownButtonTest)
#include "countdown_button_test.moc"
