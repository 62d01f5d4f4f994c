#include "services/build_application.h"

#include "platform/message_bar.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "services/catalogue_access.h"

namespace talmora {

ActionHooks& userActionHooks() {
  static ActionHooks* hooks = [] {
    auto* h = new ActionHooks();
    h->switchTheme = [](int id) { ThemeSwitcher::instance().setThemeId(id); };
    h->loadCharacterDetail = [](const std::string& id) { loadCharacterDetail(id); };
    return h;
  }();
  return *hooks;
}

void reportBuildApplied(QWidget* from) {
  showMessage(from, translate("The build was applied"), MessageKind::confirm, kAppliedMessageDuration);
}

}  // namespace talmora
