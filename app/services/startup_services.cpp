#include "services/startup_services.h"

#include <nlohmann/json.hpp>

#include "calc/global_state.h"
#include "calc/load_sequence.h"
#include "catalogue/logging.h"
#include "record/build_apply.h"
#include "record/build_record.h"
#include "services/build_application.h"

namespace talmora {

void runCatalogueLoad() { initData(); }

std::string exportBuildRecordText() { return exportText(); }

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
  const auto data = nlohmann::ordered_json::parse(text.toStdString());  // throws on a text that is not JSON
  if (!data.is_object()) throw BuildRecordError("", "not a JSON object");
  if (!data.contains("character") || !data["character"].is_string()) throw BuildRecordError("character", "missing");
  if (!data.contains("weapon") || !data["weapon"].is_string()) throw BuildRecordError("weapon", "missing");
  applyBuild(data, hooks);
}

}  // namespace talmora
