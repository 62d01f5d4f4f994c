#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>

#include <chrono>

class QWidget;

namespace talmora {

// What the entry point does before the application object exists: Qt's own event
// loop rather than GLib's, unless the environment says otherwise. The program has no
// GLib event sources, and GLib's loop wakes itself with a system call for every posted
// event (hundreds on a character switch); Qt's wakes once per turn.
void prepareProcess();

// How long a new theme's colours take to blend in.
inline constexpr std::chrono::milliseconds kThemeTransition{200};

// What the entry point does once the application object exists: the asset
// root beside the binary (the only place the shipped data is read from), the
// translation system with the saved or system locale, the theme switcher with the
// saved theme id and its blend, the focus ring, and the panel builders.
void setupApplication();

// The shipped data folders ("assets", "langs") missing from `dir`, as full paths.
QStringList missingProgramData(const QString& dir);
// What the start-up says when they are missing, naming them.
QString missingProgramDataMessage(const QStringList& missing);

// Reports the time from `clock`'s start to the first painted frame of a window,
// and to the first painted frame that shows the loaded panels.
class StartupProbe : public QObject {
  Q_OBJECT
public:
  StartupProbe(QWidget* window, QElapsedTimer clock, QObject* parent = nullptr);

  qint64 firstFrameMs() const { return firstFrame_; }
  qint64 panelsFrameMs() const { return panelsFrame_; }

signals:
  void firstFrame(qint64 ms);
  void panelsFrame(qint64 ms);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* window_;
  QElapsedTimer clock_;
  qint64 firstFrame_ = -1;
  qint64 panelsFrame_ = -1;
};

}  // namespace talmora
