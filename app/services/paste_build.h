#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace talmora {

// What a paste came to.
enum class PasteOutcome { empty, handled, applied, failed };

// Paste Build: reads the clipboard as plain text and applies it as a build record to the
// whole state. An empty clipboard does nothing. `intercept`, when given, sees the text
// first and takes it by returning true (the text is then not read as a record). A text
// that is not a valid record changes nothing and shows a red "Error: …" bar where `from`
// can read it; an applied one says so in the theme's colour. The text itself is never logged.
PasteOutcome pasteBuild(QWidget* from, const std::function<bool(const QString& text)>& intercept = {});

}  // namespace talmora
