#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

#include <functional>

class QTimer;
class QVariantAnimation;

namespace talmora {

enum class ButtonState { Idle, Busy };

// "ButtonState.Idle", "ButtonState.Busy".
QString toString(ButtonState state);

// A button that, once its owner starts a count-down, shrinks into a round badge
// showing the seconds left, counts down once a second, and grows back into the
// button when the count reaches zero or the owner stops it. Every tap is handed to
// the owner with the start and stop operations and the button's state.
class ArgonTimerButton : public QAbstractButton {
  Q_OBJECT
  Q_CLASSINFO("accentRoles", "none")  // paints itself
public:
  using StartOperation = std::function<void(int seconds)>;
  using StopOperation = std::function<void()>;
  using Loader = std::function<QWidget*(int secondsLeft)>;
  using OnTap = std::function<void(const StartOperation& start, const StopOperation& stop, ButtonState state)>;

  static constexpr int kHeight = 30;
  static constexpr int kWidth = 200;
  static constexpr int kMinWidth = 0;
  static constexpr int kAnimationMs = 450;
  static constexpr double kBorderRadius = 5;

  // `child` is shown while idle and owned by the button; `loader` makes the content
  // shown while busy (owned by the button too).
  ArgonTimerButton(QWidget* child, const QColor& color, Loader loader, OnTap onTap, QWidget* parent = nullptr);
  ~ArgonTimerButton() override;

  ButtonState state() const { return btn_; }
  int secondsLeft() const { return secondsLeft_; }
  // The shrink animation's eased value, 0 (full button) to 1 (badge).
  double animationValue() const;
  double currentWidth() const;
  double cornerRadius() const;
  // The collapsed width: kMinWidth when it is not 0, else kHeight.
  double minWidth() const { return minWidth_; }
  // The view on the button now: the child, or the loader's view.
  QWidget* content() const;
  bool ticking() const;

  QColor color() const { return color_; }
  void setColor(const QColor& color);

  // The owner's operations.
  void startCountdown(int seconds);
  void stopCountdown();

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void animateForward();
  void animateReverse();
  void animateTo(double target);
  void updateBody();
  void tick();
  void dropLoaderView();

  QWidget* child_;
  QColor color_;
  Loader loader_;
  OnTap onTap_;
  QVariantAnimation* controller_;
  double controllerValue_ = 0;  // linear 0..1, eased by the curve for display
  double target_ = 0;
  ButtonState btn_ = ButtonState::Idle;
  int secondsLeft_ = 0;
  QTimer* timer_ = nullptr;
  QPointer<QWidget> loaderView_;
  int loaderFor_ = -1;
  double minWidth_ = kMinWidth != 0 ? kMinWidth : kHeight;
};

}  // namespace talmora
