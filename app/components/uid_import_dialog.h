#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class QLabel;
class QLineEdit;
class QHBoxLayout;
class QScrollArea;
class QTimer;
class QToolButton;

#include "platform/http_client.h"
#include "platform/message_bar.h"
#include "widgets/countdown_button.h"

namespace talmora {

class CharacterCard;
class UidImportDialog;

// Whether a UID may be sent: 1 to 10 ASCII digits.
bool isValidUid(const QString& uid);

// The user agent of the showcase request: name, version and platform run together.
QByteArray showcaseUserAgent();

// The request address of a UID (which must be valid): the mirror's base followed by
// the UID in China mode, else the showcase service's "/api/uid/<uid>/".
QUrl showcaseUrl(const QString& uid, bool cnMode);

// The UID import: the UID being typed and the last answer, which outlive the dialog,
// the request to the showcase service, the import of a card, and the store-review
// prompt that follows a successful request.
class UidImport : public QObject {
  Q_OBJECT
public:
  static constexpr int kCountdownSeconds = 100;

  static UidImport& instance();

  // Opens the dialog over `parent`'s window (message bars show there too). One
  // dialog at a time: a second call raises the open one.
  UidImportDialog* showImportUidDialog(QWidget* parent);
  UidImportDialog* dialog() const { return dialog_; }

  QString currentUid() const { return currentUid_; }
  void setCurrentUid(const QString& uid) { currentUid_ = uid; }
  bool hasShowcaseData() const { return showcaseData_.has_value(); }
  const nlohmann::ordered_json* showcaseData() const { return showcaseData_ ? &*showcaseData_ : nullptr; }
  const std::vector<std::string>& avatarIds() const { return avatarIds_; }

  // The request for currentUid(), as a press of the dialog's button in `state` runs it.
  void request(ButtonState state = ButtonState::Idle);
  // Copies the avatar at `index` of the last answer into the state, as `target`.
  void setPanelFromUid(const std::string& target, int index);
  // After the review delay: asks for a store review when none was asked for in the
  // last 365 days and the platform offers one.
  void inappreview();

  // Waiting time before the review prompt (10 s; tests shorten it).
  void setReviewDelay(std::chrono::milliseconds delay) { reviewDelay_ = delay; }
  // Forgets the UID and the answer, closes the dialog (tests).
  void reset();

signals:
  // The newest request ended with an answer (status) or none (0); an older request's
  // outcome, dropped, emits nothing.
  void requestFinished(int status);
  void answerChanged();
  // The review step finished; true when a review was requested.
  void reviewFinished(bool requested);

private:
  UidImport() = default;
  QWidget* barTarget() const;
  void onAnswer(const QString& uid, const HttpResponse& response);
  // A failed request: the cards of another UID's answer go.
  void failed(const QString& uid);
  void showBar(const QString& text, MessageKind kind);

  LatestRequest requests_;
  QString currentUid_;
  QString answerUid_;  // the UID of showcaseData_
  QPointer<MessageBar> loadingBar_;
  std::optional<nlohmann::ordered_json> showcaseData_;
  std::vector<std::string> avatarIds_;
  QPointer<UidImportDialog> dialog_;
  QPointer<QWidget> host_;
  std::chrono::milliseconds reviewDelay_{10000};
};

// The dialog: the UID field, the import button, the row of character cards, the
// information text and, after a successful answer, the hint to click a card.
class UidImportDialog : public QDialog {
  Q_OBJECT
public:
  explicit UidImportDialog(QWidget* parent = nullptr);

  QLineEdit* uidField() const { return field_; }
  ArgonTimerButton* importButton() const { return button_; }
  QList<CharacterCard*> cards() const;
  QLabel* hintLabel() const { return hint_; }
  QToolButton* closeButton() const { return close_; }
  QLabel* infoLabel() const { return info_; }

  // Reads the import's state again: field, cards and hint.
  void rebuild();

private:
  void rebuildCards();
  // The import button, its label, the logo strip and the hint in the current theme.
  void applyTheme();

  QLineEdit* field_;
  QToolButton* close_;
  ArgonTimerButton* button_;
  QLabel* importLabel_ = nullptr;
  QWidget* strip_ = nullptr;
  QScrollArea* cardScroll_;
  QWidget* cardRow_;
  QHBoxLayout* cardLayout_;
  QLabel* info_;
  QLabel* hint_;
  std::vector<std::string> shownIds_;
};

}  // namespace talmora
