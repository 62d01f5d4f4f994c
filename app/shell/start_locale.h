#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace talmora {

// The interface languages in their matching order: en, zh_CN, ja.
const QList<QLocale>& supportedLocales();

// The first supported locale matching `candidate`: same language and, where the
// supported locale names a country, the same country. English when none matches.
QLocale matchSupportedLocale(const QLocale& candidate);

// The start locale: the saved one when there is one, else the system's, matched
// against the supported locales.
QLocale resolveStartLocale(const std::optional<QString>& saved, const QLocale& system);

// "en", "zh" or "ja": the file name of a locale's translation table.
QString languageCodeOf(const QLocale& locale);

}  // namespace talmora
