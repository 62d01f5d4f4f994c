#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/http_client.h"
#include "platform/message_bar.h"

class QWidget;

namespace talmora {

// Whether a UID may be sent: 1 to 10 ASCII digits.
bool isValidUid(const QString& uid);

// The user agent of the showcase request: name, version and platform run together.
QByteArray showcaseUserAgent();

// The request address of a UID (which must be valid): the mirror's base followed by
// the UID in China mode, else the showcase service's "/api/uid/<uid>/".
QUrl showcaseUrl(const QString& uid, bool cnMode);

// The UID import: the UID being typed and the last answer, which outlive its view,
// the request to the showcase service, the import of a card, and the store-review
// prompt that follows a successful request. It shows its own message bars; a view
// (the import dialog) shows the rest from its signals.
class UidImport : public QObject {
  Q_OBJECT
public:
  static UidImport& instance();

  // A view opens over `host`, where message bars show (on the view once `host` is
  // gone). The UID starts from the stored one, when that is a UID, unless one was
  // typed earlier in the run.
  void openView(QWidget* host);
  // The open view.
  void setView(QWidget* view) { view_ = view; }

  QString currentUid() const { return currentUid_; }
  void setCurrentUid(const QString& uid) { currentUid_ = uid; }
  bool hasShowcaseData() const { return showcaseData_.has_value(); }
  const nlohmann::ordered_json* showcaseData() const { return showcaseData_ ? &*showcaseData_ : nullptr; }
  const std::vector<std::string>& avatarIds() const { return avatarIds_; }

  // The request for currentUid(); a UID that is not one shows a warning and sends nothing.
  void request();
  // Copies the avatar at `index` of the last answer into the state, as `target`.
  void setPanelFromUid(const std::string& target, int index);
  // After the review delay: asks for a store review when none was asked for in the
  // last 365 days and the platform offers one.
  void inappreview();

  // Waiting time before the review prompt (10 s; tests shorten it).
  void setReviewDelay(std::chrono::milliseconds delay) { reviewDelay_ = delay; }
  // Forgets the UID and the answer; views close (tests).
  void reset();

signals:
  // A request for a valid UID went out.
  void requestStarted();
  // The newest request's outcome is in, before it shows.
  void requestEnded();
  // The answer may have changed, or a card was imported: views read the import again.
  void changed();
  // The newest request ended with an answer (status) or none (0); an older request's
  // outcome, dropped, emits nothing.
  void requestFinished(int status);
  // The review step finished; true when a review was requested.
  void reviewFinished(bool requested);
  // reset() forgot everything: views close at once.
  void cleared();

private:
  UidImport() = default;
  QWidget* barTarget() const;
  void onAnswer(const QString& uid, const HttpResponse& response);
  // A failed request (`status` as requestFinished gives it): the cards of another
  // UID's answer go, and a bar says why.
  void failed(const QString& uid, const QString& text, int status);
  void showBar(const QString& text, MessageKind kind);

  LatestRequest requests_;
  QString currentUid_;
  QString answerUid_;  // the UID of showcaseData_
  QPointer<MessageBar> loadingBar_;
  std::optional<nlohmann::ordered_json> showcaseData_;
  std::vector<std::string> avatarIds_;
  QPointer<QWidget> view_;
  QPointer<QWidget> host_;
  std::chrono::milliseconds reviewDelay_{10000};
};

}  // namespace talmora
