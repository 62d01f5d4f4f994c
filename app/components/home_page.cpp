#include "components/home_page.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>
#include <optional>
#include <utility>

#include "catalogue/logging.h"
#include "components/main_frame.h"
#include "platform/app_settings.h"
#include "platform/http_client.h"
#include "platform/message_bar.h"
#include "platform/preferences.h"
#include "platform/translator.h"
#include "services/server_info.h"
#include "services/startup_services.h"

namespace talmora {

namespace {

std::function<void(QWidget*)>& importUidHandler() {
  static std::function<void(QWidget*)> h;
  return h;
}

QUrl serviceUrl(const QString& base, const QString& path) {
  QString b = base;
  while (b.endsWith('/')) b.chop(1);
  return QUrl(b + path);
}

}  // namespace

void setImportUidHandler(std::function<void(QWidget* home)> handler) { importUidHandler() = std::move(handler); }

StartupHooks defaultStartupHooks() {
  return StartupHooks{[] { runCatalogueLoad(); }, [] { return exportBuildRecordText(); },
                      [](const QString& saved) { restoreSavedBuild(saved); }};
}

HomePage::HomePage(const QString& title, StartupTimings timings, StartupHooks hooks, QWidget* parent)
    : QWidget(parent), title_(title), hooks_(std::move(hooks)), autosaveTimer_(new QTimer(this)) {
  setObjectName("homePage");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  frame_ = new MainFrame([this] { openImportUid(); }, this);
  lay->addWidget(frame_);
  qApp->installEventFilter(this);
  connect(&AssetFaults::instance(), &AssetFaults::reported, this, &HomePage::onAssetFault);

  // 1. The start task runs once the first frame is on screen (or soon, when the
  // page is never painted), so the window shows at once.
  QTimer::singleShot(100, this, &HomePage::startInit);
  // 2. The visit counter.
  counter();
  // 3. The autosave: a one-off delay, then a periodic timer for the rest of the run.
  autosaveTimer_->setInterval(timings.autosavePeriodMs);
  connect(autosaveTimer_, &QTimer::timeout, this, &HomePage::autosaveTick);
  QTimer::singleShot(timings.autosaveDelayMs, autosaveTimer_, qOverload<>(&QTimer::start));
}

HomePage::~HomePage() {
  if (qApp) qApp->removeEventFilter(this);
}

void HomePage::openImportUid() {
  if (importUidHandler()) importUidHandler()(this);
}

void HomePage::startInit() {
  if (initStarted_) return;
  initStarted_ = true;
  init();
}

void HomePage::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!initStarted_) QTimer::singleShot(0, this, &HomePage::startInit);
}

void HomePage::init() {
  fetchserverversion();
  // Damaged files reported meanwhile are named by the start's one bar.
  initRunning_ = true;
  bool loaded = false;
  QString failure;
  try {
    if (hooks_.initData) hooks_.initData();
    loaded = true;
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
    logging::logger().error(std::string("start task: ") + e.what());
  } catch (...) {
    failure = QStringLiteral("unknown failure");
    logging::logger().error("start task failed");
  }
  // A catalogue with a damaged file cannot be trusted with the stored build.
  bool restored = false;
  if (loaded && damaged_.isEmpty()) {
    try {
      fetchsavedstate();
      restored = true;
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    } catch (...) {
      failure = QStringLiteral("unknown failure");
    }
  }
  initRunning_ = false;
  if (!damaged_.isEmpty() || !restored) startWithoutSavedState(failure, restored);
  // Finished or failed: from now on the autosave may write.
  restoreFinished_ = true;
  emit startTaskFinished(restored);
}

void HomePage::startWithoutSavedState(const QString& why, bool applied) {
  const std::optional<QString> saved = Preferences::instance().savedState();
  const bool stored = saved && saved->startsWith('{');
  if (stored)
    logging::logger().error("stored build not restored: " + (why.isEmpty() ? "damaged files" : why.toStdString()));
  QString kept;
  if (stored) {
    kept = keepUnrestoredBuild(*saved);
    // Nowhere else to keep the text, or a damaged install that shows a build other than
    // the stored one: it stays in the store for the whole run, and comes back once the
    // program is whole again.
    autosaveHeld_ = kept.isEmpty() || !damaged_.isEmpty();
  }
  // As a first start: the default character with its detail.
  if (!applied) {
    try {
      if (hooks_.restoreBuild) hooks_.restoreBuild(QString());
    } catch (const std::exception& e) {
      logging::logger().error(std::string("start task: ") + e.what());
    }
  }
  QString text;
  if (!damaged_.isEmpty()) {
    const QString files = takeDamagedFiles();
    if (!stored) {
      text = translate("%1; install the program again").arg(files);
    } else if (kept.isEmpty()) {
      text = translate(
                 "%1; install the program again. Until then the stored build stays stored, and this run does not "
                 "autosave")
                 .arg(files);
    } else {
      text = translate(
                 "%1; install the program again. Until then the stored build stays stored, and this run does not "
                 "autosave; its text is also kept in %2")
                 .arg(files, kept);
    }
  } else if (!stored) {
    return;  // nothing stored, nothing damaged: the failure is in the log
  } else if (kept.isEmpty()) {
    text = translate(
               "the stored build could not be restored (%1) nor kept aside; it stays stored, and this run "
               "does not autosave")
               .arg(why);
  } else {
    text = translate("the stored build could not be restored (%1); its text is kept in %2").arg(why, kept);
  }
  showMessage(this, translate("Error: ") + text, MessageKind::error);
}

void HomePage::onAssetFault(const QString& path, bool missing) {
  if (named_.contains(path)) return;
  for (const DamagedFile& f : damaged_)
    if (f.path == path) return;
  damaged_.append(DamagedFile{path, missing});
  // During the start task the start's bar names it; later ones together, once the
  // action that read them is over.
  if (initRunning_ || damagedQueued_) return;
  damagedQueued_ = true;
  QTimer::singleShot(0, this, &HomePage::showDamagedFiles);
}

void HomePage::showDamagedFiles() {
  damagedQueued_ = false;
  if (damaged_.isEmpty()) return;
  showMessage(this, translate("Error: ") + translate("%1; install the program again").arg(takeDamagedFiles()),
              MessageKind::error);
}

QString HomePage::takeDamagedFiles() {
  const QString text = damagedFilesText(damaged_);
  for (const DamagedFile& f : std::exchange(damaged_, {})) named_ << f.path;
  return text;
}

void HomePage::fetchsavedstate() {
  const QString saved = Preferences::instance().savedState().value_or(QStringLiteral("999"));
  if (hooks_.restoreBuild) hooks_.restoreBuild(saved);
}

void HomePage::autosaveTick() {
  if (!saveBuild()) return;
  ++autosaves_;
  logging::logger().debug("saved");
  emit autosaved();
}

bool HomePage::saveBuild() {
  // Never overwrite a saved build that has not been restored yet.
  if (!restoreFinished_ || autosaveHeld_ || !hooks_.exportBuild) return false;
  const std::string text = hooks_.exportBuild();
  auto& prefs = Preferences::instance();
  prefs.setSavedState(QString::fromStdString(text));
  prefs.sync();
  return true;
}

void HomePage::fetchserverversion() {
  const QString base = AppSettings::instance().contentServer();
  if (base.isEmpty()) return;
  auto& http = HttpClient::instance();
  http.get(
      serviceUrl(base, "/api/version"), {},
      [this, base](const HttpResponse& version) {
        if (!version.answered()) return;  // a network error ends the task here
        HttpClient::instance().get(
            serviceUrl(base, "/api/notificaiton"), {},
            [this, version](const HttpResponse& notices) {
              if (!notices.answered()) return;
              const ServerInfo info = readServerAnswers(version.status, version.body, notices.body, translate("Star"));
              if (info.serverVersion) logging::logger().info(info.serverVersion->toStdString());
              applyServerInfo(info);
              emit serverInfoFetched();
            },
            this);
      },
      this);
}

void HomePage::counter() {
  const QString base = AppSettings::instance().visitCounter();
  if (base.isEmpty()) return;
  const QString path = "/hit/" + AppSettings::instance().visitCounterNamespace() + "/windowscounter";
  HttpClient::instance().get(
      serviceUrl(base, path), {},
      [this](const HttpResponse& r) {
        if (r.answered()) logging::logger().info(r.body.toStdString());
        emit counterAnswered();
      },
      this);
}

bool HomePage::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the page outside a focusable control ends text editing. A tap on a part of a
  // control (a tile's picture) gave the control the focus, which it keeps.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if ((w == this || isAncestorOf(w)) && w->focusPolicy() == Qt::NoFocus) {
      QWidget* focused = QApplication::focusWidget();
      const bool onFocused = focused && focused->isAncestorOf(w) && !qobject_cast<QAbstractScrollArea*>(focused);
      if (focused && isAncestorOf(focused) && !onFocused) focused->clearFocus();
    }
  }
  return false;
}

}  // namespace talmora
