#include "widgets/paint/held_update.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "widgets/paint/layout_hold.h"

namespace talmora {

namespace {

// How long the program must go without a new held update before it runs them all.
constexpr int kQuietMs = 100;

class HeldUpdates : public QObject {
public:
  HeldUpdates() {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, [this] { runAll(); });
  }

  bool runningAll() const { return runningAll_; }
  int count() const { return static_cast<int>(held_.size()); }

  void hold(QWidget* widget, std::function<void()> update) {
    quiet_.start();
    for (Entry& e : held_) {
      if (e.widget == widget) {
        e.update = std::move(update);
        return;
      }
    }
    held_.push_back({widget, std::move(update)});
    // The window's update request comes before each paint.
    widget->window()->installEventFilter(this);
  }

  void drop(QWidget* widget) {
    for (auto it = held_.begin(); it != held_.end(); ++it) {
      if (it->widget == widget) {
        held_.erase(it);
        return;
      }
    }
  }

  void runAll() {
    quiet_.stop();
    runningAll_ = true;  // nothing is held while they run
    while (!held_.empty()) run(widgetsOf([](const QWidget*) { return true; }));
    runningAll_ = false;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest && !held_.empty()) runShown(static_cast<QWidget*>(watched));
    return false;
  }

private:
  struct Entry {
    QPointer<QWidget> widget;
    std::function<void()> update;
  };

  // The widgets whose updates are held and pass `test`; gone widgets leave.
  template <class Test>
  std::vector<QPointer<QWidget>> widgetsOf(Test test) {
    std::vector<QPointer<QWidget>> out;
    for (auto it = held_.begin(); it != held_.end();) {
      if (!it->widget) {
        it = held_.erase(it);
        continue;
      }
      if (test(it->widget.data())) out.push_back(it->widget);
      ++it;
    }
    return out;
  }

  // Runs the widgets' held updates in turn. An update may hold, replace or drop others:
  // each is looked up when its turn comes.
  void run(const std::vector<QPointer<QWidget>>& widgets) {
    for (const QPointer<QWidget>& w : widgets) {
      if (!w) continue;
      const auto it = std::find_if(held_.begin(), held_.end(), [&](const Entry& e) { return e.widget == w; });
      if (it == held_.end()) continue;
      const std::function<void()> update = std::move(it->update);
      held_.erase(it);
      update();
    }
  }

  // Runs the updates of the window's widgets that have come up into view, and lays out
  // what they changed before the paint; what that brings up runs in turn.
  void runShown(QWidget* window) {
    for (;;) {
      const std::vector<QPointer<QWidget>> shown =
          widgetsOf([window](const QWidget* w) { return w->window() == window && !liesBelowView(w); });
      if (shown.empty()) return;
      run(shown);
      settleLayouts();
    }
  }

  std::vector<Entry> held_;
  QTimer quiet_;
  bool runningAll_ = false;
};

HeldUpdates& held() {
  static HeldUpdates* h = new HeldUpdates;
  return *h;
}

}  // namespace

bool liesBelowView(const QWidget* widget) {
  if (!widget->isVisible() || held().runningAll()) return false;
  // The widget's box, clipped by each widget around it in turn.
  QRect box = widget->rect();
  for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
    const QWidget* around = w->parentWidget();
    if (!around) return false;
    box.translate(w->pos());
    if (box.top() >= around->height()) return true;
    box &= around->rect();
    if (box.isEmpty()) return false;
  }
  return false;
}

bool updateCanWait(QWidget* widget) {
  if (liesBelowView(widget)) return true;
  held().drop(widget);
  return false;
}

void holdUpdate(QWidget* widget, std::function<void()> update) { held().hold(widget, std::move(update)); }

void dropHeldUpdate(QWidget* widget) { held().drop(widget); }

void runHeldUpdates() { held().runAll(); }

int heldUpdateCount() { return held().count(); }

}  // namespace talmora
