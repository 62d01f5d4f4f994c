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

struct HttpResponse {
  int status = 0;  // 0 when no answer arrived
  QByteArray body;
  HttpHeaders headers;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QString errorText;
  bool timedOut = false;
  bool tooLarge = false;  // aborted when the answer passed its size cap; body empty

  // An HTTP answer arrived, whatever its status.
  bool answered() const { return status > 0; }
  QByteArray header(const QByteArray& name) const;  // case-insensitive, "" when absent
};

// 127.0.0.0/8, ::1 and "localhost".
bool isLoopbackHost(const QString& host);
// Whether requests may go to this address: https with a host, or plain http to a
// loopback host.
bool isSecureOrLoopback(const QUrl& url);

// Why a request got no answer, as a text key to translate: a time-out or no connection.
const char* noAnswerReason(const HttpResponse& response);

// Asynchronous HTTP on the user-interface thread. Each call returns at once; the callback
// runs on this thread when the transfer ends, unless `context` was destroyed before.
class HttpClient : public QObject {
  Q_OBJECT
public:
  using Callback = std::function<void(const HttpResponse&)>;

  static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
  // Answer size caps: a transfer that announces or receives more is aborted.
  static constexpr qint64 kListAnswerBytes = 4 * 1024 * 1024;
  static constexpr qint64 kImageAnswerBytes = 8 * 1024 * 1024;
  static constexpr qint64 kDefaultAnswerBytes = kImageAnswerBytes;

  explicit HttpClient(QObject* parent = nullptr);

  static HttpClient& instance();

  // A transfer with no progress for this long fails with `timedOut` set.
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
  std::chrono::milliseconds timeout() const { return timeout_; }
  // A client-wide cap below the per-call one: an answer longer than this many bytes is
  // aborted and reported with `tooLarge` and no body; 0 (the default) adds none.
  void setMaxAnswerBytes(qint64 bytes) { maxAnswerBytes_ = bytes; }
  qint64 maxAnswerBytes() const { return maxAnswerBytes_; }

  void get(const QUrl& url, const HttpHeaders& headers, Callback done, QObject* context = nullptr,
           qint64 maxBytes = kDefaultAnswerBytes);
  void post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers, Callback done,
            QObject* context = nullptr, qint64 maxBytes = kDefaultAnswerBytes);

  QNetworkAccessManager* manager() const { return manager_; }

signals:
  // Emitted for every finished transfer, after its callback.
  void finished(const QUrl& url, const talmora::HttpResponse& response);

private:
  void send(const QByteArray& verb, const QUrl& url, const QByteArray* body, const HttpHeaders& headers, Callback done,
            QObject* context, qint64 maxBytes);

  QNetworkAccessManager* manager_;
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  qint64 maxAnswerBytes_ = 0;
};

}  // namespace talmora
