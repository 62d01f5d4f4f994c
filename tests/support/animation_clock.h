#pragma once

#include <QAbstractAnimation>
#include <QCoreApplication>

namespace talmora::test {

// While it lives, every animation of this thread moves only when step() says: a check of
// a bar halfway, or of an animation's end, reads the state at a time the test chose, not
// whatever time a busy machine let pass.
class AnimationClock : public QAnimationDriver {
public:
  AnimationClock() { install(); }
  ~AnimationClock() override { uninstall(); }

  qint64 elapsed() const override { return now_; }
  // Moves the animations' time on by `ms` and brings each running one to it. An animation
  // started since the last step joins the clock on a later turn of the event loop: the
  // posted calls that bring it in are delivered first.
  void step(int ms) {
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    now_ += ms;
    advance();
  }

protected:
  // The first animation to run starts the clock at 0, as the usual driver does.
  void start() override {
    now_ = 0;
    QAnimationDriver::start();
  }

private:
  qint64 now_ = 0;
};

}  // namespace talmora::test
