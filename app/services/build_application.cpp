#include "services/build_application.h"

#include "platform/theme.h"

namespace talmora {

BuildApplication& sharedBuildApplication() {
  static BuildApplication* app = [] {
    auto* a = new BuildApplication();
    a->switchTheme = [](int id) { ThemeSwitcher::instance().setThemeId(id); };
    return a;
  }();
  return *app;
}

}  // namespace talmora
