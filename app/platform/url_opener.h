#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace talmora {

// Opens web addresses in the system's default handler. Only absolute http and https
// addresses with a host are opened; anything else (file:, javascript:, custom schemes,
// relative text) is refused.
class UrlOpener {
public:
  using Handler = std::function<bool(const QUrl&)>;

  static bool canOpen(const QUrl& url);
  static bool canOpen(const QString& address);

  // False, without calling the system, when the address is refused or the system fails.
  static bool open(const QUrl& url);
  static bool open(const QString& address);

  // Replaces the system call (tests); an empty handler restores it.
  static void setHandler(Handler handler);
};

}  // namespace talmora
