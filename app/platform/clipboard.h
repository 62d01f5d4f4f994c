#pragma once

#include <QString>

namespace talmora {

// Plain-text access to the system clipboard.
class Clipboard {
public:
  static QString text();
  static void setText(const QString& text);
};

}  // namespace talmora
