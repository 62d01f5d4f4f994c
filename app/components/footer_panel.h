#pragma once

#include <QColor>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/http_client.h"
#include "widgets/filled_button.h"
#include "widgets/slider_row.h"

class QLabel;
class QPushButton;

namespace talmora {

class MessageBar;
class StopSlider;

// Saved builds kept before the oldest ones but the first give way.
inline constexpr int kMaxSavedBuilds = 100;

// Whether a build may be shared to an address with a token.
enum class ShareCheck { ok, noToken, insecureAddress };

// The token must be set and made of visible ASCII characters; the address must use
// https, or plain http to a loopback host.
ShareCheck checkShareTarget(const QUrl& url, const std::optional<QString>& token);
// {"data":{"character":...,"buildinfo":"<record as JSON text>"}}.
QByteArray sharedBuildBody(const std::string& character, const std::string& recordText);
// The website's build page for a shared id.
QString shareLink(const QString& id);
// The saved-build list after saving `record`: more than kMaxSavedBuilds entries
// lose the second oldest, then the record is appended.
QStringList withSavedBuild(QStringList items, const QString& record);

// The dialog that shows a share link with "Open Link" and "Copy Link".
class ShareLinkDialog : public QDialog {
  Q_OBJECT
public:
  ShareLinkDialog(const QString& link, QWidget* parent = nullptr);

  QString link() const { return link_; }
  QPushButton* openButton() const { return open_; }
  QPushButton* copyButton() const { return copy_; }

  // Opens the link in the system browser when it can be opened; false otherwise.
  bool openLink();
  void copyLink();

private:
  QString link_;
  FilledButton* open_;
  FilledButton* copy_;
};

// The last cell of the main frame: share, import, paste and save the build, and
// the stat and damage bar scales.
class FooterPanel : public QWidget {
  Q_OBJECT
public:
  explicit FooterPanel(std::function<void()> onImportUid, QWidget* parent = nullptr);

  QPushButton* shareButton() const { return share_; }
  QPushButton* importButton() const { return import_; }
  QPushButton* pasteButton() const { return paste_; }
  QPushButton* saveButton() const { return save_; }
  StopSlider* statSlider() const { return scales_[0].slider(); }
  StopSlider* dmgSlider() const { return scales_[1].slider(); }
  ShareLinkDialog* shareLinkDialog() const { return linkDialog_; }

  // The actions.
  void shareBuild();
  void pasteBuild();
  void saveBuild();

  // Shows the state's scales.
  void refresh();

signals:
  // The newest share request ended with an answer (its status) or without one (0),
  // or was not sent (-1).
  void shareFinished(int status);

private:
  void onShareAnswer(const HttpResponse& response);
  QWidget* scaleBox(SliderRowDef def);
  void showError(const QString& reason);

  std::function<void()> onImportUid_;
  FilledButton* share_;
  FilledButton* import_;
  FilledButton* paste_;
  FilledButton* save_;
  std::vector<SliderRow> scales_;  // stat, damage
  // The tables and theme colour the buttons last showed.
  struct Shown {
    quint64 tables = 0;
    QColor primary;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
  QPointer<ShareLinkDialog> linkDialog_;
  QPointer<MessageBar> loadingBar_;
  LatestRequest shares_;
};

}  // namespace talmora
