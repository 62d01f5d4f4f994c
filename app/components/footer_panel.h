#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "components/share_link_dialog.h"
#include "widgets/filled_button.h"
#include "widgets/slider_row.h"

class QPushButton;

namespace talmora {

class BuildShare;
class StopSlider;

// Saved builds kept before the oldest ones but the first give way.
inline constexpr int kMaxSavedBuilds = 100;

// The saved-build list after saving `record`: more than kMaxSavedBuilds entries
// lose the second oldest, then the record is appended.
QStringList withSavedBuild(QStringList items, const QString& record);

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
  void showLink(const QString& link);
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
  BuildShare* sharing_;
  QPointer<ShareLinkDialog> linkDialog_;
};

}  // namespace talmora
