#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

#include "services/asset_faults.h"

class QTimer;

namespace talmora {

class MainFrame;

// Delays of the autosave: the first tick comes after delay + period.
struct StartupTimings {
  int autosaveDelayMs = 10000;
  int autosavePeriodMs = 5000;
};

// The core steps of the start task and the autosave; replaceable in tests.
struct StartupHooks {
  std::function<void()> initData;                          // catalogue load; throws on failure
  std::function<std::string()> exportBuild;                // build record text
  std::function<void(const QString& saved)> restoreBuild;  // throws when the text cannot be applied
};
StartupHooks defaultStartupHooks();

// The window's home: holds the main frame and runs the start-up tasks (catalogue
// load and restore of the autosaved build, version and notices, visit counter,
// autosave timer).
class HomePage : public QWidget {
  Q_OBJECT
public:
  explicit HomePage(const QString& title, StartupTimings timings = {}, StartupHooks hooks = defaultStartupHooks(),
                    QWidget* parent = nullptr);
  ~HomePage() override;

  QString title() const { return title_; }
  MainFrame* mainFrame() const { return frame_; }
  // True once the restore of the autosaved build has finished or failed; the
  // autosave never writes before, nor in a run whose refused build could not be kept,
  // nor in a run that found shipped files damaged while a build was stored.
  bool restoreFinished() const { return restoreFinished_; }
  int autosaveCount() const { return autosaves_; }

  // The start task: version fetch (not awaited), catalogue load, restore.
  void init();
  // One request to the visit counter.
  void counter();
  // The version and notice requests.
  void fetchserverversion();
  // Restores the autosaved build.
  void fetchsavedstate();
  // One autosave: the current build record under `savedstate`.
  void autosaveTick();
  // Writes the current build record under `savedstate` and to disk now, under the
  // autosave's holds; false when a hold kept it from writing.
  bool saveBuild();

signals:
  void startTaskFinished(bool restored);
  void serverInfoFetched();
  void counterAnswered();
  void autosaved();

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void openImportUid();
  void startInit();
  // A stored build that cannot be applied (`why`), or a start that found shipped files
  // damaged: the stored build is kept aside (and, on a damaged install, held in the
  // store for the run), the start goes on as a first start unless the build was
  // `applied`, and one red bar says why and where the text is.
  void startWithoutSavedState(const QString& why, bool applied = false);
  // A shipped file reported as missing or damaged.
  void onAssetFault(const QString& path, bool missing);
  // One red bar naming the damaged files not named yet.
  void showDamagedFiles();
  // The text naming the damaged files not named yet, which count as named from now on.
  QString takeDamagedFiles();

  QString title_;
  StartupHooks hooks_;
  MainFrame* frame_;
  QTimer* autosaveTimer_;
  bool initStarted_ = false;
  bool restoreFinished_ = false;
  bool autosaveHeld_ = false;
  int autosaves_ = 0;
  bool initRunning_ = false;
  bool damagedQueued_ = false;
  QList<DamagedFile> damaged_;  // reported, not named in a bar yet
  QStringList named_;           // named in a bar
};

// Opens the UID import dialog; set by the UID import's owner (the default does nothing).
void setImportUidHandler(std::function<void(QWidget* home)> handler);

}  // namespace talmora
