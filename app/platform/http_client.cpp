#include "platform/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace talmora {

QByteArray HttpResponse::header(const QByteArray& name) const {
  for (const auto& [k, v] : headers)
    if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

HttpClient::HttpClient(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

HttpClient& HttpClient::instance() {
  static HttpClient* client = new HttpClient();  // lives for the whole run
  return *client;
}

void HttpClient::get(const QUrl& url, const HttpHeaders& headers, Callback done, QObject* context) {
  send("GET", url, nullptr, headers, std::move(done), context);
}

void HttpClient::post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, Callback done,
                      QObject* context) {
  send("POST", url, &body, headers, std::move(done), context);
}

void HttpClient::send(const QByteArray& verb, const QUrl& url, const QByteArray* body,
                      const HttpHeaders& headers, Callback done, QObject* context) {
  QNetworkRequest request(url);
  bool hasCredentials = false;
  for (const auto& [name, value] : headers) {
    request.setRawHeader(name, value);
    if (name.compare("authorization", Qt::CaseInsensitive) == 0) hasCredentials = true;
  }
  // Credentials never follow a redirect to another origin.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       hasCredentials ? QNetworkRequest::SameOriginRedirectPolicy
                                      : QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setTransferTimeout(static_cast<int>(timeout_.count()));

  QNetworkReply* reply = body ? manager_->sendCustomRequest(request, verb, *body)
                              : manager_->sendCustomRequest(request, verb);
  if (maxAnswerBytes_ > 0) {
    const qint64 cap = maxAnswerBytes_;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap](qint64 received, qint64 total) {
      if (received > cap || total > cap) {
        reply->setProperty("talmoraTooLarge", true);
        reply->abort();
      }
    });
  }
  const bool guarded = context != nullptr;
  QPointer<QObject> guard(context);
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, url, done = std::move(done), guarded, guard]() {
            reply->deleteLater();
            HttpResponse r;
            r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.error = reply->error();
            if (r.error != QNetworkReply::NoError) r.errorText = reply->errorString();
            // A transfer timeout aborts the reply; nothing else here cancels one.
            r.tooLarge = reply->property("talmoraTooLarge").toBool();
            r.timedOut = !r.tooLarge && r.error == QNetworkReply::OperationCanceledError && r.status == 0;
            if (!r.tooLarge) r.body = reply->readAll();
            for (const auto& pair : reply->rawHeaderPairs()) r.headers.append(pair);
            if (done && (!guarded || guard)) done(r);
            emit finished(url, r);
          });
}

}  // namespace talmora
