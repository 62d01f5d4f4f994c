/*
 * Drives a button that morphs between a wide bar and a round count-down badge. A tap hands the
 * owner guarded start and stop operations plus the current state. startCountdown marks the button
 * busy and runs a linear 0..1 animation and a one-second timer. Every change goes through
 * updateBody, which swaps the idle child for a loader view built for the current seconds, starts
 * the reverse animation once the count is zero, and resizes the widget to the eased width. The
 * animation's finished handler returns the state to idle after the reverse run, so the state stays
 * busy while the button grows back.
 */
#include "widgets/countdown_button.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

#include "catalogue/logging.h"

namespace talmora {

QString toString(ButtonState state) {
  return state == ButtonState::Idle ? QStringLiteral("ButtonState.Idle") : QStringLiteral("ButtonState.Busy");
}

ArgonTimerButton::ArgonTimerButton(QWidget* child, const QColor& color, Loader loader, OnTap onTap, QWidget* parent)
    : QAbstractButton(parent), child_(child), color_(color), loader_(std::move(loader)), onTap_(std::move(onTap)) {
  setObjectName("argonTimerButton");
  setCursor(Qt::PointingHandCursor);
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  if (child_) {
    child_->setParent(this);
    // Mouse events pass through the child to the button underneath, so taps on the child still
    // emit clicked.
    child_->setAttribute(Qt::WA_TransparentForMouseEvents);
    lay->addWidget(child_, 0, Qt::AlignCenter);
  }

  controller_ = new QVariantAnimation(this);
  controller_->setEasingCurve(QEasingCurve::Linear);
  // Every animation frame stores the raw linear value and rebuilds the body, which resizes the
  // widget and repaints it.
  connect(controller_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    controllerValue_ = v.toDouble();
    updateBody();
  });
  connect(controller_, &QVariantAnimation::finished, this, [this] {
    // The stored value is set to the exact target when a run ends, so later distance checks in
    // animateTo start from 0 or 1.
    controllerValue_ = target_;
    // Back at the start: the button is idle again.
    if (target_ == 0) btn_ = ButtonState::Idle;
    updateBody();
  });

  connect(this, &QAbstractButton::clicked, this, [this] {
    if (!onTap_) return;
    // The operations hold a guarded pointer, so an owner that keeps them and calls them after the
    // button is gone does nothing.
    QPointer<ArgonTimerButton> self(this);
    const StartOperation start = [self](int seconds) {
      if (self) self->startCountdown(seconds);
    };
    const StopOperation stop = [self] {
      if (self) self->stopCountdown();
    };
    onTap_(start, stop, btn_);
  });
  updateBody();
}

ArgonTimerButton::~ArgonTimerButton() {
  if (timer_) timer_->stop();
  controller_->stop();
}

double ArgonTimerButton::animationValue() const {
  // The eased value shapes width and radius; the linear controller value only sets the timing.
  static const QEasingCurve curve(QEasingCurve::InOutCirc);
  return curve.valueForProgress(controllerValue_);
}

// Eased interpolation from kWidth to minWidth_: with 200 and 30, an eased value of 0.5 gives 200 +
// (30 - 200) * 0.5 = 115.
double ArgonTimerButton::currentWidth() const { return kWidth + (minWidth_ - kWidth) * animationValue(); }

// The radius goes from 5 to 15, half of kHeight 30, so the collapsed 30-wide body paints as a
// circle.
double ArgonTimerButton::cornerRadius() const { return kBorderRadius + (15 - kBorderRadius) * animationValue(); }

QWidget* ArgonTimerButton::content() const {
  if (btn_ == ButtonState::Idle) return child_;
  return loaderView_;
}

bool ArgonTimerButton::ticking() const { return timer_ && timer_->isActive(); }

QSize ArgonTimerButton::sizeHint() const { return {static_cast<int>(std::lround(currentWidth())), kHeight}; }

void ArgonTimerButton::setColor(const QColor& color) {
  color_ = color;
  update();
}

void ArgonTimerButton::startCountdown(int seconds) {
  // A count of 0 goes busy and straight back: updateBody finds no seconds left and reverses, and
  // from a controller value of 0 animateTo ends the busy state at once; the timer still starts and
  // stops itself on its first tick.
  logging::logger().info("startTimer");
  // The count is set first: the animation redraws the body as soon as it starts.
  secondsLeft_ = seconds;
  animateForward();
  updateBody();
  if (timer_) timer_->stop();  // one tick source at a time
  if (!timer_) {
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &ArgonTimerButton::tick);
  }
  timer_->start();
}

void ArgonTimerButton::stopCountdown() {
  logging::logger().info("stopTimer");
  secondsLeft_ = 0;
  updateBody();
  if (timer_) timer_->stop();
}

void ArgonTimerButton::tick() {
  // The count reaching zero makes updateBody start the reverse; the timer itself stops on the
  // following tick, the one that finds zero.
  if (secondsLeft_ > 0) {
    --secondsLeft_;
  } else {
    timer_->stop();
  }
  updateBody();
}

// Both only change the state; the body follows on the next updateBody().
void ArgonTimerButton::animateForward() {
  btn_ = ButtonState::Busy;
  animateTo(1);
}

void ArgonTimerButton::animateReverse() { animateTo(0); }

void ArgonTimerButton::animateTo(double target) {
  // A run already heading to the same target keeps going, so a second start while shrinking into
  // the badge does not restart it.
  if (target_ == target && controller_->state() == QAbstractAnimation::Running) return;
  target_ = target;
  controller_->stop();
  // Duration scales with the remaining distance: reversing from a controller value of 0.4 takes
  // 450 * 0.4 = 180 ms, and never less than 1 ms.
  const double distance = std::abs(target - controllerValue_);
  // Already at the target: no animation runs, so finished never fires, and the idle reset it would
  // do happens here.
  if (distance == 0) {
    if (target == 0) btn_ = ButtonState::Idle;
    return;
  }
  controller_->setStartValue(controllerValue_);
  controller_->setEndValue(target);
  controller_->setDuration(std::max(1, static_cast<int>(std::lround(kAnimationMs * distance))));
  controller_->start();
}

void ArgonTimerButton::updateBody() {
  auto* lay = static_cast<QHBoxLayout*>(layout());
  if (btn_ == ButtonState::Busy) {
    // target_ != 0 keeps the reverse from being requested again once it is under way.
    if (secondsLeft_ == 0 && target_ != 0) animateReverse();
  }
  // animateReverse may have ended the busy state at once.
  if (btn_ == ButtonState::Busy) {
    if (child_) child_->hide();
    // The loader view is rebuilt only when the seconds differ from those it was made for;
    // loaderFor_ is -1 while idle, so the first busy pass always builds one.
    if (!loaderView_ || loaderFor_ != secondsLeft_) {
      dropLoaderView();
      loaderView_ = loader_ ? loader_(secondsLeft_) : nullptr;
      loaderFor_ = secondsLeft_;
      if (loaderView_) {
        loaderView_->setParent(this);
        loaderView_->setAttribute(Qt::WA_TransparentForMouseEvents);
        lay->addWidget(loaderView_, 0, Qt::AlignCenter);
        loaderView_->show();
      }
    }
  } else {
    dropLoaderView();
    loaderFor_ = -1;
    if (child_) child_->show();
  }
  // Fixing the size on every pass makes the layout follow the animated width; the height stays
  // kHeight.
  setFixedSize(static_cast<int>(std::lround(currentWidth())), kHeight);
  update();
}

void ArgonTimerButton::dropLoaderView() {
  if (!loaderView_) return;
  layout()->removeWidget(loaderView_);
  loaderView_->hide();
  // The view is removed from the layout and hidden now but freed later, and the QPointer is
  // cleared here so the next pass builds a fresh one.
  loaderView_->deleteLater();
  loaderView_ = nullptr;
}

void ArgonTimerButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color_);
  const double r = cornerRadius();
  p.drawRoundedRect(QRectF(rect()), r, r);
}

}  // namespace talmora
