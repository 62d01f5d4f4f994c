#include "services/session.h"

#include <QTimer>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "catalogue/logging.h"
#include "platform/preferences.h"
#include "platform/translator.h"
#include "services/build_application.h"
#include "services/asset_faults.h"
#include "services/startup_services.h"

namespace talmora {

StartupHooks defaultStartupHooks() {
  return StartupHooks{[] { runCatalogueLoad(); }, [] { return exportBuildRecordText(); },
                      [](const QString& saved) { restoreSavedBuild(saved); }};
}

QString startMessage(const StartOutcome& outcome) {
  const bool damaged = !outcome.damagedFiles.isEmpty();
  if (!outcome.stored) {
    if (!damaged) return {};
    return translate("Error: ") + translate("%1; install the program again").arg(outcome.damagedFiles);
  }
  // A stored build not shown: what kept it from being shown (the damaged files, or why
  // it was refused), and where its text is kept aside, when it could be.
  const bool kept = !outcome.keptIn.isEmpty();
  QString pattern;
  if (damaged) {
    pattern = kept ? translate(
                         "%1; install the program again. Until then the stored build stays stored, and this "
                         "run does not autosave; its text is also kept in %2")
                   : translate(
                         "%1; install the program again. Until then the stored build stays stored, and this "
                         "run does not autosave");
  } else {
    pattern = kept ? translate("the stored build could not be restored (%1); its text is kept in %2")
                   : translate(
                         "the stored build could not be restored (%1) nor kept aside; it stays stored, and "
                         "this run does not autosave");
  }
  const QString cause = damaged ? outcome.damagedFiles : outcome.why;
  return translate("Error: ") + (kept ? pattern.arg(cause, outcome.keptIn) : pattern.arg(cause));
}

Session::Session(StartupTimings timings, StartupHooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), autosaveTimer_(new QTimer(this)) {
  connect(&AssetFaults::instance(), &AssetFaults::reported, this, &Session::onAssetFault);
  // The autosave: a one-off delay, then a periodic timer for the rest of the run.
  autosaveTimer_->setInterval(timings.autosavePeriodMs);
  connect(autosaveTimer_, &QTimer::timeout, this, &Session::autosaveTick);
  QTimer::singleShot(timings.autosaveDelayMs, autosaveTimer_, qOverload<>(&QTimer::start));
}

void Session::start() {
  // Damaged files reported meanwhile are named by the start's one bar.
  startRunning_ = true;
  bool loaded = false;
  QString failure;
  try {
    if (hooks_.initData) hooks_.initData();
    loaded = true;
  } catch (const std::exception& e) {
    failure = failureReason(e);
    logging::logger().error(std::string("start task: ") + e.what());
  } catch (...) {
    failure = translate("unknown failure");
    logging::logger().error("start task failed");
  }
  // A catalogue with a damaged file cannot be trusted with the stored build.
  bool restored = false;
  if (loaded && damaged_.empty()) {
    try {
      restoreStoredBuild();
      restored = true;
    } catch (const std::exception& e) {
      failure = failureReason(e);
      logging::logger().error(std::string("stored build: ") + e.what());
    } catch (...) {
      failure = translate("unknown failure");
    }
  }
  startRunning_ = false;
  if (!damaged_.empty() || !restored) startWithoutSavedState(failure, restored);
  // Finished or failed: from now on the autosave may write.
  restoreFinished_ = true;
  emit startTaskFinished(restored);
}

void Session::startWithoutSavedState(const QString& why, bool applied) {
  const std::optional<QString> saved = Preferences::instance().savedState();
  StartOutcome outcome;
  outcome.stored = saved && saved->startsWith('{');
  outcome.why = why;
  if (outcome.stored) {
    logging::logger().error("stored build not restored: " + (why.isEmpty() ? "damaged files" : why.toStdString()));
    outcome.keptIn = keepUnrestoredBuild(*saved);
    // Nowhere else to keep the text, or a damaged install that shows a build other than
    // the stored one: it stays in the store for the whole run, and comes back once the
    // program is whole again.
    autosaveHeld_ = outcome.keptIn.isEmpty() || !damaged_.empty();
  }
  // As a first start: the default character with its detail.
  if (!applied) {
    try {
      if (hooks_.restoreBuild) hooks_.restoreBuild(QString());
    } catch (const std::exception& e) {
      logging::logger().error(std::string("start task: ") + e.what());
    }
  }
  if (!damaged_.empty()) outcome.damagedFiles = takeDamagedFiles();
  if (const QString text = startMessage(outcome); !text.isEmpty()) emit errorBar(text);
}

void Session::onAssetFault(const AssetFault& fault) {
  const auto samePath = [&fault](const AssetFault& f) { return f.path == fault.path; };
  if (std::ranges::find(named_, fault.path) != named_.end() || std::ranges::any_of(damaged_, samePath)) return;
  damaged_.push_back(fault);
  // During the start task the start's bar names it; later ones together, once the
  // action that read them is over.
  if (startRunning_ || damagedQueued_) return;
  damagedQueued_ = true;
  QTimer::singleShot(0, this, &Session::showDamagedFiles);
}

void Session::showDamagedFiles() {
  damagedQueued_ = false;
  if (damaged_.empty()) return;
  StartOutcome later;  // nothing stored at stake
  later.damagedFiles = takeDamagedFiles();
  emit errorBar(startMessage(later));
}

QString Session::takeDamagedFiles() {
  const QString text = damagedFilesText(damaged_);
  for (AssetFault& f : std::exchange(damaged_, {})) named_.push_back(std::move(f.path));
  return text;
}

void Session::restoreStoredBuild() {
  const QString saved = Preferences::instance().savedState().value_or(QStringLiteral("999"));
  if (hooks_.restoreBuild) hooks_.restoreBuild(saved);
}

void Session::autosaveTick() {
  if (!keepBuildForNextStart()) return;
  ++autosaves_;
  logging::logger().debug("saved");
  emit autosaved();
}

bool Session::keepBuildForNextStart() {
  // Never overwrite a saved build that has not been restored yet.
  if (!restoreFinished_ || autosaveHeld_ || !hooks_.exportBuild) return false;
  const std::string text = hooks_.exportBuild();
  auto& prefs = Preferences::instance();
  prefs.setSavedState(QString::fromStdString(text));
  prefs.sync();
  return true;
}

}  // namespace talmora
