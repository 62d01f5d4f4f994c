#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkAccessManager;

namespace talmora {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Why a transfer brought no whole answer.
enum class HttpFault {
  none,              // a whole HTTP answer arrived, whatever its status
  tooLarge,          // aborted when the answer passed its size cap
  timedOut,          // not over within the time limit, before or after the status line
  unreachable,       // no connection, or it closed before the status line
  broken,            // the connection broke after the status line: the body is cut short
  tooManyRedirects,  // more redirects than a request follows
  redirectRefused,   // a redirect to an address the request may not follow
};

struct HttpResponse {
  int status = 0;   // 0 when no whole answer arrived
  QByteArray body;  // empty unless a whole answer arrived
  HttpHeaders headers;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QString errorText;
  HttpFault fault = HttpFault::unreachable;

  // A whole HTTP answer arrived, whatever its status.
  bool answered() const { return fault == HttpFault::none; }
  bool timedOut() const { return fault == HttpFault::timedOut; }
  bool tooLarge() const { return fault == HttpFault::tooLarge; }
  QByteArray header(const QByteArray& name) const;  // case-insensitive, "" when absent
};

// 127.0.0.0/8, ::1 and "localhost".
bool isLoopbackHost(const QString& host);
// Whether requests may go to this address: https with a host, or plain http to a
// loopback host.
bool isSecureOrLoopback(const QUrl& url);
// A base address (a setting) without the slashes it ends with, for a path to follow.
QString withoutTrailingSlash(QString address);

// Why a request got no whole answer, as a text key to translate; "" for an answer.
const char* faultText(const HttpResponse& response);

// Numbers the requests of one kind: only the newest one's outcome counts, an older
// one's answer or failure is dropped.
class LatestRequest {
public:
  quint64 start() { return ++newest_; }
  bool isNewest(quint64 ticket) const { return ticket == newest_; }
  // No request started so far counts any more.
  void dropAll() { ++newest_; }

private:
  quint64 newest_ = 0;
};

// Asynchronous HTTP on the user-interface thread. Each call returns at once; the callback
// runs on this thread when the transfer ends, unless `context` was destroyed before.
class HttpClient : public QObject {
  Q_OBJECT
public:
  using Callback = std::function<void(const HttpResponse&)>;

  // Each request ends within this time, however its answer trickles in.
  static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
  // Redirects followed before a request fails.
  static constexpr int kMaxRedirects = 5;
  // Answer size caps: a transfer that announces or receives more is aborted.
  static constexpr qint64 kListAnswerBytes = 4 * 1024 * 1024;
  static constexpr qint64 kImageAnswerBytes = 8 * 1024 * 1024;
  static constexpr qint64 kDefaultAnswerBytes = kImageAnswerBytes;

  explicit HttpClient(QObject* parent = nullptr);

  static HttpClient& instance();

  // A transfer not over after this long fails as timed out; set before the request.
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  std::chrono::milliseconds timeout() const { return timeout_; }
  // A client-wide cap below the per-call one: an answer longer than this many bytes is
  // aborted and reported as too large, with no body; 0 (the default) adds none.
  void setMaxAnswerBytes(qint64 bytes) { maxAnswerBytes_ = bytes; }
  qint64 maxAnswerBytes() const { return maxAnswerBytes_; }

  // `timeout`, when given, replaces the client's time limit for this request.
  void get(const QUrl& url, const HttpHeaders& headers, Callback done, QObject* context = nullptr,
           qint64 maxBytes = kDefaultAnswerBytes, std::chrono::milliseconds timeout = {});
  void post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, Callback done,
            QObject* context = nullptr, qint64 maxBytes = kDefaultAnswerBytes, std::chrono::milliseconds timeout = {});

  QNetworkAccessManager* manager() const { return manager_; }
  // The transfers of every client that have started and not yet ended.
  static int running() { return running_; }

signals:
  // Emitted for every finished transfer, after its callback.
  void finished(const QUrl& url, const talmora::HttpResponse& response);

private:
  void send(const QByteArray& verb, const QUrl& url, const QByteArray* body, const HttpHeaders& headers, Callback done,
            QObject* context, qint64 maxBytes, std::chrono::milliseconds timeout);

  static inline int running_ = 0;
  QNetworkAccessManager* manager_;
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  qint64 maxAnswerBytes_ = 0;
};

}  // namespace talmora
