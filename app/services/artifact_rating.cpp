/*
 * Sends the rating request for the current build and records its outcome. fetchstat() takes a
 * ticket and builds the query address from the settings and the current character's artifacts. It
 * then issues one HTTP GET. Every outcome goes through a shared Pending, which writes values and
 * calls done only while its ticket is still the newest.
 */
#include "services/artifact_rating.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

#include <memory>
#include <string>

#include "calc/global_state.h"
#include "calc/variables.h"
#include "catalogue/logging.h"
#include "platform/app_settings.h"
#include "platform/http_client.h"
#include "platform/translator.h"
#include "record/artifact_rating.h"

namespace talmora {

namespace {

// Only the newest rating request's outcome is written and shown.
LatestRequest& ratingRequests() {
  static LatestRequest requests;
  return requests;
}

// The service's root address with the query, or an invalid address when none is set.
QUrl ratingUrl() {
  QString base = AppSettings::instance().ratingService().trimmed();
  if (base.isEmpty()) return {};
  QUrl url(base, QUrl::StrictMode);
  if (url.path().isEmpty()) url.setPath(QStringLiteral("/"));
  QUrlQuery query;
  for (const auto& [k, v] : ratingQuery(vals().currentcharacter, GlobalState::instance().artifacts()))
    query.addQueryItem(QString::fromStdString(k), QString::fromStdString(v));
  url.setQuery(query);
  return url;
}

struct Pending {
  quint64 ticket = 0;
  QPointer<QObject> context;
  // Set only when a context was given, so a null context still reports, while a destroyed one,
  // whose QPointer reads null, does not.
  bool guarded = false;
  std::function<void(const RatingOutcome&)> done;

  bool newest() const { return ratingRequests().isNewest(ticket); }
  void finish(const RatingOutcome& outcome) {
    if (!newest()) return;
    if (!outcome.ok) storeRatingFailure(vals());
    report(outcome);
  }
  void report(const RatingOutcome& outcome) {
    if (done && (!guarded || context)) done(outcome);
  }
};

RatingOutcome failure(const QString& fault) { return {false, fault}; }

}  // namespace

void fetchstat(QObject* context, std::function<void(const RatingOutcome&)> done, std::chrono::milliseconds timeout) {
  auto pending = std::make_shared<Pending>();
  pending->ticket = ratingRequests().start();
  pending->context = context;
  pending->guarded = context != nullptr;
  pending->done = std::move(done);

  const QUrl url = ratingUrl();
  // These early failures finish synchronously, so done can run before fetchstat returns.
  if (url.isEmpty()) return pending->finish(failure(translate("No rating service address is set")));
  if (!isSecureOrLoopback(url))
    return pending->finish(failure(translate("The rating service needs a secure (https) address")));
  logging::logger().info(url.toString(QUrl::FullyEncoded).toStdString());

  HttpClient::instance().get(
      url, {},
      [pending](const HttpResponse& r) {
        if (!pending->newest()) return;  // a request made again meanwhile has the say
        if (!r.answered()) {
          const QString reason = r.tooLarge() ? translate("The rating answer is too large") : translate(faultText(r));
          return pending->finish(failure(reason));
        }
        logging::logger().info(r.body.toStdString());
        // Any status other than 200, such as 404, is reported with its number appended to the
        // translated text.
        if (r.status != 200)
          return pending->finish(failure(translate("The rating service answered ") + QString::number(r.status)));
        const RatingAnswer answer =
            readRatingAnswer(std::string_view(r.body.constData(), static_cast<std::size_t>(r.body.size())));
        if (!answer.values)
          return pending->finish(
              failure(translate(QString::fromStdString(answer.fault)) + QString::fromStdString(answer.faultDetail)));
        storeRating(vals(), *answer.values);
        pending->finish({true, {}});
      },
      nullptr, static_cast<qint64>(kRatingAnswerBytes), timeout);
}

}  // namespace talmora
