#include "widgets/stat_bar.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include "calc/global_state.h"
#include "services/state_bridge.h"

namespace talmora {

QEasingCurve barEasingCurve() {
  // Cubic (0.42, 0, 1, 1).
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
  return c;
}

AnimatedBar::AnimatedBar(const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color), anim_(new QPropertyAnimation(this, "length", this)) {
  anim_->setDuration(500);
  anim_->setEasingCurve(barEasingCurve());
  setFixedHeight(20);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AnimatedBar::setTarget(double length, bool animate) {
  if (length < 0) length = 0;
  target_ = length;
  anim_->stop();
  if (animate && isVisible()) {
    anim_->setStartValue(length_);
    anim_->setEndValue(length);
    anim_->start();
  } else {
    setLength(length);
  }
}

void AnimatedBar::setLength(double length) {
  length_ = length;
  setFixedWidth(std::max(1, static_cast<int>(std::ceil(length))));
  update();
}

void AnimatedBar::setColor(const QColor& color) {
  color_ = color;
  update();
}

QSize AnimatedBar::sizeHint() const { return QSize(std::max(1, static_cast<int>(std::ceil(length_))), 20); }
QSize AnimatedBar::minimumSizeHint() const { return sizeHint(); }

void AnimatedBar::paintEvent(QPaintEvent*) {
  if (length_ <= 0) return;
  QPainter p(this);
  p.fillRect(QRectF(0, 0, length_, height()), color_);
}

double StatBar::barLength(double value, double dmgScale) { return value / 50 * dmgScale / 10; }

StatBar::StatBar(const QString& label, const QColor& color, double value, QWidget* parent)
    : QWidget(parent), value_(value) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  auto* inner = new QWidget(scroll);
  inner->setAutoFillBackground(false);
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  label_ = new QLabel(label, inner);
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont f = label_->font();
  f.setPixelSize(15);
  label_->setFont(f);
  label_->setStyleSheet("color: black;");
  bar_ = new AnimatedBar(color, inner);
  col->addWidget(label_, 0, Qt::AlignLeft);
  col->addWidget(bar_, 0, Qt::AlignLeft);
  scroll->setWidget(inner);
  outer->addWidget(scroll);
  scroll->setFixedHeight(inner->sizeHint().height() + 2);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  refresh(false);
  connect(&StateBridge::instance(), &StateBridge::stateChanged, this, [this] { refresh(true); });
}

void StatBar::setLabel(const QString& label) { label_->setText(label); }
QString StatBar::label() const { return label_->text(); }

void StatBar::setValue(double value) {
  value_ = value;
  refresh(true);
}

void StatBar::setColor(const QColor& color) { bar_->setColor(color); }

void StatBar::refresh(bool animate) {
  const double target = barLength(value_, static_cast<double>(GlobalState::instance().dmgScale()));
  if (target != bar_->target() || !animate) bar_->setTarget(target, animate);
}

}  // namespace talmora
