#include "platform/focus_ring.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

namespace talmora {

namespace {

FocusRing*& instanceSlot() {
  static FocusRing* ring = nullptr;
  return ring;
}

constexpr const char* kRingOverChildren = "ringOverChildren";
constexpr const char* kOwnRing = "ownFocusRing";

// The ring over a scroll area, whose viewport covers its whole face: a child laid over it.
class RingOverlay : public QWidget {
public:
  explicit RingOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName("focusRing");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    FocusRing::paint(p, QRectF(rect()));
  }
};

// The scroll areas whose viewport holds `w`, innermost first. An item view scrolls to its
// own current item.
QList<QAbstractScrollArea*> scrollAreasAround(const QWidget* w) {
  QList<QAbstractScrollArea*> areas;
  for (QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(p);
    if (area && !qobject_cast<QAbstractItemView*>(area) && area->viewport()->isAncestorOf(w)) areas << area;
  }
  return areas;
}

// How far to move a view of [0, view) to show [from, to); when that does not fit, to fill
// the view with it, from its start.
int shift(int from, int to, int view) {
  if (to - from > view) return from <= 0 && to >= view ? 0 : from;
  if (from < 0) return from;
  return to > view ? to - view : 0;
}

}  // namespace

void FocusRing::bringIntoView(QWidget* w, const QRect& part) {
  const QRect shown = part.isEmpty() ? w->rect() : part;
  for (QAbstractScrollArea* area : scrollAreasAround(w)) {
    const QWidget* viewport = area->viewport();
    const QRect r(w->mapTo(viewport, shown.topLeft()), shown.size());
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    const int dx = shift(r.left(), r.right() + 1, viewport->width());
    const int dy = shift(r.top(), r.bottom() + 1, viewport->height());
    h->setValue(h->value() + (area->isRightToLeft() ? -dx : dx));
    v->setValue(v->value() + dy);
  }
}

void FocusRing::ringOverChildren(QWidget* control) { control->setProperty(kRingOverChildren, true); }
void FocusRing::ownRing(QWidget* control) { control->setProperty(kOwnRing, true); }

void FocusRing::install() {
  if (instanceSlot() || !qApp) return;
  instanceSlot() = new FocusRing(qApp);
}

bool FocusRing::installed() { return instanceSlot() != nullptr; }

FocusRing::FocusRing(QObject* parent) : QObject(parent) {
  connect(qApp, &QApplication::focusChanged, this, &FocusRing::focusChanged);
  focusChanged(nullptr, QApplication::focusWidget());
}

void FocusRing::paint(QPainter& painter, const QRectF& rect) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  const qreal half = kWidth / 4.0;
  const qreal radius = std::min<qreal>(6, std::min(rect.width(), rect.height()) / 2);
  painter.setPen(QPen(QColor(0x1a, 0x1a, 0x1a), kWidth / 2.0));
  painter.drawRoundedRect(rect.adjusted(half, half, -half, -half), radius, radius);
  painter.setPen(QPen(Qt::white, kWidth / 2.0));
  const qreal inner = half * 3;
  painter.drawRoundedRect(rect.adjusted(inner, inner, -inner, -inner), std::max<qreal>(0, radius - 2),
                          std::max<qreal>(0, radius - 2));
  painter.restore();
}

void FocusRing::focusChanged(QWidget*, QWidget* now) {
  watchViews(false);
  if (focused_) {
    focused_->removeEventFilter(this);
    focused_->update();
  }
  delete overlay_;
  focused_ = now && !now->property(kOwnRing).toBool() ? now : nullptr;
  // A click gives focus with a button down: its ring waits for a key.
  shown_ = QGuiApplication::mouseButtons() == Qt::NoButton;
  if (!focused_) return;
  focused_->installEventFilter(this);
  if (qobject_cast<QAbstractScrollArea*>(focused_) || focused_->property(kRingOverChildren).toBool())
    overlay_ = new RingOverlay(focused_);
  show();
}

void FocusRing::watchViews(bool on) {
  for (const QPointer<QWidget>& view : views_)
    if (view) view->removeEventFilter(this);
  views_.clear();
  if (!on || !focused_) return;
  for (QAbstractScrollArea* area : scrollAreasAround(focused_)) {
    area->viewport()->installEventFilter(this);
    views_ << area->viewport();
  }
}

void FocusRing::show() {
  if (!shown_) return;
  bringIntoView(focused_);
  watchViews(true);
  if (overlay_) {
    overlay_->setGeometry(focused_->rect());
    overlay_->raise();
    overlay_->show();
  } else {
    focused_->update();
  }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
  // A view that shrinks (a message bar's strip, a smaller window) keeps the ring in view.
  if (event->type() == QEvent::Resize && watched != focused_ && focused_ && shown_) {
    // Once the view's scroll range has followed its new size.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (focused_ && shown_) bringIntoView(focused_);
        },
        Qt::QueuedConnection);
    return false;
  }
  if (watched != focused_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      if (!shown_) {
        shown_ = true;
        show();
      }
      return false;
    case QEvent::Resize:
      if (overlay_) overlay_->setGeometry(focused_->rect());
      return false;
    case QEvent::Paint: {
      if (!shown_ || painting_ || overlay_) return false;
      // The widget paints itself first, then the ring goes over its edge.
      painting_ = true;
      static_cast<QObject*>(focused_.data())->event(event);
      painting_ = false;
      QPainter p(focused_);
      paint(p, QRectF(focused_->rect()));
      return true;
    }
    default: return false;
  }
}

}  // namespace talmora
