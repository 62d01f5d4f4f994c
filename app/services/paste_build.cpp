#include "services/paste_build.h"

#include <QLocale>

#include <exception>
#include <string>

#include "catalogue/logging.h"
#include "platform/clipboard.h"
#include "platform/message_bar.h"
#include "platform/translator.h"
#include "services/build_application.h"

namespace talmora {

PasteOutcome pasteBuild(QWidget* from, const std::function<bool(const QString& text)>& intercept) {
  const QString text = Clipboard::text();
  if (text.isEmpty()) return PasteOutcome::empty;
  auto& log = logging::logger();
  // The clipboard may hold anything the user copied: only its length is logged.
  log.info("pasted text: " + std::to_string(text.size()) + " characters");
  log.info(QLocale::system().name().toStdString());
  if (intercept && intercept(text)) return PasteOutcome::handled;
  try {
    // The pasted character's detail is read before the engine runs.
    applyBuild(text.toStdString(), userActionHooks());
    reportBuildApplied(from);
    return PasteOutcome::applied;
  } catch (const std::exception& e) {
    log.info(e.what());
    showMessage(from, translate("Error: ") + failureReason(e), MessageKind::error);
    return PasteOutcome::failed;
  }
}

}  // namespace talmora
