#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>
#include <string>

#include "platform/http_client.h"

class QWidget;

namespace talmora {

class MessageBar;

// Whether a build may be shared to an address with a token.
enum class ShareCheck { ok, noToken, insecureAddress };

// The token must be set and made of visible ASCII characters; the address must use
// https, or plain http to a loopback host.
ShareCheck checkShareTarget(const QUrl& url, const std::optional<QString>& token);
// {"data":{"character":...,"buildinfo":"<record as JSON text>"}}.
QByteArray sharedBuildBody(const std::string& character, const std::string& recordText);
// The website's build page for a shared id.
QString shareLink(const QString& id);

// Share Build: posts the current build to the content server, which answers with the
// shared build's id. Its message bars (waiting, failures) show where `from` can read
// them; the link of a shared build goes to whoever shows it.
class BuildShare : public QObject {
  Q_OBJECT
public:
  explicit BuildShare(QWidget* from);

  // Sends the build; a share sent again while one runs: only the newest one's outcome
  // counts.
  void share();

signals:
  // The newest share's link.
  void linkReady(const QString& link);
  // The newest share ended with an answer (its status) or without one (0), or was not
  // sent (-1).
  void finished(int status);

private:
  void onAnswer(const HttpResponse& response);
  void showError(const QString& text, int status);

  QPointer<QWidget> from_;
  QPointer<MessageBar> loadingBar_;
  LatestRequest shares_;
};

}  // namespace talmora
