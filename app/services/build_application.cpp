/*
 * Turns build-record errors into translated messages. It also holds the process-wide hooks through
 * which applying a build switches the theme, loads character detail and reaches the UI through
 * BuildApplication's signals.
 */
#include "services/build_application.h"

#include "platform/message_bar.h"
#include "platform/theme.h"
#include "platform/translator.h"
#include "record/build_apply.h"
#include "services/catalogue_access.h"

namespace talmora {

QString failureReason(const std::exception& e) {
  const auto* fault = dynamic_cast<const BuildRecordError*>(&e);
  if (!fault) return translate("unknown failure");
  QString why = translate(QString::fromStdString(fault->reason()));
  // The reason is translated first, then each argument fills the next %N in order, so reason "%1
  // too high" with args ["9"] gives "9 too high".
  for (const std::string& arg : fault->args()) why = why.arg(QString::fromStdString(arg));
  // An empty key selects the shorter text without a quoted field name.
  if (fault->key().empty()) return translate("invalid build record: %1").arg(why);
  return translate("invalid build record: \"%1\" %2").arg(QString::fromStdString(fault->key()), why);
}

BuildApplication& BuildApplication::instance() {
  static BuildApplication* service = new BuildApplication();
  return *service;
}

ActionHooks& userActionHooks() {
  // Built once by the lambda on first call and never freed.
  static ActionHooks* hooks = [] {
    auto* h = new ActionHooks();
    h->switchTheme = [](int id) { ThemeSwitcher::instance().setThemeId(id); };
    h->loadCharacterDetail = [](const std::string& id) { loadCharacterDetail(id); };
    h->markRebuild = [] { emit BuildApplication::instance().rebuildRequested(); };
    h->setFieldText = [](RecordField field, std::string_view key, const std::string& text) {
      emit BuildApplication::instance().fieldTextApplied(field, std::string(key), text);
    };
    return h;
  }();
  return *hooks;
}

void reportBuildApplied(QWidget* from) {
  showMessage(from, translate("The build was applied"), MessageKind::confirm, kAppliedMessageDuration);
}

}  // namespace talmora
