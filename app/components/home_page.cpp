#include "components/home_page.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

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
  bool restored = false;
  try {
    if (hooks_.initData) hooks_.initData();
    try {
      fetchsavedstate();
      restored = true;
    } catch (const std::exception& e) {
      startWithoutSavedState(QString::fromUtf8(e.what()));
    } catch (...) {
      startWithoutSavedState(QStringLiteral("unknown failure"));
    }
  } catch (const std::exception& e) {
    logging::logger().error(std::string("start task: ") + e.what());
  } catch (...) {
    logging::logger().error("start task failed");
  }
  // Finished or failed: from now on the autosave may write.
  restoreFinished_ = true;
  emit startTaskFinished(restored);
}

void HomePage::startWithoutSavedState(const QString& why) {
  const QString saved = Preferences::instance().savedState().value_or(QString());
  logging::logger().error("stored build not restored: " + why.toStdString());
  const QString kept = keepUnrestoredBuild(saved);
  // Nowhere else to keep the text: it stays in the store for the whole run.
  autosaveHeld_ = kept.isEmpty();
  // As a first start: the default character with its detail.
  try {
    if (hooks_.restoreBuild) hooks_.restoreBuild(QString());
  } catch (const std::exception& e) {
    logging::logger().error(std::string("start task: ") + e.what());
  }
  QString text;
  if (kept.isEmpty()) {
    text = translate(
               "the stored build could not be restored (%1) nor kept aside; it stays stored, and this run "
               "does not autosave")
               .arg(why);
  } else {
    text = translate("the stored build could not be restored (%1); its text is kept in %2").arg(why, kept);
  }
  showMessage(this, translate("Error: ") + text, MessageKind::error);
}

void HomePage::fetchsavedstate() {
  const QString saved = Preferences::instance().savedState().value_or(QStringLiteral("999"));
  if (hooks_.restoreBuild) hooks_.restoreBuild(saved);
}

void HomePage::autosaveTick() {
  // Never overwrite a saved build that has not been restored yet.
  if (!restoreFinished_ || autosaveHeld_ || !hooks_.exportBuild) return;
  const std::string text = hooks_.exportBuild();
  auto& prefs = Preferences::instance();
  prefs.setSavedState(QString::fromStdString(text));
  prefs.sync();
  ++autosaves_;
  logging::logger().debug("saved");
  emit autosaved();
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
