/*
 * Turns SIGTERM and SIGINT into a quit of the Qt event loop: the handler writes the signal number
 * to a pipe, a socket notifier on the pipe's read end wakes the loop, and onReadable empties the
 * pipe and quits. The pipe's ends are file-scope state, so a watch built while another holds them
 * gets no notifier and installs nothing.
 */
#include "platform/termination_watch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace talmora {

#ifdef Q_OS_UNIX
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
int pipeFds[2] = {-1, -1};

// Only async-signal-safe calls here: the number of the signal goes down the pipe.
void onSignal(int number) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &byte, 1);
  errno = saved;
}

}  // namespace

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent) {
  // Non-blocking ends keep a full pipe from stalling the handler, and let the read loop stop once
  // the pipe is empty.
  if (pipeFds[0] >= 0 || ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatch::onReadable);
  struct sigaction action = {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // The handler runs once: a second signal, while the quit is under way, ends the process.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (int number : kSignals) sigaction(number, &action, nullptr);
}

TerminationWatch::~TerminationWatch() {
  if (!notifier_) return;
  for (int number : kSignals) signal(number, SIG_DFL);
  delete notifier_;
  ::close(pipeFds[0]);
  ::close(pipeFds[1]);
  // Reset so that a later watch can open a pipe again.
  pipeFds[0] = pipeFds[1] = -1;
}

void TerminationWatch::onReadable() {
  unsigned char byte = 0;
  bool signalled = false;
  while (::read(pipeFds[0], &byte, 1) == 1) signalled = true;
  if (signalled) QCoreApplication::quit();
}

#else

TerminationWatch::TerminationWatch(QObject* parent) : QObject(parent) {}
TerminationWatch::~TerminationWatch() = default;
void TerminationWatch::onReadable() {}

#endif

}  // namespace talmora
