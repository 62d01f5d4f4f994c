#include "widgets/h_scroll_row.h"

#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

#include "platform/wheel_policy.h"
#include "widgets/paint/card_frame.h"
#include "widgets/scroll_area.h"

namespace talmora {

namespace {

// A scroll bar that keeps its size hint: the scroll area asks for it on every layout
// of its children, and each answer builds a style option anew.
class KeptHintScrollBar : public QScrollBar {
public:
  using QScrollBar::QScrollBar;
  QSize sizeHint() const override {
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

}  // namespace

HScrollRow::HScrollRow(QWidget* parent) : QScrollArea(parent), content_(new QWidget(this)) {
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  setUp();
}

HScrollRow::HScrollRow(QWidget* content, QWidget* parent) : QScrollArea(parent), content_(content) {
  content_->setParent(this);
  setUp();
}

void HScrollRow::setUp() {
  setHorizontalScrollBar(new KeptHintScrollBar(Qt::Horizontal, this));
  setVerticalScrollBar(new KeptHintScrollBar(Qt::Vertical, this));
  setUpScrollArea(this, {.horizontal = Qt::ScrollBarAsNeeded, .vertical = Qt::ScrollBarAlwaysOff, .seeThrough = true});
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAutoFillBackground(false);
  setWidget(content_);
  content_->setAutoFillBackground(false);  // setWidget switched it on
  content_->installEventFilter(this);
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitHeight(); });
}

void HScrollRow::contentResized() {
  // Content that still fits fills the viewport as it does: nothing moves.
  const QSize hint = content_->sizeHint();
  const int w = viewport()->width();
  if (hint.height() == content_->height() && hint.width() <= w && content_->width() == w) return;
  // The scroll area sizes its content and scroll bar again on a layout request.
  QEvent request(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &request);
  fitHeight();
}

void HScrollRow::fitHeight() {
  const int h = sizeHint().height();
  if (h == shownHeight_) return;
  shownHeight_ = h;
  updateGeometry();
}

void HScrollRow::toLeftEdge() { horizontalScrollBar()->setValue(0); }

QSize HScrollRow::sizeHint() const {
  int h = content_->sizeHint().height();
  if (horizontalScrollBar()->maximum() > 0) h += horizontalScrollBar()->sizeHint().height();
  return QSize(0, h);
}

QSize HScrollRow::minimumSizeHint() const { return sizeHint(); }

bool HScrollRow::event(QEvent* event) {
  // Frameless and unstyled, with no corner between scroll bars: the row itself draws
  // nothing, and a painter for it costs on every repaint of a panel.
  if (event->type() == QEvent::Paint && drawsNoFrame(*this)) return true;
  return QScrollArea::event(event);
}

void HScrollRow::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  if (viewport()->width() != visibleWidth_) {
    visibleWidth_ = viewport()->width();
    visibleWidthChanged(visibleWidth_);
  }
}

void HScrollRow::visibleWidthChanged(int) {}

bool HScrollRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_ && event->type() == QEvent::LayoutRequest) fitHeight();
  return QScrollArea::eventFilter(watched, event);
}

void HScrollRow::wheelEvent(QWheelEvent* event) {
  const QPoint d = event->angleDelta();
  if (std::abs(d.x()) > std::abs(d.y())) {
    QScrollArea::wheelEvent(event);
    return;
  }
  // Shift turns an up and down turn sideways, as in most programs.
  if ((event->modifiers() & Qt::ShiftModifier) && horizontalScrollBar()->maximum() > 0) {
    QScrollBar* bar = horizontalScrollBar();
    const int step = bar->singleStep() * QApplication::wheelScrollLines();
    bar->setValue(bar->value() - d.y() * step / 120);  // a turn down moves the row to the right
    event->accept();
    return;
  }
  // Up and down turns belong to the nearest view around that scrolls vertically.
  scrollViewAround(this, event);
}

}  // namespace talmora
