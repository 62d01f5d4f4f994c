/*
 * Hosts the main frame and starts the page's network work. The constructor starts the visit
 * counter at once. It also arranges for startInit() to run after the first paint, or after 100 ms
 * if no paint comes. The initStarted_ flag makes sure init() runs only once. init() asks the
 * content server for its version and then its notices, applies the combined answer and starts the
 * session. An application-wide event filter clears text focus when the user clicks a non-focusable
 * part of the page.
 */
#include "components/home_page.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

#include "catalogue/logging.h"
#include "components/main_frame.h"
#include "platform/app_settings.h"
#include "platform/http_client.h"
#include "platform/message_bar.h"
#include "platform/translator.h"
#include "services/server_info.h"
#include "services/session.h"

namespace talmora {

namespace {

// Empty until setImportUidHandler() is called; openImportUid() does nothing until then.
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

HomePage::HomePage(const QString& title, Session& session, QWidget* parent)
    : QWidget(parent), title_(title), session_(session) {
  setObjectName("homePage");
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  frame_ = new MainFrame([this] { openImportUid(); }, this);
  lay->addWidget(frame_);
  // Installed on the application to see clicks on every child widget, and removed in the
  // destructor.
  qApp->installEventFilter(this);
  connect(&session_, &Session::errorBar, this,
          [this](const QString& text) { showMessage(this, text, MessageKind::error); });

  // 1. The start task runs once the first frame is on screen (or soon, when the
  // page is never painted), so the window shows at once.
  QTimer::singleShot(100, this, &HomePage::startInit);
  // 2. The visit counter.
  counter();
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
  // Deferred with a zero timer so that init() runs after this paint, not inside it. The flag keeps
  // repeat paints from starting it twice.
  if (!initStarted_) QTimer::singleShot(0, this, &HomePage::startInit);
}

void HomePage::init() {
  fetchserverversion();
  session_.start();
}

void HomePage::fetchserverversion() {
  const QString base = AppSettings::instance().contentServer();
  if (base.isEmpty()) return;
  auto& http = HttpClient::instance();
  http.get(
      serviceUrl(base, "/api/version"), {},
      [this, base](const HttpResponse& version) {
        if (!version.answered()) return;  // a network error ends the task here
        // The notices are asked for only after the version answered. If either request gets no
        // answer, nothing is applied and serverInfoFetched is not emitted.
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
        // Emitted whether or not the counter answered.
        emit counterAnswered();
      },
      this);
}

bool HomePage::eventFilter(QObject* watched, QEvent* event) {
  // A tap on the page outside a focusable control ends text editing. A tap on a part of a
  // control (a tile's picture) gave the control the focus, which it keeps.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    // Reacts only to clicks on non-focusable widgets inside this page. A click on a control that
    // takes focus is left to that control.
    if ((w == this || isAncestorOf(w)) && w->focusPolicy() == Qt::NoFocus) {
      QWidget* focused = QApplication::focusWidget();
      // A click inside the focused widget keeps its focus, unless that widget is a scroll area.
      const bool onFocused = focused && focused->isAncestorOf(w) && !qobject_cast<QAbstractScrollArea*>(focused);
      if (focused && isAncestorOf(focused) && !onFocused) focused->clearFocus();
    }
  }
  // Never consumes the event, so the click still reaches its widget.
  return false;
}

}  // namespace talmora
