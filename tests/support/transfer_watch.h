#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "platform/http_client.h"

namespace talmora::test {

// Records the transfers of one of the program's HTTP clients as they end, so that a
// test waits for the end it checks rather than for a fixed time.
class TransferWatch : public QObject {
public:
  struct Ended {
    QUrl url;
    HttpResponse response;
  };

  explicit TransferWatch(HttpClient& client = HttpClient::instance());

  const QList<Ended>& ended() const { return ended_; }
  // How many transfers whose address contains `part` have ended.
  int count(const QString& part) const;
  // Spins the event loop until `times` transfers whose address contains `part` have
  // ended; false on time-out.
  bool waitFor(const QString& part, int times = 1, int timeoutMs = 20000) const;

private:
  QList<Ended> ended_;
};

}  // namespace talmora::test
