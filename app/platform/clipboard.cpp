/*
 * Reads and writes plain text on the application's main clipboard; with no clipboard it returns
 * empty text or does nothing.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace talmora {

QString Clipboard::text() {
  QClipboard* cb = QGuiApplication::clipboard();
  return cb ? cb->text(QClipboard::Clipboard) : QString();
}

void Clipboard::setText(const QString& text) {
  if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(text, QClipboard::Clipboard);
}

}  // namespace talmora
