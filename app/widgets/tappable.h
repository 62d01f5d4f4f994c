#pragma once

#include <QFrame>

namespace talmora {

// A frame whose whole face acts as one button: a left press and a release inside
// it, or Return, Enter or Space while it has focus, emit clicked(). It takes focus
// and shows a pointing hand; subclasses paint the pressed and hovered looks.
class Tappable : public QFrame {
  Q_OBJECT
public:
  explicit Tappable(QWidget* parent = nullptr);

  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

signals:
  void clicked();

protected:
  // Called when the pressed or hovered look changes; repaints by default.
  virtual void lookChanged();

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace talmora
