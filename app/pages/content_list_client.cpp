/*
 * Turns the content server's HTTP responses into ContentListResults and tracks one request number
 * per section. request gives each call a number from one shared counter and records it as the
 * section's latest. The response callback drops any answer whose number is no longer the latest,
 * and cancel bumps the number without sending anything. read maps a transfer fault, or a
 * ContentListError thrown by readListAnswer, to a ListFault and its translated reason from
 * kFaultTexts.
 */
#include "pages/content_list_client.h"

#include <QUrl>

#include "platform/app_settings.h"
#include "platform/http_client.h"
#include "platform/translator.h"

namespace talmora {

namespace {

struct FaultText {
  ListFault fault;
  const char* text;
};

// The texts are untranslated keys, translated when read; only the status text takes a %1.
const FaultText kFaultTexts[] = {
    {ListFault::status, "The server answered with an error (status %1)."},
    {ListFault::notJson, "The server's answer could not be read."},
    {ListFault::badShape, "The server's answer is not in the expected form."},
    {ListFault::badPageCount, "The server's answer gives an impossible page count."},
    {ListFault::tooLarge, "The server's answer is too large."},
    {ListFault::timedOut, "The server did not answer in time."},
    {ListFault::unreachable, "The server could not be reached."},
    {ListFault::broken, "The connection broke before the answer was complete."},
    {ListFault::tooManyRedirects, "The server redirected the request too many times."},
    {ListFault::redirectRefused, "The server redirected the request to an address it may not go to."},
};

// The list's fault for a transfer that brought no whole answer.
ListFault transferFault(HttpFault fault) {
  // HttpFault::none, HttpFault::unreachable and any unlisted value end as unreachable.
  switch (fault) {
    case HttpFault::tooLarge: return ListFault::tooLarge;
    case HttpFault::timedOut: return ListFault::timedOut;
    case HttpFault::broken: return ListFault::broken;
    case HttpFault::tooManyRedirects: return ListFault::tooManyRedirects;
    case HttpFault::redirectRefused: return ListFault::redirectRefused;
    case HttpFault::none:
    case HttpFault::unreachable: break;
  }
  return ListFault::unreachable;
}

}  // namespace

ContentListClient::ContentListClient(QObject* parent) : QObject(parent) {}

// A linear search of the table. A fault missing from it gives an empty string, and the status is
// filled in only for ListFault::status.
QString ContentListClient::reasonText(ListFault fault, int status) {
  for (const auto& f : kFaultTexts)
    if (f.fault == fault) {
      const QString t = translate(f.text);
      return fault == ListFault::status ? t.arg(status) : t;
    }
  return {};
}

ContentListResult ContentListClient::read(const HttpResponse& response) {
  ContentListResult r;
  // Without a whole answer, there is nothing to parse and no status to report.
  if (!response.answered()) {
    r.fault = transferFault(response.fault);
    r.reason = reasonText(r.fault);
    return r;
  }
  try {
    // The view points into response.body and is read only during this call.
    r.answer = readListAnswer(response.status, std::string_view(response.body.constData(), response.body.size()));
  } catch (const ContentListError& e) {
    r.fault = e.fault();
    r.reason = reasonText(e.fault(), e.status());
  }
  return r;
}

void ContentListClient::request(const QString& section, const QString& pathAndQuery, Done done) {
  // Incrementing first makes numbers start at 1 and never repeat within the client, so any earlier
  // number is stale.
  const int number = ++next_;
  latest_[section] = number;
  pending_[section] = true;
  const QUrl url(AppSettings::instance().contentServer() + pathAndQuery);
  HttpClient::instance().get(
      url, {},
      [this, section, number, done = std::move(done)](const HttpResponse& response) {
        if (latest_.value(section) != number) return;  // a newer request of the section counts
        // Only the latest request's answer clears the pending flag.
        pending_[section] = false;
        if (done) done(read(response));
      },
      this, HttpClient::kListAnswerBytes);
}

void ContentListClient::cancel(const QString& section) {
  // A fresh number makes an answer already on its way fail the check in request's callback.
  latest_[section] = ++next_;
  pending_[section] = false;
}

// An unknown section reads as not pending.
bool ContentListClient::pending(const QString& section) const { return pending_.value(section); }

}  // namespace talmora
