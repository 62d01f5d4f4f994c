/*
 * Checks that an address is an absolute http or https URL with a host and only then opens it,
 * through a replaceable handler or the desktop services.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>

namespace talmora {

namespace {

UrlOpener::Handler& handlerSlot() {
  static UrlOpener::Handler handler;
  return handler;
}

}  // namespace

bool UrlOpener::canOpen(const QUrl& url) {
  if (!url.isValid() || url.isRelative()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  return !url.host().isEmpty();
}

bool UrlOpener::canOpen(const QString& address) { return canOpen(QUrl(address.trimmed(), QUrl::StrictMode)); }

bool UrlOpener::open(const QUrl& url) {
  if (!canOpen(url)) return false;
  // A set handler replaces the system call, and its result is returned unchanged.
  if (const auto& h = handlerSlot()) return h(url);
  return QDesktopServices::openUrl(url);
}

bool UrlOpener::open(const QString& address) { return open(QUrl(address.trimmed(), QUrl::StrictMode)); }

void UrlOpener::setHandler(Handler handler) { handlerSlot() = std::move(handler); }

}  // namespace talmora
