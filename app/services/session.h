#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/asset_faults.h"

class QTimer;

namespace talmora {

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

// What a start found that its bar tells.
struct StartOutcome {
  QString damagedFiles;  // the text naming the shipped files found damaged; "" when none
  bool stored = false;   // a stored build was there and is not the one shown
  QString keptIn;        // where its text was written aside; "" when it could not be
  QString why;           // why it could not be restored, when no file is damaged
};

// The start's red bar, "Error: ..."; "" when it needs none (nothing stored, nothing
// damaged: a failure is in the log). A file found damaged after the start is told as on
// a start without a stored build.
QString startMessage(const StartOutcome& outcome);

// The fate of the user's stored build through a run: the start task (catalogue load,
// then the restore of the autosaved build), the shipped files found damaged, the
// autosave and its holds, and keeping the build for the next start. It asks for its
// bars through `errorBar`.
class Session : public QObject {
  Q_OBJECT
public:
  explicit Session(StartupTimings timings = {}, StartupHooks hooks = defaultStartupHooks(), QObject* parent = nullptr);

  // True once the restore of the autosaved build has finished or failed; the
  // autosave never writes before, nor in a run whose refused build could not be kept,
  // nor in a run that found shipped files damaged while a build was stored.
  bool restoreFinished() const { return restoreFinished_; }
  int autosaveCount() const { return autosaves_; }

  // The start task: catalogue load, restore.
  void start();
  // One autosave: the current build record under `savedstate`.
  void autosaveTick();
  // Writes the current build record under `savedstate` and to disk now, under the
  // autosave's holds; false when a hold kept it from writing.
  bool keepBuildForNextStart();

signals:
  void startTaskFinished(bool restored);
  void autosaved();
  // A red bar to show with this text.
  void errorBar(const QString& text);

private:
  // Restores the autosaved build; throws when it cannot be applied.
  void restoreStoredBuild();
  // A stored build that cannot be applied (`why`), or a start that found shipped files
  // damaged: the stored build is kept aside (and, on a damaged install, held in the
  // store for the run), the start goes on as a first start unless the build was
  // `applied`, and one red bar says why and where the text is.
  void startWithoutSavedState(const QString& why, bool applied);
  // A shipped file reported as missing or damaged.
  void onAssetFault(const AssetFault& fault);
  // One red bar naming the damaged files not named yet.
  void showDamagedFiles();
  // The text naming the damaged files not named yet, which count as named from now on.
  QString takeDamagedFiles();

  StartupHooks hooks_;
  QTimer* autosaveTimer_;
  bool restoreFinished_ = false;
  bool autosaveHeld_ = false;
  int autosaves_ = 0;
  bool startRunning_ = false;
  bool damagedQueued_ = false;
  std::vector<AssetFault> damaged_;  // reported, not named in a bar yet
  std::vector<std::string> named_;   // named in a bar
};

}  // namespace talmora
