#pragma once

#include <QObject>

#include <QString>

#include <chrono>
#include <exception>
#include <string>

#include "record/user_actions.h"

class QWidget;

namespace talmora {

// What applying a record or an import asks of the panels, as signals: the options panel
// connects to them.
class BuildApplication : public QObject {
  Q_OBJECT
public:
  static BuildApplication& instance();

signals:
  // The options panel is to rebuild on the next turn of the event loop.
  void rebuildRequested();
  // The number field that edits `key` is to show `text`.
  void fieldTextApplied(talmora::RecordField field, const std::string& key, const std::string& text);

private:
  BuildApplication() = default;
};

// Why a build record could not be read or applied, in the interface language: a record's
// fault names its member and what is wrong with it; any other failure is unknown to the
// user (its details go to the log).
QString failureReason(const std::exception& e);

// The hooks of the program's user actions (selectCharacter, applyBuild, the showcase
// import). The theme hook switches the window's theme, the detail hook reads a
// character's detail, and the rebuild and field hooks emit BuildApplication's signals.
ActionHooks& userActionHooks();

// How long the bar saying a build was applied stays.
inline constexpr std::chrono::seconds kAppliedMessageDuration{4};
// Says, in the theme's colour and where `from` can read it, that a build was applied; it
// replaces whatever bar was up (a failure of an earlier try, say).
void reportBuildApplied(QWidget* from);

}  // namespace talmora
