/*
 * Opens a link and, when that fails, tells the user in an error message bar over the window of
 * `from`.
 */
#include "pages/link_launch.h"

#include "platform/message_bar.h"
#include "platform/translator.h"
#include "platform/url_opener.h"

namespace talmora {

bool openLinkOrReport(QWidget* from, const QString& link) {
  if (UrlOpener::open(link)) return true;
  showMessage(from, translate("Could not launch") + QLatin1Char(' ') + link, MessageKind::error);
  return false;
}

}  // namespace talmora
