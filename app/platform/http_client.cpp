#include "platform/http_client.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <algorithm>
#include <memory>

namespace talmora {

QByteArray HttpResponse::header(const QByteArray& name) const {
  for (const auto& [k, v] : headers)
    if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

bool isLoopbackHost(const QString& host) {
  if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

bool isSecureOrLoopback(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

const char* noAnswerReason(const HttpResponse& response) {
  if (response.timedOut) return "The server did not answer in time";
  return "No connection to the server";
}

HttpClient::HttpClient(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

HttpClient& HttpClient::instance() {
  static HttpClient* client = new HttpClient();  // lives for the whole run
  return *client;
}

void HttpClient::get(const QUrl& url, const HttpHeaders& headers, Callback done, QObject* context, qint64 maxBytes) {
  send("GET", url, nullptr, headers, std::move(done), context, maxBytes);
}

void HttpClient::post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, Callback done,
                      QObject* context, qint64 maxBytes) {
  send("POST", url, &body, headers, std::move(done), context, maxBytes);
}

void HttpClient::send(const QByteArray& verb, const QUrl& url, const QByteArray* body, const HttpHeaders& headers,
                      Callback done, QObject* context, qint64 maxBytes) {
  QNetworkRequest request(url);
  bool hasCredentials = false;
  for (const auto& [name, value] : headers) {
    request.setRawHeader(name, value);
    if (name.compare("authorization", Qt::CaseInsensitive) == 0) hasCredentials = true;
  }
  // Credentials never follow a redirect to another origin.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, hasCredentials
                                                                     ? QNetworkRequest::SameOriginRedirectPolicy
                                                                     : QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(static_cast<int>(timeout_.count()));

  QNetworkReply* reply =
      body ? manager_->sendCustomRequest(request, verb, *body) : manager_->sendCustomRequest(request, verb);
  const bool guarded = context != nullptr;
  QPointer<QObject> guard(context);
  // The size cap: an announced length or the bytes so far past it abort the transfer.
  if (maxAnswerBytes_ > 0) maxBytes = std::min(maxBytes, maxAnswerBytes_);
  auto tooLarge = std::make_shared<bool>(false);
  auto check = [reply, maxBytes, tooLarge](qint64 received) {
    if (*tooLarge) return;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (received > maxBytes || announced > maxBytes) {
      *tooLarge = true;
      reply->abort();
    }
  };
  connect(reply, &QNetworkReply::metaDataChanged, this, [check] { check(0); });
  connect(reply, &QNetworkReply::downloadProgress, this, [check](qint64 received, qint64) { check(received); });
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, url, done = std::move(done), guarded, guard, tooLarge, maxBytes]() {
            reply->deleteLater();
            HttpResponse r;
            r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.error = reply->error();
            if (r.error != QNetworkReply::NoError) r.errorText = reply->errorString();
            r.tooLarge = *tooLarge;
            // A transfer timeout aborts the reply; the size cap is the only other abort here.
            r.timedOut = !r.tooLarge && r.error == QNetworkReply::OperationCanceledError && r.status == 0;
            if (r.tooLarge) {
              r.status = 0;  // never mistaken for a good answer
              constexpr qint64 kMiB = 1024 * 1024;
              r.errorText = maxBytes % kMiB == 0
                                ? QStringLiteral("The answer is larger than %1 MiB").arg(maxBytes / kMiB)
                                : QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes);
            } else {
              r.body = reply->readAll();
            }
            for (const auto& pair : reply->rawHeaderPairs()) r.headers.append(pair);
            if (done && (!guarded || guard)) done(r);
            emit finished(url, r);
          });
}

}  // namespace talmora
