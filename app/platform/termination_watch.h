#pragma once

#include <QObject>

class QSocketNotifier;

namespace talmora {

// Quits the application, as its own quit does, when the process is asked to end
// (SIGTERM, or SIGINT from a terminal). The signal handler only writes a byte to a pipe;
// the event loop reads it and quits. A second such signal ends the process at once.
// One watch at a time; the signals' default handling comes back when it is destroyed.
class TerminationWatch : public QObject {
  Q_OBJECT
public:
  explicit TerminationWatch(QObject* parent = nullptr);
  ~TerminationWatch() override;

private:
  void onReadable();

  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace talmora
