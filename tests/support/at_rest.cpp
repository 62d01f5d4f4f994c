/*
 * Helpers that wait until the UI is at rest. finishQueuedWork first waits until no animation runs,
 * no update is held and no HTTP request is open. It then repeatedly posts a low-priority
 * TurnMarker and pumps events until the marker arrives, while a RestWatch event filter counts
 * paints and layouts that fall outside the areas allowed to move. Three quiet turns in a row count
 * as rest. Hitting the deadline, or more than ten turns of movement with nothing running, returns
 * false and hands the counts, keyed by describe(), back through restless.
 */
#include "support/at_rest.h"

#include <QAbstractAnimation>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPropertyAnimation>
#include <QRegion>
#include <QVariantAnimation>
#include <QWidget>
#include <QtTest>

#include "platform/http_client.h"
#include "platform/message_bar.h"
#include "platform/theme.h"
#include "widgets/paint/held_update.h"

namespace talmora::test {

bool caught(QSignalSpy& spy, int count, int timeoutMs) {
  return QTest::qWaitFor([&spy, count] { return spy.size() >= count; }, timeoutMs);
}

// Builds a short label: the class name without its namespace prefix, the object name, then up to
// two named ancestors, skipping Qt's internal "qt_" names.
QString describe(const QWidget* w) {
  QString out = QString::fromLatin1(w->metaObject()->className()).remove(QStringLiteral("talmora::"));
  if (!w->objectName().isEmpty()) out += QLatin1Char('#') + w->objectName();
  int named = 0;
  for (const QWidget* p = w->parentWidget(); p && named < 2; p = p->parentWidget()) {
    if (p->objectName().isEmpty() || p->objectName().startsWith(QLatin1String("qt_"))) continue;
    out += QStringLiteral(" in ") + p->objectName();
    ++named;
  }
  return out;
}

// Animations with a negative loopCount run forever, so they are not counted; otherwise rest could
// never be reached while one is shown.
bool animating() {
  if (QVariantAnimation* blend = ThemeSwitcher::instance().blendAnimation();
      blend && blend->state() == QAbstractAnimation::Running)
    return true;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (const QAbstractAnimation* a : top->findChildren<QAbstractAnimation*>())
      if (a->state() == QAbstractAnimation::Running && a->loopCount() >= 0) return true;
  }
  return false;
}

RestWatch::RestWatch() { qApp->installEventFilter(this); }

RestWatch::~RestWatch() { qApp->removeEventFilter(this); }

// Only paint and layout events of visible widgets are counted. The filter always returns false, so
// every event still reaches its widget.
bool RestWatch::eventFilter(QObject* o, QEvent* e) {
  const QEvent::Type t = e->type();
  if ((t != QEvent::Paint && t != QEvent::LayoutRequest) || !o->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(o);
  if (!w->isVisible()) return false;
  QRegion region = t == QEvent::Paint ? static_cast<QPaintEvent*>(e)->region() : QRegion(w->rect());
  // The region is moved into window coordinates so it can be subtracted from the allowed region,
  // which is built the same way.
  region.translate(w->mapTo(w->window(), QPoint()));
  if (!(region - allowed(w->window())).isEmpty())
    ++moved[describe(w) + (t == QEvent::Paint ? QStringLiteral(" painted") : QStringLiteral(" laid out"))];
  return false;
}

QRegion RestWatch::allowed(QWidget* top) {
  QRegion out;
  const auto add = [&out, top](const QWidget* w) {
    if (w && w->isVisible() && w->window() == top) out += QRect(w->mapTo(top, QPoint()), w->size());
  };
  // A running animation allows its property target, or else its parent, climbing to the nearest
  // widget ancestor.
  for (const QAbstractAnimation* a : top->findChildren<QAbstractAnimation*>()) {
    if (a->state() != QAbstractAnimation::Running) continue;
    const auto* target = qobject_cast<const QPropertyAnimation*>(a);
    QObject* on = target && target->targetObject() ? target->targetObject() : a->parent();
    while (on && !on->isWidgetType()) on = on->parent();
    add(static_cast<QWidget*>(on));
  }
  for (const MessageBar* bar : top->findChildren<MessageBar*>()) add(bar);
  QWidget* focus = QApplication::focusWidget();
  // A focused line edit or spin box may repaint its blinking cursor without breaking rest.
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus)) add(focus);
  return out;
}

namespace {

// Delivered after every event posted before it, the low-priority update requests that
// paint included.
class TurnMarker : public QObject {
public:
  bool reached = false;

protected:
  bool event(QEvent* e) override {
    if (e->type() != kType) return QObject::event(e);
    reached = true;
    return true;
  }

public:
  // A private event type, set apart from Qt's built-in types by starting above QEvent::User.
  static constexpr QEvent::Type kType = QEvent::Type(QEvent::User + 731);
};

}  // namespace

bool finishQueuedWork(int timeoutMs, std::map<QString, int>* restless) {
  // Work that settles does so in a few turns; turn after turn that moves while nothing
  // runs means something moves for ever.
  constexpr int kRestlessTurns = 10;
  const QDeadlineTimer deadline(timeoutMs);
  const auto remaining = [&deadline] { return int(std::max<qint64>(0, deadline.remainingTime())); };
  const auto busy = [] { return animating() || heldUpdateCount() > 0 || HttpClient::running() > 0; };
  // Nothing is watched until the busy state ends, so movement from work that is still running is
  // never counted.
  if (!QTest::qWaitFor([&busy] { return !busy(); }, remaining())) return false;
  std::map<QString, int> moved;
  int quiet = 0, turns = 0;
  const auto giveUp = [&] {
    if (restless) *restless = std::move(moved);
    return false;
  };
  while (quiet < 3) {
    if (deadline.hasExpired() || turns > kRestlessTurns) return giveUp();
    RestWatch probe;
    TurnMarker marker;
    // Low priority places the marker behind every event already posted, so its arrival means one
    // full turn of queued work has been delivered.
    QCoreApplication::postEvent(&marker, new QEvent(TurnMarker::kType), Qt::LowEventPriority);
    while (!marker.reached && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      // What was let go (a closed page) goes too: an event loop deletes it on its way.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!marker.reached) return giveUp();
    const bool running = busy();
    if (probe.moved.empty() && !running) {
      ++quiet;
      continue;
    }
    quiet = 0;
    // Movement while something is still running counts neither toward the restless turns nor
    // toward the report.
    if (!running) {
      ++turns;
      for (const auto& [what, times] : probe.moved) moved[what] += times;
    }
    QTest::qWait(5);  // the timers of animations and held updates, the network
  }
  return true;
}

}  // namespace talmora::test
