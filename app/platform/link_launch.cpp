/*
 * Opens a link, or reports the failure in a message bar that can offer to copy the address and
 * that rewrites its text when the interface language changes.
 */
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
constexpr std::chrono::seconds kFailureDuration{4};

}  // namespace

bool openLinkOrReport(QWidget* from, const QString& link) {
  if (UrlOpener::open(link)) return true;
  // A refused address, or a sound one that the system did not open: no browser to hand it to.
  const bool refused = !UrlOpener::canOpen(link);
  const auto text = [refused, link] {
    return (refused ? translate("Could not launch") : translate("No browser could open this address:")) +
           QLatin1Char(' ') + link;
  };
  MessageBar* bar = showMessage(from, text(), MessageKind::error, kFailureDuration);
  dismissWithPage(bar, from);
  if (!refused) {
    // The bar can outlive `from`, so the confirmation is shown only if that widget still exists.
    const QPointer<QWidget> target(from);
    bar->addAction(translate("Copy address"), [target, link] {
      Clipboard::setText(link);
      if (target) showMessage(target, translate("Copied to your clipboard !"), MessageKind::confirm, kCopiedDuration);
    });
  }
  // The connection is tied to the bar, so it ends when the bar is deleted.
  QObject::connect(&Translator::instance(), &Translator::localeChanged, bar, [bar, text] {
    bar->setText(text());
    if (bar->actionButton()) bar->actionButton()->setText(translate("Copy address"));
  });
  return false;
}

}  // namespace talmora
