#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace talmora {

// Easing of every animated bar: slow start, fast end.
QEasingCurve barEasingCurve();
// The colour of a moving bar at a progress from 0 to 1; an invalid colour stands for
// no fill (the other end's colour, fully transparent).
QColor barColourAt(const QColor& from, const QColor& to, double progress);

// A bar's length and colour on their way from where they stood to a target.
struct BarMotion {
  double fromLength = 0, toLength = 0, length = 0;
  QColor fromColour, toColour, colour;

  // Heads for a length (not finite or negative: 0) and colour from where it stands.
  // False when it is already there and `running` is false: nothing to move or repaint.
  bool retarget(double length, const QColor& colour, bool running);
  // Whether the last retarget moves it.
  bool moves() const { return fromLength != toLength || fromColour != toColour; }
  // Where it stands at a progress from 0 to 1 (1: the target).
  void step(double progress);
};

// Bars drawn over one another from the top left corner, 20 high. Layer 0 is painted
// first, each later layer covers the earlier ones. Every layer moves to a new length
// and colour over 500 ms with an ease-in curve, starting from where it stands.
// The widget is as wide as its longest layer at the moment.
class AnimatedBarStack : public QWidget {
  Q_OBJECT
public:
  static constexpr int kDurationMs = 500;
  static constexpr int kHeight = 20;

  explicit AnimatedBarStack(int layers, QWidget* parent = nullptr);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Moves a layer to a length (logical pixels, negatives count as 0) and colour. An
  // invalid colour draws nothing. Jumps when `animate` is false or the widget is hidden.
  void setLayer(int layer, double length, const QColor& color, bool animate = true);

  double length(int layer) const;  // as drawn now
  double target(int layer) const;  // where it is heading
  QColor color(int layer) const;   // as drawn now
  bool isAnimating() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct Layer : BarMotion {
    QVariantAnimation* anim = nullptr;
  };

  void step(Layer& layer, double progress);
  void fitWidth();

  std::vector<Layer> layers_;
};

}  // namespace talmora
