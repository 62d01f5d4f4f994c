/*
 * Holds a control at the same height in its scroll view while the content around it lays out
 * again. holdInView finds the nearest enclosing QScrollArea that can scroll vertically and
 * attaches a ViewAnchor to it as a named child. The anchor records the control's y in the viewport
 * and, on a range change of the scroll bar or a resize or layout request of the content, schedules
 * one deferred scroll by however far the control has moved. It deletes itself after `ms`.
 */
#include "widgets/paint/view_anchor.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace talmora {

namespace {

constexpr char kAnchorName[] = "viewAnchor";

class ViewAnchor : public QObject {
public:
  ViewAnchor(QScrollArea* area, QWidget* control, int ms) : QObject(area), area_(area), control_(control) {
    setObjectName(QLatin1String(kAnchorName));
    y_ = yOf();
    QScrollBar* bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, &ViewAnchor::schedule);
    // Scrolls by the user move the recorded place along; the anchor's own scroll is skipped here.
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      if (!adjusting_) y_ = yOf();
    });
    if (QWidget* content = area->widget()) content->installEventFilter(this);
    QTimer::singleShot(ms, this, &QObject::deleteLater);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) schedule();
    return QObject::eventFilter(watched, event);
  }

private:
  int yOf() const { return control_ ? control_->mapTo(area_->viewport(), QPoint()).y() : 0; }

  // Once the layouts have placed everything.
  void schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      scheduled_ = false;
      restore();
    });
  }

  void restore() {
    if (!control_ || !control_->isVisible()) return;
    // Example: the control was at 200, and content above it grew by 30, so it is now at 230; the
    // bar moves down by 30 and the control is back at 200.
    const int moved = yOf() - y_;
    if (moved == 0) return;
    QScrollBar* bar = area_->verticalScrollBar();
    adjusting_ = true;
    bar->setValue(bar->value() + moved);
    adjusting_ = false;
  }

  QScrollArea* area_;
  QPointer<QWidget> control_;
  int y_ = 0;
  bool adjusting_ = false;
  bool scheduled_ = false;
};

}  // namespace

void holdInView(QWidget* control, int ms) {
  for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(w);
    if (!area || area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || !area->widget()) continue;
    // Deleting the earlier anchor of this view first keeps at most one anchor for each view.
    delete area->findChild<QObject*>(QLatin1String(kAnchorName), Qt::FindDirectChildrenOnly);
    new ViewAnchor(area, control, ms);
    return;
  }
}

}  // namespace talmora
