// The count-down button: shrinking, ticking, growing back, taps while busy.
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/logging.h"
#include "widgets/countdown_button.h"

using namespace talmora;

namespace {

struct Owner {
  std::vector<ButtonState> taps;
  ArgonTimerButton::StartOperation start;
  ArgonTimerButton::StopOperation stop;

  std::unique_ptr<ArgonTimerButton> make() {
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
  auto* label = qobject_cast<QLabel*>(b.content());
  return label ? label->text() : QString();
}

}  // namespace

class CountdownButtonTest : public QObject {
  Q_OBJECT
private slots:
  void initTestCase() {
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
    QCOMPARE(button->width(), 200);
    QCOMPARE(button->height(), 30);
    QCOMPARE(button->minWidth(), 30.0);
    button->click();
    QVERIFY(owner.taps == std::vector<ButtonState>{ButtonState::Idle});

    log_.clear();
    owner.start(2);
    QVERIFY(log_.size() == 1 && log_[0].find("startTimer") != std::string::npos);
    QCOMPARE(toString(button->state()), toString(ButtonState::Busy));
    QCOMPARE(shown(*button), QString("2"));
    // Shrinks into a circle within 450 ms.
    QTRY_COMPARE_WITH_TIMEOUT(button->width(), 30, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(button->cornerRadius(), 15.0, 2000);
    // 2, 1, 0 one second apart, then back to the child.
    QTRY_COMPARE_WITH_TIMEOUT(shown(*button), QString("1"), 1500);
    QTRY_COMPARE_WITH_TIMEOUT(button->secondsLeft(), 0, 1500);
    QCOMPARE(shown(*button), QString("0"));  // the loader's 0 while growing back
    QCOMPARE(toString(button->state()), toString(ButtonState::Busy));
    QTRY_COMPARE_WITH_TIMEOUT(toString(button->state()), toString(ButtonState::Idle), 1000);
    QCOMPARE(button->width(), 200);
    QCOMPARE(button->content()->objectName(), QString("idleChild"));
    // The tick after 0 stops the timer.
    QTRY_VERIFY_WITH_TIMEOUT(!button->ticking(), 1500);
  }

  void tapWhileBusyIsHandedToTheOwner() {
    Owner owner;
    auto button = owner.make();
    button->click();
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
    owner.start(100);
    QTRY_COMPARE_WITH_TIMEOUT(button->width(), 30, 2000);
    log_.clear();
    QElapsedTimer clock;
    clock.start();
    owner.stop();
    QVERIFY(log_.size() == 1 && log_[0].find("stopTimer") != std::string::npos);
    QCOMPARE(button->secondsLeft(), 0);
    QCOMPARE(shown(*button), QString("0"));
    QVERIFY(!button->ticking());
    QTRY_COMPARE_WITH_TIMEOUT(toString(button->state()), toString(ButtonState::Idle), 1000);
    QVERIFY(clock.elapsed() < 1000);  // 450 ms of animation, with room for a busy machine
    QCOMPARE(button->width(), 200);
  }

  void tornDownBeforeAnyPress() {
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
    owner.start(5);
    owner.stop();
  }

private:
  std::vector<std::string> log_;
};

QTEST_MAIN(CountdownButtonTest)
#include "countdown_button_test.moc"
