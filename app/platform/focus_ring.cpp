#include "platform/focus_ring.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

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

}  // namespace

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

void FocusRing::show() {
  if (!shown_) return;
  if (overlay_) {
    overlay_->setGeometry(focused_->rect());
    overlay_->raise();
    overlay_->show();
  } else {
    focused_->update();
  }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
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
