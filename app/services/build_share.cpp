/*
 * Shares the current build with the content server. checkShareTarget, sharedBuildBody and
 * shareLink are pure helpers. BuildShare::share checks the target, posts the JSON body with a
 * bearer token and shows a waiting bar. The answer reaches onAnswer only while its ticket from
 * shares_ is still the newest, so a late answer to an older share is dropped. onAnswer either
 * emits linkReady and then finished, or reports through showError, which shows a bar while the
 * widget still exists and emits finished in every case.
 */
#include "services/build_share.h"

#include <QWidget>

#include "calc/variables.h"
#include "catalogue/logging.h"
#include "platform/app_settings.h"
#include "platform/message_bar.h"
#include "platform/translator.h"
#include "record/build_record.h"

#include <nlohmann/json.hpp>

namespace talmora {

namespace {

using json = nlohmann::ordered_json;

}  // namespace

ShareCheck checkShareTarget(const QUrl& url, const std::optional<QString>& token) {
  if (!token || token->isEmpty()) return ShareCheck::noToken;
  // Any character outside 0x21..0x7E counts as no token; for example "ab c" fails on its space.
  // Because only ASCII passes, the toLatin1 used later for the header loses nothing.
  for (QChar c : *token)
    if (c.unicode() < 0x21 || c.unicode() > 0x7E) return ShareCheck::noToken;
  return isSecureOrLoopback(url) ? ShareCheck::ok : ShareCheck::insecureAddress;
}

QByteArray sharedBuildBody(const std::string& character, const std::string& recordText) {
  json body;
  body["data"]["character"] = character;
  body["data"]["buildinfo"] = recordText;
  return QByteArray::fromStdString(body.dump());
}

QString shareLink(const QString& id) {
  // The id is percent-encoded, so an id "a b" appears as "a%20b" in the query.
  return withoutTrailingSlash(translate(AppSettings::instance().website())) + QStringLiteral("/build.html?id=") +
         QString::fromLatin1(QUrl::toPercentEncoding(id));
}

BuildShare::BuildShare(QWidget* from) : QObject(from), from_(from) {}

void BuildShare::showError(const QString& text, int status) {
  if (from_) showMessage(from_, text, MessageKind::error);
  emit finished(status);
}

void BuildShare::share() {
  const auto& settings = AppSettings::instance();
  const QUrl url(withoutTrailingSlash(settings.contentServer()) + QStringLiteral("/api/dbuilds/"), QUrl::StrictMode);
  const std::optional<QString> token = settings.contentToken();
  switch (checkShareTarget(url, token)) {
    case ShareCheck::noToken: showError(translate("Sharing is not available: no access token is set"), -1); return;
    case ShareCheck::insecureAddress: showError(translate("Sharing needs a secure (https) server address"), -1); return;
    case ShareCheck::ok: break;
  }
  const QByteArray body = sharedBuildBody(vals().currentcharacter, exportText());
  const HttpHeaders headers{{"content-type", "application/json; charset=UTF-8"},
                            {"Authorization", "Bearer " + token->toLatin1()}};
  if (from_) loadingBar_ = showMessage(from_, translate("Loading....."), MessageKind::info);
  // Each call takes a new ticket, which the callback checks before passing the answer on.
  const quint64 ticket = shares_.start();
  HttpClient::instance().post(
      url, body, headers,
      [this, ticket](const HttpResponse& r) {
        if (shares_.isNewest(ticket)) onAnswer(r);
      },
      this);
}

void BuildShare::onAnswer(const HttpResponse& r) {
  // Every outcome replaces the "Loading....." bar.
  if (!r.answered()) {
    logging::logger().info("share request failed: " + r.errorText.toStdString());
    showError(translate(faultText(r)), 0);
    return;
  }
  dismissMessage(loadingBar_);
  logging::logger().info(r.body.toStdString());
  if (r.status != 200) {
    showError(translate(QStringLiteral("Failed to post ") + QString::number(r.status)), r.status);
    return;
  }
  // The body is parsed without exceptions. A body that is not JSON comes back discarded and ends
  // at the empty-id error below.
  const json answer = json::parse(r.body.constData(), r.body.constData() + r.body.size(), nullptr, false);
  QString id;
  if (!answer.is_discarded() && answer.is_object() && answer.contains("data") && answer["data"].is_object()) {
    const json& v = answer["data"].contains("id") ? answer["data"]["id"] : json();
    // An integer id is written out as digits, so 42 gives "42", and a string id is taken as it is.
    // Any other type, or a missing id, leaves id empty.
    if (v.is_number_integer())
      id = QString::fromStdString(v.dump());
    else if (v.is_string())
      id = QString::fromStdString(v.get<std::string>());
  }
  if (id.isEmpty()) {
    showError(translate("Error: ") + translate("The answer could not be read"), r.status);
    return;
  }
  emit linkReady(shareLink(id));
  emit finished(r.status);
}

}  // namespace talmora
