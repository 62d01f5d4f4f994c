#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace talmora::test {

// One request as the server received it.
struct RecordedRequest {
  QByteArray method;
  QString target;  // as sent: path and query
  QString path;    // decoded, without the query
  QUrlQuery query;
  QList<QPair<QByteArray, QByteArray>> headers;  // in order, names as sent
  QByteArray body;

  // Case-insensitive; "" when absent.
  QByteArray header(const QByteArray& name) const;
  bool hasHeader(const QByteArray& name) const;
};

// What the server answers to one request.
struct ScriptedReply {
  int status = 200;
  QByteArray body;
  QList<QPair<QByteArray, QByteArray>> headers;
  int delayMs = 0;         // wait before answering
  bool drop = false;       // close the connection without answering
  int times = 1;           // how many requests a queued reply answers (a drop's resends aside)
  bool withLength = true;  // send Content-Length; without it the body ends when the connection closes
  int dripMs = 0;          // send the body one byte at a time, this far apart
  bool stall = false;      // send the status line and headers, then nothing more
  bool held = false;       // wait, unanswered, until releaseHeld()
  bool chunked = false;    // send the body in chunks (Transfer-Encoding: chunked), each as the client takes the last

  static ScriptedReply json(const QByteArray& body, int status = 200);
  static ScriptedReply dropped();
};

// A small HTTP/1.1 server on 127.0.0.1 for tests. It records every request and answers from
// a queue of scripted replies (first), from per-route replies (method and path), or 404.
// Each connection carries one exchange and is closed after the answer.
// The client may send a request again over a new connection when one closes without an
// answer, as many times as it sees the close early enough, which depends on timing: so a
// queued drop drops the request it takes and every resend of it, each later request
// alike (method, target, body), until stopDropping(). A routed drop always drops.
class FakeHttpServer : public QObject {
  Q_OBJECT
public:
  explicit FakeHttpServer(QObject* parent = nullptr);
  ~FakeHttpServer() override;

  // Listens on 127.0.0.1 on a free port.
  bool start();
  quint16 port() const;
  // "http://127.0.0.1:<port>", without a trailing "/".
  QString baseUrl() const;
  QUrl url(const QString& pathAndQuery) const;

  // Answers the next request, whatever it asks for; queued replies are used in order.
  void enqueue(const ScriptedReply& reply);
  // Answers every request for this method and path (without query) while the queue is empty.
  void route(const QByteArray& method, const QString& path, const ScriptedReply& reply);
  // Answers, after the queue and before the routes, each request for which it gives a reply
  // (e.g. by query); an empty function removes it.
  using Responder = std::function<std::optional<ScriptedReply>(const RecordedRequest&)>;
  void setResponder(Responder responder) { responder_ = std::move(responder); }

  const QList<RecordedRequest>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }
  // Ends a queued drop's hold on the resends of its request: the next one alike is
  // answered from the queue again.
  void stopDropping() { dropping_.reset(); }
  // Empties the queue and ends a drop's hold; routes and the responder stay.
  void clearQueue() {
    queue_.clear();
    stopDropping();
  }
  // Spins the event loop until `count` requests have arrived; false on time-out.
  bool waitForRequests(int count, int timeoutMs = 5000);
  // Answers the held requests now, each as its reply says (less the holding).
  void releaseHeld();
  // Of the last chunked answer: the body bytes handed to the connection so far, and
  // whether the whole body was.
  qint64 chunkedBodySent() const { return chunkedSent_; }
  bool chunkedBodyComplete() const { return chunkedComplete_; }

signals:
  void requestReceived(const talmora::test::RecordedRequest& request);

private:
  void onConnection();
  void onReadable(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const ScriptedReply& reply);
  void sendChunked(QTcpSocket* socket, const QByteArray& body);
  ScriptedReply replyFor(const RecordedRequest& request);

  QTcpServer* server_;
  QList<ScriptedReply> queue_;
  std::optional<RecordedRequest> dropping_;  // the request a queued drop holds for
  QHash<QString, ScriptedReply> routes_;
  Responder responder_;
  QList<RecordedRequest> requests_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  QList<QPair<QPointer<QTcpSocket>, ScriptedReply>> held_;
  qint64 chunkedSent_ = 0;
  bool chunkedComplete_ = false;
};

}  // namespace talmora::test
