/*
 * Appends each finished signal of an HttpClient to ended_; count and waitFor match a substring
 * against each ended address.
 */
#include "support/transfer_watch.h"

#include <QTest>

namespace talmora::test {

TransferWatch::TransferWatch(HttpClient& client) {
  connect(&client, &HttpClient::finished, this, [this](const QUrl& url, const HttpResponse& response) {
    ended_.append({url, response});
  });
}

int TransferWatch::count(const QString& part) const {
  int n = 0;
  for (const Ended& e : ended_) {
    // The query is decoded and joined back with "?", so parts match unencoded text.
    const QString text = e.url.toString(QUrl::RemoveQuery) + QLatin1Char('?') + e.url.query(QUrl::FullyDecoded);
    n += text.contains(part);
  }
  return n;
}

bool TransferWatch::waitFor(const QString& part, int times, int timeoutMs) const {
  return QTest::qWaitFor([&] { return count(part) >= times; }, timeoutMs);
}

}  // namespace talmora::test
