#include "platform/link_launch.h"

#include <QPointer>
#include <QToolButton>

#include "platform/clipboard.h"
#include "platform/message_bar.h"
#include "platform/translator.h"
#include "platform/url_opener.h"

namespace talmora {

namespace {

constexpr std::chrono::seconds kCopiedDuration{4};

}  // namespace

bool openLinkOrReport(QWidget* from, const QString& link) {
  if (UrlOpener::open(link)) return true;
  if (!UrlOpener::canOpen(link)) {
    showMessage(from, translate("Could not launch") + QLatin1Char(' ') + link, MessageKind::error);
    return false;
  }
  // A sound address that the system did not open: no browser to hand it to.
  MessageBar* bar =
      showMessage(from, translate("No browser could open this address:") + QLatin1Char(' ') + link, MessageKind::error);
  const QPointer<QWidget> target(from);
  bar->addAction(translate("Copy address"), [target, link] {
    Clipboard::setText(link);
    if (target) showMessage(target, translate("Copied to your clipboard !"), MessageKind::confirm, kCopiedDuration);
  });
  return false;
}

}  // namespace talmora
