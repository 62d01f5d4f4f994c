#pragma once

#include <QObject>

#include <cstddef>

namespace talmora {

// Bridges GlobalState's synchronous listeners to Qt: however many times the
// state notifies during one turn of the event loop, stateChanged() is emitted
// once, on the next turn, ahead of the repaint that turn brings. Panels connect to it and
// update their widgets in place.
class StateBridge : public QObject {
  Q_OBJECT
public:
  static StateBridge& instance();

  // Registers the listener with GlobalState (again, after a state reset in tests).
  void attach();
  // Number of emitted refreshes (for tests and start-up measurements).
  int refreshCount() const { return refreshes_; }
  bool pending() const { return pending_; }

signals:
  void stateChanged();

protected:
  bool event(QEvent* event) override;

private:
  StateBridge();
  void schedule();
  void flush();

  bool pending_ = false;
  bool attached_ = false;
  std::size_t listenerId_ = 0;
  int refreshes_ = 0;
};

}  // namespace talmora
