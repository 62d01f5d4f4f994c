/*
 * A horizontally scrolling strip built from two children: a content widget and a horizontal scroll
 * bar laid over the row's bottom edge. arrange makes the content at least as wide as the row, sets
 * the bar's range to the overflow and offsets the content by the bar's value. Scrolling only moves
 * the content. fitHeight re-asks the surrounding layout when sizeHint's height changes, which
 * includes the bar's height while it can scroll. Layout requests on the row or its content, style
 * changes and resizes all rerun arrange.
 */
#include "widgets/h_scroll_row.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

#include "platform/focus_ring.h"
#include "platform/wheel_policy.h"
#include "widgets/paint/card_frame.h"

namespace talmora {

namespace {

// A scroll bar that keeps its size hint: the row asks for it on every layout, and each
// answer builds a style option anew.
class KeptHintScrollBar : public QScrollBar {
public:
  using QScrollBar::QScrollBar;
  QSize sizeHint() const override {
    // An invalid size marks the hint as unknown; it is computed once and kept until one of the
    // events below resets it.
    if (!hint_.isValid()) hint_ = QScrollBar::sizeHint();
    return hint_;
  }

protected:
  bool event(QEvent* e) override {
    switch (e->type()) {
      case QEvent::StyleChange:
      case QEvent::FontChange:
      case QEvent::ScreenChangeInternal:
      case QEvent::Polish: hint_ = QSize(); break;
      default: break;
    }
    return QScrollBar::event(e);
  }

private:
  mutable QSize hint_;
};

// The pixels a sideways step moves, as a scroll area's bar does.
constexpr int kSingleStep = 20;

}  // namespace

HScrollRow::HScrollRow(QWidget* parent) : QFrame(parent), content_(new QWidget(this)) {
  // The default row owns a fresh content widget with a margin-free, gap-free column for callers to
  // fill.
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  setUp();
}

HScrollRow::HScrollRow(QWidget* content, QWidget* parent) : QFrame(parent), content_(content) {
  // The caller's content is reparented into the row; column_ stays null.
  content_->setParent(this);
  setUp();
}

void HScrollRow::setUp() {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  FocusRing::ringOverChildren(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  bar_ = new KeptHintScrollBar(Qt::Horizontal, this);
  bar_->setSingleStep(kSingleStep);
  bar_->setRange(0, 0);
  // Empty and hidden until arrange finds content wider than the row.
  bar_->hide();
  takeOnlySidewaysWheel(bar_);
  content_->installEventFilter(this);
  content_->show();
  // A scroll moves the content only: its size and the bar's range stay.
  connect(bar_, &QScrollBar::valueChanged, this,
          [this](int value) { content_->move(contentsRect().left() - value, content_->y()); });
  // A range change can show or hide the bar, which changes sizeHint's height.
  connect(bar_, &QScrollBar::rangeChanged, this, [this] { fitHeight(); });
}

void HScrollRow::arrange() {
  const QRect area = contentsRect();
  const int view = area.width();
  const QSize least = content_->minimumSizeHint().expandedTo(content_->minimumSize());
  const int width = std::max(view, least.width());
  const int height = std::max(content_->sizeHint().height(), least.height());
  // Example: a 300-pixel row with content needing 450 gets a range of 0..150 and a page step of
  // 300.
  bar_->setRange(0, std::max(0, width - view));
  bar_->setPageStep(std::max(view, 1));
  const bool scrolls = bar_->maximum() > 0;
  if (scrolls) {
    const int h = bar_->sizeHint().height();
    // The bar covers the bottom h pixels of the content area rather than taking space beside it.
    bar_->setGeometry(area.left(), area.bottom() + 1 - h, view, h);
  }
  bar_->setVisible(scrolls);
  content_->setGeometry(area.left() - bar_->value(), area.top(), width, height);
  // Keeps the bar above the content, which would otherwise cover it.
  if (scrolls) bar_->raise();
}

void HScrollRow::contentResized() {
  // Content that still fits fills the row as it does: nothing moves.
  const QSize hint = content_->sizeHint();
  const int w = contentsRect().width();
  if (hint.height() == content_->height() && hint.width() <= w && content_->width() == w) return;
  arrange();
  fitHeight();
}

void HScrollRow::fitHeight() {
  const int h = sizeHint().height();
  if (h == shownHeight_) return;
  shownHeight_ = h;
  updateGeometry();
}

void HScrollRow::toLeftEdge() { bar_->setValue(0); }

QSize HScrollRow::sizeHint() const {
  int h = content_->sizeHint().height() + 2 * frameWidth();
  if (bar_->maximum() > 0) h += bar_->sizeHint().height();
  // Width 0: the row's width comes from its parent through the Expanding policy, and only the
  // height is asked for.
  return QSize(0, h);
}

// The minimum equals the hint, so the layout cannot squeeze the row's height.
QSize HScrollRow::minimumSizeHint() const { return sizeHint(); }

bool HScrollRow::event(QEvent* event) {
  // Frameless and unstyled: the row itself draws nothing, and a painter for it costs on
  // every repaint of a panel.
  if (event->type() == QEvent::Paint && drawsNoFrame(*this)) return true;
  if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutRequest) {
    arrange();
    fitHeight();
  }
  return QFrame::event(event);
}

void HScrollRow::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  arrange();
  // Subclasses are told only when the visible width really changes, not on every resize.
  if (contentsRect().width() != visibleWidth_) {
    visibleWidth_ = contentsRect().width();
    visibleWidthChanged(visibleWidth_);
  }
}

void HScrollRow::visibleWidthChanged(int) {}

bool HScrollRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::LayoutRequest) {
    arrange();
    fitHeight();
  }
  return QFrame::eventFilter(watched, event);
}

void HScrollRow::wheelEvent(QWheelEvent* event) { wheelOverSidewaysRow(this, bar_, event); }

void HScrollRow::keyPressEvent(QKeyEvent* event) {
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  switch (event->key()) {
    case Qt::Key_Left:
      // In right-to-left layouts the keys are swapped so Left still moves toward the visual left.
      bar_->triggerAction(rtl ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Right:
      bar_->triggerAction(rtl ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
      break;
    // Other keys stay unaccepted so a parent can handle them.
    default: event->ignore(); return;
  }
  event->accept();
}

}  // namespace talmora
