#include "platform/http_client.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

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

QString withoutTrailingSlash(QString address) {
  while (address.endsWith('/')) address.chop(1);
  return address;
}

namespace {

struct FaultText {
  HttpFault fault;
  const char* text;
};

const FaultText kFaultTexts[] = {
    {HttpFault::none, ""},
    {HttpFault::tooLarge, "The answer is too large"},
    {HttpFault::timedOut, "The server did not answer in time"},
    {HttpFault::unreachable, "No connection to the server"},
    {HttpFault::broken, "The connection broke before the answer was complete"},
    {HttpFault::tooManyRedirects, "The server redirected the request too many times"},
    {HttpFault::redirectRefused, "The server redirected the request to an address it may not go to"},
};

// Errors that only report the answer's status: the answer itself arrived whole.
bool reportsStatus(QNetworkReply::NetworkError e) {
  return e == QNetworkReply::NoError || e == QNetworkReply::ProxyAuthenticationRequiredError ||
         (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError &&
          e != QNetworkReply::ContentReSendError) ||
         e == QNetworkReply::ProtocolInvalidOperationError ||
         (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}

// What ended a transfer that this client did not abort itself.
HttpFault faultOf(QNetworkReply::NetworkError error, int status) {
  switch (error) {
    case QNetworkReply::TooManyRedirectsError: return HttpFault::tooManyRedirects;
    case QNetworkReply::InsecureRedirectError: return HttpFault::redirectRefused;
    default: break;
  }
  if (status <= 0) return HttpFault::unreachable;
  return reportsStatus(error) ? HttpFault::none : HttpFault::broken;
}

// What the client itself learnt while the transfer ran.
struct Transfer {
  bool tooLarge = false;
  bool timedOut = false;
  bool ended = false;  // counted out of the running transfers
  QByteArray body;     // read so far

  void end(int& running) {
    if (!std::exchange(ended, true)) --running;
  }
};

// How far the network layer reads ahead of the client: an answer past its cap is
// refused before much more of it is read.
constexpr qint64 kReadAhead = 64 * 1024;

}  // namespace

const char* faultText(const HttpResponse& response) {
  for (const auto& f : kFaultTexts)
    if (f.fault == response.fault) return f.text;
  return "";
}

HttpClient::HttpClient(QObject* parent) : QObject(parent), manager_(new QNetworkAccessManager(this)) {}

HttpClient& HttpClient::instance() {
  static HttpClient* client = new HttpClient();  // lives for the whole run
  return *client;
}

void HttpClient::get(const QUrl& url, const HttpHeaders& headers, Callback done, QObject* context, qint64 maxBytes,
                     std::chrono::milliseconds timeout) {
  send("GET", url, nullptr, headers, std::move(done), context, maxBytes, timeout);
}

void HttpClient::post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, Callback done,
                      QObject* context, qint64 maxBytes, std::chrono::milliseconds timeout) {
  send("POST", url, &body, headers, std::move(done), context, maxBytes, timeout);
}

void HttpClient::send(const QByteArray& verb, const QUrl& url, const QByteArray* body, const HttpHeaders& headers,
                      Callback done, QObject* context, qint64 maxBytes, std::chrono::milliseconds timeout) {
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
  // Redirects are bounded; a loop fails after a few.
  request.setMaximumRedirectsAllowed(kMaxRedirects);

  QNetworkReply* reply =
      body ? manager_->sendCustomRequest(request, verb, *body) : manager_->sendCustomRequest(request, verb);
  ++running_;
  const bool guarded = context != nullptr;
  QPointer<QObject> guard(context);
  auto transfer = std::make_shared<Transfer>();
  // A reply gone with its client before it ended ends too.
  connect(reply, &QObject::destroyed, [transfer] { transfer->end(running_); });
  // The whole request, not only a pause in it, is bounded in time.
  auto* deadline = new QTimer(reply);
  deadline->setSingleShot(true);
  deadline->setTimerType(Qt::PreciseTimer);  // never before the limit
  connect(deadline, &QTimer::timeout, reply, [reply, transfer] {
    if (reply->isFinished()) return;
    transfer->timedOut = true;
    reply->abort();
  });
  deadline->start(timeout > std::chrono::milliseconds::zero() ? timeout : timeout_);
  // The size cap: an announced length or the bytes so far past it abort the transfer.
  if (maxAnswerBytes_ > 0) maxBytes = std::min(maxBytes, maxAnswerBytes_);
  auto check = [reply, maxBytes, transfer](qint64 received) {
    if (transfer->tooLarge || transfer->timedOut) return;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (received > maxBytes || announced > maxBytes) {
      transfer->tooLarge = true;
      reply->abort();
    }
  };
  reply->setReadBufferSize(kReadAhead);
  // A request with a body starts its transfer only once the body is buffered, and that
  // transfer never learns a size given before it started: it is given again as the
  // request goes out, before any answer.
  for (auto started : {&QNetworkReply::socketStartedConnecting, &QNetworkReply::requestSent})
    connect(reply, started, this, [reply] { reply->setReadBufferSize(kReadAhead); });
  connect(reply, &QNetworkReply::metaDataChanged, this, [check] { check(0); });
  // The body is taken as it comes, so that the network layer reads on, and counted:
  // an answer without a length stops at the cap too.
  connect(reply, &QNetworkReply::readyRead, this, [reply, transfer, check] {
    if (transfer->tooLarge || transfer->timedOut) return;
    transfer->body += reply->readAll();
    check(transfer->body.size());
  });
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, url, done = std::move(done), guarded, guard, transfer, maxBytes, deadline]() {
            deadline->stop();
            reply->deleteLater();
            transfer->end(running_);
            HttpResponse r;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            r.error = reply->error();
            if (r.error != QNetworkReply::NoError) r.errorText = reply->errorString();
            r.fault = transfer->tooLarge   ? HttpFault::tooLarge
                      : transfer->timedOut ? HttpFault::timedOut
                                           : faultOf(r.error, status);
            if (r.fault == HttpFault::tooLarge) {
              constexpr qint64 kMiB = 1024 * 1024;
              r.errorText = maxBytes % kMiB == 0
                                ? QStringLiteral("The answer is larger than %1 MiB").arg(maxBytes / kMiB)
                                : QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes);
            } else if (r.fault == HttpFault::timedOut) {
              r.errorText = QStringLiteral("No whole answer within %1 ms").arg(deadline->interval());
            }
            // Only a whole answer has a status and a body: a cut one is never mistaken for it.
            if (r.answered()) {
              r.status = status;
              r.body = std::move(transfer->body) + reply->readAll();
            }
            for (const auto& pair : reply->rawHeaderPairs()) r.headers.append(pair);
            if (done && (!guarded || guard)) done(r);
            emit finished(url, r);
          });
}

}  // namespace talmora
