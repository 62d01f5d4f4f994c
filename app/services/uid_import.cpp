/*
 * Runs the UID import as one long-lived object. request() checks the typed UID, stores it in the
 * preferences, and sends a GET tagged with a ticket from requests_. Only the answer to the newest
 * ticket reaches onAnswer. onAnswer either replaces showcaseData_, avatarIds_ and answerUid_
 * together or hands over to failed(). setPanelFromUid then imports one avatar of that stored
 * answer into the state. Each parsed answer also starts a delayed store-review check. Bars go to
 * the host while it lives, and to the view after that.
 */
#include "services/uid_import.h"

#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include "calc/global_state.h"
#include "catalogue/logging.h"
#include "platform/app_settings.h"
#include "platform/preferences.h"
#include "platform/review_service.h"
#include "platform/translator.h"
#include "record/showcase.h"
#include "services/build_application.h"
#include "version.h"

namespace talmora {

namespace {

using json = nlohmann::ordered_json;

// Why a character's record was not imported.
QString refusalText(ShowcaseFault fault) {
  // ShowcaseFault::none falls out of the switch and yields an empty text.
  switch (fault) {
    case ShowcaseFault::noLevel: return translate("Nothing was imported: the character's record has no level");
    case ShowcaseFault::fewTalents:
      return translate("Nothing was imported: the character's record lacks its talent levels");
    case ShowcaseFault::noWeapon:
      return translate("Nothing was imported: the character's record has no weapon of a known type");
    case ShowcaseFault::artifactRank:
      return translate("Nothing was imported: an artifact's star rating or level is outside the range of its slot");
    case ShowcaseFault::none: break;
  }
  return {};
}

}  // namespace

// QString::size counts UTF-16 units, but every unit must be '0'–'9'. So "0123456789" passes, while
// "", "12345678901" (11 digits) and "12a" all fail.
bool isValidUid(const QString& uid) {
  if (uid.isEmpty() || uid.size() > 10) return false;
  for (QChar c : uid)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// The parts are joined with no separator between them.
QByteArray showcaseUserAgent() { return QByteArray("Talmora_Damage_Visualizer") + kAppVersion + "windows"; }

QUrl showcaseUrl(const QString& uid, bool cnMode) {
  // A UID that passed isValidUid is all digits, so percent-encoding leaves it unchanged.
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(uid));
  const auto& settings = AppSettings::instance();
  if (cnMode) {
    QString base = settings.showcaseMirror();
    // The slash is added only when it is missing: a base "m" with UID 42 gives "m/42", and a base
    // "m/" gives the same.
    if (!base.endsWith('/')) base += '/';
    return QUrl(base + encoded, QUrl::StrictMode);
  }
  // The trailing slash is stripped from the service address first, so the path never has a doubled
  // slash. StrictMode turns a malformed address into an invalid QUrl instead of repairing it.
  return QUrl(withoutTrailingSlash(settings.showcaseService()) + QStringLiteral("/api/uid/") + encoded + '/',
              QUrl::StrictMode);
}

UidImport& UidImport::instance() {
  static UidImport* import = new UidImport();  // lives for the whole run
  return *import;
}

// host_ is a QPointer, so it reads null once the host widget is destroyed, and bars then fall back
// to the view.
QWidget* UidImport::barTarget() const {
  if (host_) return host_;
  return view_;
}

void UidImport::openView(QWidget* host) {
  host_ = host;
  // A UID typed earlier in the run is kept across reopened views. The stored one fills the field
  // only when nothing was typed.
  if (currentUid_.isEmpty()) {
    // Only a stored value that is a UID fills the field.
    const QString stored = Preferences::instance().uid().value_or(QString());
    currentUid_ = isValidUid(stored) ? stored : QString();
  }
}

void UidImport::showBar(const QString& text, MessageKind kind) {
  if (QWidget* w = barTarget()) showMessage(w, text, kind);
}

void UidImport::request() {
  // The UID is copied once, so edits made while the request is in flight do not change what the
  // answer is filed under.
  const QString uid = currentUid_;
  // Only digits ever reach the address.
  if (!isValidUid(uid)) {
    showBar(translate("Please enter a UID of 1 to 10 digits"), MessageKind::error);
    return;
  }
  emit requestStarted();

  auto& prefs = Preferences::instance();
  // The UID is stored and synced before the request goes out, so it is kept even if the request
  // later fails.
  prefs.setUid(uid);
  prefs.sync();

  const QUrl url = showcaseUrl(uid, GlobalState::instance().cnMode());
  // The bar is kept through a QPointer so a later success can dismiss it. If the bar is already
  // gone, the pointer is null.
  if (QWidget* w = barTarget()) loadingBar_ = showMessage(w, translate("Loading....."), MessageKind::info);
  // Each start makes this the newest ticket, so the answers to any earlier requests are ignored by
  // the callback.
  const quint64 ticket = requests_.start();
  HttpClient::instance().get(
      url, {{"user-agent", showcaseUserAgent()}},
      [this, ticket, uid](const HttpResponse& r) {
        // Only the newest request speaks: an older one's answer or failure changes nothing.
        if (requests_.isNewest(ticket)) onAnswer(uid, r);
      },
      this);
}

void UidImport::failed(const QString& uid, const QString& text, int status) {
  // If the answer held belongs to 100 and a request for 200 fails, the cards of 100 are cleared.
  // If the same UID fails again, its earlier cards stay.
  if (uid != answerUid_) {  // the last answer is this player's: it stays
    showcaseData_.reset();
    avatarIds_.clear();
    answerUid_.clear();
  }
  emit changed();
  showBar(text, MessageKind::error);
  emit requestFinished(status);
}

void UidImport::onAnswer(const QString& uid, const HttpResponse& r) {
  // Emitted before any bar, so views can react before the outcome is shown.
  emit requestEnded();
  // Every outcome replaces the "Loading....." bar.
  if (!r.answered()) {
    logging::logger().info("showcase request failed: " + r.errorText.toStdString());
    failed(uid, translate(faultText(r)), 0);
    return;
  }
  if (r.status != 200) {
    // A non-200 status also reaches requestFinished: for example 404 gives the bar "Failed to get
    // 404" and requestFinished(404).
    failed(uid, translate(QStringLiteral("Failed to get ") + QString::number(r.status)), r.status);
    return;
  }
  // Parsing with exceptions off returns a discarded value on bad input instead of throwing.
  json answer = json::parse(r.body.constData(), r.body.constData() + r.body.size(), nullptr, false);
  if (answer.is_discarded()) {
    failed(uid, QStringLiteral("Error: ") + translate("The answer could not be read"), r.status);
    return;
  }
  // The presence of the list is read before the move, because it decides which of the two
  // empty-result bars is shown.
  const bool listed = answer.is_object() && answer.contains("avatarInfoList");
  if (listed) logging::logger().debug(answer["avatarInfoList"].dump());
  // The IDs are taken from the answer before it is moved into showcaseData_.
  avatarIds_ = showcaseAvatarIds(answer);
  showcaseData_ = std::move(answer);
  answerUid_ = uid;
  emit changed();
  // An empty list still counts as an answer: the data is stored and changed is emitted, but the
  // loading bar is not dismissed here.
  if (avatarIds_.empty()) {
    // A private profile sends no list; a public one may list no character.
    showBar(listed ? translate("No characters are shown: this profile shows no characters in the game")
                   : translate("No characters are shown: this profile does not share its characters. "
                               "Make the character details public in the game"),
            MessageKind::error);
  } else {
    // Only an answer that lists characters dismisses the loading bar.
    dismissMessage(loadingBar_);
  }
  emit requestFinished(r.status);
  // The review check follows every answer that could be parsed, including one with no characters.
  inappreview();
}

void UidImport::setPanelFromUid(const std::string& target, int index) {
  // Without an answer, or with a negative index, nothing is imported and changed is not emitted.
  if (!showcaseData_ || index < 0) return;
  const json& avatar = showcaseAvatar(*showcaseData_, static_cast<std::size_t>(index));
  const ShowcaseImport im = mapShowcaseRecord(avatar, target);
  const bool applied = applyShowcaseImport(im, userActionHooks());
  // If the import applies, a success report goes to the bar target. Otherwise the fault's refusal
  // text is shown as an error.
  if (applied) {
    if (QWidget* w = barTarget()) reportBuildApplied(w);
  } else {
    showBar(refusalText(im.fault), MessageKind::error);
  }
  emit changed();
}

void UidImport::inappreview() {
  // The delay is counted from the call, and the preferences are read only when the timer fires.
  QTimer::singleShot(reviewDelay_, this, [this] {
    const QString stored = Preferences::instance().lastReviewDate().value_or(QStringLiteral("2000-01-01"));
    QDateTime last = QDateTime::fromString(stored, Qt::ISODateWithMs);
    // A stored value that does not parse falls back to the same default, so the check below can
    // only pass.
    if (!last.isValid()) last = QDateTime::fromString(QStringLiteral("2000-01-01"), Qt::ISODate);
    auto& review = ReviewService::instance();
    if (!review.isAvailable()) {
      emit reviewFinished(false);
      return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    // Whole days by integer division: 364.9 days gives 364 and no prompt, while 365 days prompts.
    // A stored date in the future gives a negative count and no prompt.
    const qint64 days = last.msecsTo(now) / (24LL * 3600 * 1000);
    if (days <= 364) {
      emit reviewFinished(false);
      return;
    }
    // The review date is written only when the service calls back, so if no callback ever comes,
    // the date stays as it was.
    review.requestReview([this] {
      Preferences::instance().setLastReviewDate(QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
      emit reviewFinished(true);
    });
  });
}

void UidImport::reset() {
  // cleared is emitted first so views close while the old state still exists. dropAll then makes
  // any answer still in flight be ignored.
  emit cleared();
  requests_.dropAll();
  currentUid_.clear();
  answerUid_.clear();
  showcaseData_.reset();
  avatarIds_.clear();
  host_ = nullptr;
  view_ = nullptr;
  reviewDelay_ = std::chrono::milliseconds(10000);
}

}  // namespace talmora
