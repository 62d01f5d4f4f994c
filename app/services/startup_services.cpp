/*
 * Wraps the start task's steps. The catalogue load and the build export pass straight through. The
 * restore checks a stored text before it applies it. A text that cannot be restored is written to
 * a file of its own.
 */
#include "services/startup_services.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "catalogue/logging.h"
#include "platform/preferences.h"
#include "record/build_apply.h"
#include "record/build_record.h"
#include "services/build_application.h"

namespace talmora {

void runCatalogueLoad() { initData(); }

std::string exportBuildRecordText() { return exportText(); }

// Every refusal is a BuildRecordError that names the field at fault, or "" when the fault is the
// text as a whole.
void restoreSavedBuild(const QString& text) {
  auto& gs = GlobalState::instance();
  const ActionHooks& hooks = userActionHooks();
  if (!text.startsWith('{')) {
    // No stored build: the current character with its detail (a weapon's detail is read
    // on its first lookup); weapon and theme stay.
    const std::string current = gs.currentCharacter();
    hooks.loadCharacterDetail(current);
    gs.setCurrentCharacter(current);
    return;
  }
  logging::logger().debug(text.toStdString());
  nlohmann::ordered_json data;
  try {
    data = nlohmann::ordered_json::parse(text.toStdString());
  } catch (const nlohmann::json::exception&) {
    throw BuildRecordError("", "is not JSON");
  }
  if (!data.is_object()) throw BuildRecordError("", "is not a JSON object");
  // A key that is present but not a string counts as missing: {"character":"a","weapon":3} throws
  // for "weapon".
  if (!data.contains("character") || !data["character"].is_string()) throw BuildRecordError("character", "is missing");
  if (!data.contains("weapon") || !data["weapon"].is_string()) throw BuildRecordError("weapon", "is missing");
  applyBuild(data, hooks);
}

QString keepUnrestoredBuild(const QString& text) {
  const QString folder = Preferences::instance().folder();
  // The name carries the local time to the second, so two texts kept within the same second share
  // a path, and the later one replaces the earlier.
  const QString name =
      QStringLiteral("unrestored-build-%1.json").arg(QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss"));
  const QString path = QDir(folder).filePath(name);
  QSaveFile file(path);
  if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)) return {};
  file.write(text.toUtf8());
  return file.commit() ? QDir::toNativeSeparators(path) : QString();
}

}  // namespace talmora
