/*
 * Serves scripted HTTP/1.1 replies on a local TCP port for tests. Each connection's bytes gather
 * in a per-socket buffer until the head and the Content-Length body are complete. The request is
 * then parsed, recorded and announced, and replyFor picks its reply: a held drop first, then the
 * queue, the responder, the routes, else 404. answer writes the head, then sends the body whole,
 * one byte per timer tick, in chunks paced by bytesWritten, or not at all. Held replies wait in
 * held_ until releaseHeld, and delayed ones wait on a single-shot timer guarded by a QPointer.
 */
#include "support/fake_http_server.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <utility>

namespace talmora::test {

namespace {

// Only the listed codes get their standard phrase; any other status goes out with "Status", so 418
// is sent as "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// The method is upper-cased, so route("get", "/a") and a "GET /a" request share the key "GET /a";
// replyFor looks up with the decoded path, so routes match on that form.
QString routeKey(const QByteArray& method, const QString& path) {
  return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
}

}  // namespace

// The first header of that name wins when a name repeats.
QByteArray RecordedRequest::header(const QByteArray& name) const {
  for (const auto& [k, v] : headers)
    if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

ScriptedReply ScriptedReply::json(const QByteArray& body, int status) {
  ScriptedReply r;
  r.status = status;
  r.body = body;
  r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
  return r;
}

// Besides the abort in answer, a queued reply like this makes replyFor remember its request, so
// resends alike are dropped too.
ScriptedReply ScriptedReply::dropped() {
  ScriptedReply r;
  r.drop = true;
  return r;
}

FakeHttpServer::FakeHttpServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &FakeHttpServer::onConnection);
}

FakeHttpServer::~FakeHttpServer() { server_->close(); }

// Port 0 lets the system pick a free port, which port() reads back once listening.
bool FakeHttpServer::start() { return server_->listen(QHostAddress::LocalHost, 0); }

quint16 FakeHttpServer::port() const { return server_->serverPort(); }

QString FakeHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

QUrl FakeHttpServer::url(const QString& pathAndQuery) const { return QUrl(baseUrl() + pathAndQuery); }

void FakeHttpServer::enqueue(const ScriptedReply& reply) { queue_.append(reply); }

void FakeHttpServer::route(const QByteArray& method, const QString& path, const ScriptedReply& reply) {
  routes_.insert(routeKey(method, path), reply);
}

// Polls every 10 ms through qWait so connections and reads keep being delivered; counts every
// request recorded since the last clearRequests, not only new ones.
bool FakeHttpServer::waitForRequests(int count, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (requests_.size() < count && !deadline.hasExpired()) QTest::qWait(10);
  return requests_.size() >= count;
}

// The list is taken out before answering, each reply's hold is cleared, and it is answered at once
// (without its delayMs); sockets closed meanwhile are skipped.
void FakeHttpServer::releaseHeld() {
  const auto held = std::exchange(held_, {});
  for (auto [socket, reply] : held) {
    reply.held = false;
    if (socket) answer(socket, reply);
  }
}

// Each socket is parented to the server so it goes with it; on disconnect its buffer is dropped so
// late reads are ignored.
void FakeHttpServer::onConnection() {
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(this);
    buffers_.insert(socket, {});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      buffers_.remove(socket);
      socket->deleteLater();
    });
  }
}

// Runs on each readyRead; it returns without answering until the whole request is in, and once the
// buffer is removed the connection's further bytes are ignored.
void FakeHttpServer::onReadable(QTcpSocket* socket) {
  if (!buffers_.contains(socket)) return;
  QByteArray& buf = buffers_[socket];
  buf += socket->readAll();
  const qsizetype headEnd = buf.indexOf("\r\n\r\n");
  if (headEnd < 0) return;

  // Lines are split on '\n' and trimmed, which also drops the '\r'; lines with no colon, or one at
  // the start, are skipped.
  const QList<QByteArray> lines = buf.left(headEnd).split('\n');
  RecordedRequest req;
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  req.method = requestLine.value(0);
  req.target = QString::fromLatin1(requestLine.value(1));
  qsizetype length = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QByteArray name = line.left(colon).trimmed();
    const QByteArray value = line.mid(colon + 1).trimmed();
    req.headers.append({name, value});
    if (name.compare("content-length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
  }
  // With the head ending at offset 100 and Content-Length 20, the buffer must hold 124 bytes
  // (head, CRLFCRLF, body).
  if (buf.size() < headEnd + 4 + length) return;  // body not complete yet
  req.body = buf.mid(headEnd + 4, length);
  buffers_.remove(socket);

  // The target is relative, so a host is put in front to let QUrl split it; "/a%20b?x=1" gives
  // path "/a b".
  const QUrl parsed(QStringLiteral("http://127.0.0.1") + req.target);
  req.path = parsed.path(QUrl::FullyDecoded);
  req.query = QUrlQuery(parsed);
  // Recorded before the signal, so a slot already finds it in requests().
  requests_.append(req);
  const ScriptedReply reply = replyFor(req);
  emit requestReceived(req);

  if (reply.held) {
    held_.append({QPointer<QTcpSocket>(socket), reply});
  } else if (reply.delayMs > 0) {
    QPointer<QTcpSocket> guard(socket);
    QTimer::singleShot(reply.delayMs, this, [this, guard, reply] {
      if (guard) answer(guard, reply);
    });
  } else {
    answer(socket, reply);
  }
}

// Requests are alike by method, target and body; headers are not compared.
ScriptedReply FakeHttpServer::replyFor(const RecordedRequest& request) {
  const auto alike = [&request](const RecordedRequest& other) {
    return other.method == request.method && other.target == request.target && other.body == request.body;
  };
  if (dropping_ && alike(*dropping_)) return ScriptedReply::dropped();
  if (!queue_.isEmpty()) {
    // A queued reply with times 3 answers the first two requests with a copy and is taken off by
    // the third.
    if (--queue_.first().times > 0) return queue_.first();
    const ScriptedReply reply = queue_.takeFirst();
    // Only a queued drop sets the hold; routed or responder drops do not.
    if (reply.drop) dropping_ = request;
    return reply;
  }
  if (responder_) {
    if (auto reply = responder_(request)) return *reply;
  }
  if (auto it = routes_.constFind(routeKey(request.method, request.path)); it != routes_.cend()) return *it;
  ScriptedReply notFound;
  notFound.status = 404;
  notFound.body = "not found";
  return notFound;
}

void FakeHttpServer::answer(QTcpSocket* socket, const ScriptedReply& reply) {
  // A delayed or released reply may find the client already gone.
  if (socket->state() != QAbstractSocket::ConnectedState) return;
  if (reply.drop) {
    socket->abort();
    return;
  }
  // A reply without its own Content-Type gets text/plain; chunked replies carry no Content-Length;
  // every answer says Connection: close, as each connection carries one exchange.
  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
  bool hasType = false;
  for (const auto& [name, value] : reply.headers) {
    out += name + ": " + value + "\r\n";
    if (name.compare("content-type", Qt::CaseInsensitive) == 0) hasType = true;
  }
  if (!hasType) out += "Content-Type: text/plain; charset=utf-8\r\n";
  if (reply.chunked)
    out += "Transfer-Encoding: chunked\r\n";
  else if (reply.withLength)
    out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  if (reply.chunked) {
    socket->write(out);
    sendChunked(socket, reply.body);
    return;
  }
  if (reply.stall) {
    socket->write(out);  // the connection stays open until the client gives up
    return;
  }
  // disconnectFromHost closes only after the pending bytes are written.
  if (reply.dripMs <= 0) {
    socket->write(out + reply.body);
    socket->disconnectFromHost();
    return;
  }
  socket->write(out);
  // The timer is a child of the socket, so it goes with it; the counter is shared so each tick
  // moves on one byte, and the tick after the last byte closes.
  auto* drip = new QTimer(socket);
  auto sent = std::make_shared<qsizetype>(0);
  connect(drip, &QTimer::timeout, socket, [socket, drip, sent, body = reply.body] {
    if (*sent >= body.size()) {
      drip->stop();
      socket->disconnectFromHost();
      return;
    }
    socket->write(body.mid((*sent)++, 1));
  });
  drip->start(reply.dripMs);
}

// The progress counters are members reset here, so they describe only the latest chunked answer.
void FakeHttpServer::sendChunked(QTcpSocket* socket, const QByteArray& body) {
  constexpr qsizetype kChunk = 64 * 1024;
  chunkedSent_ = 0;
  chunkedComplete_ = false;
  auto feed = [this, socket, body] {
    if (chunkedComplete_ || socket->state() != QAbstractSocket::ConnectedState) return;
    // The next chunk only once the last one is on its way: the client's reading paces the server.
    while (socket->bytesToWrite() < kChunk && chunkedSent_ < body.size()) {
      const QByteArray chunk = body.mid(chunkedSent_, kChunk);
      // A full chunk is sent with the size line "10000" in hex.
      socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
      chunkedSent_ += chunk.size();
    }
    // An empty body skips the loop and goes straight to the closing "0\r\n\r\n".
    if (chunkedSent_ >= body.size()) {
      chunkedComplete_ = true;
      socket->write("0\r\n\r\n");
      socket->disconnectFromHost();
    }
  };
  connect(socket, &QTcpSocket::bytesWritten, this, feed);
  feed();
}

}  // namespace talmora::test
