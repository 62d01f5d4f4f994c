#pragma once

// Waiting for events rather than for a time: a signal already caught counts, and a check
// that the program is at rest first lets the work already queued finish.

#include <QObject>
#include <QSignalSpy>
#include <QString>

#include <map>

class QEvent;
class QRegion;
class QWidget;

namespace talmora::test {

// How long a wait for an event that should come lasts before it fails: long enough for a
// machine under heavy load. A wait returns as soon as its event comes.
inline constexpr int kEventWaitMs = 30000;

// Whether `spy` has caught its signal `count` times, waiting for the rest: a signal sent
// before the wait began counts (QSignalSpy::wait counts only those after).
bool caught(QSignalSpy& spy, int count = 1, int timeoutMs = kEventWaitMs);

// What a widget is, for a fault without a text of its own: its class and the names of
// the widgets around it.
QString describe(const QWidget* w);

// Whether an animation of a shown window that ends (not a spinner's), or the theme's
// blend, runs.
bool animating();

// Whether anything moves while the user does nothing: every paint and layout request of a
// visible widget, counted while the watch lives. A running animation, a message bar (it
// times itself out) and the caret of the focused field may paint: the parts of the window
// they cover are left out.
class RestWatch : public QObject {
public:
  RestWatch();
  ~RestWatch() override;

  // What painted or laid itself out, with how many times.
  std::map<QString, int> moved;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  // The part of `top` that may change at rest.
  static QRegion allowed(QWidget* top);
};

// Lets the work already queued finish before a watch for rest: the animations that end
// run out, the held updates run, the program's HTTP transfers end, and everything posted
// (the bridge's turn, layouts, update requests and the paints they bring) is delivered,
// until three turns in a row deliver what was posted before them and nothing paints or
// lays itself out. False when that does not come within `timeoutMs`, or when turn after
// turn moves while nothing runs: something keeps moving, and `restless` (when given)
// then holds what moved in those turns.
bool finishQueuedWork(int timeoutMs = 5000, std::map<QString, int>* restless = nullptr);

}  // namespace talmora::test
