#include "shell/start_locale.h"

namespace talmora {

const QList<QLocale>& supportedLocales() {
  static const QList<QLocale> locales{QLocale(QLocale::English, QLocale::AnyTerritory),
                                      QLocale(QLocale::Chinese, QLocale::China),
                                      QLocale(QLocale::Japanese, QLocale::AnyTerritory)};
  return locales;
}

namespace {

// Whether the supported locale names a country of its own ("zh_CN" does, "en" does not).
bool namesCountry(int index) { return index == 1; }

}  // namespace

QLocale matchSupportedLocale(const QLocale& candidate) {
  const auto& list = supportedLocales();
  for (int i = 0; i < list.size(); ++i) {
    const QLocale& s = list[i];
    if (s.language() != candidate.language()) continue;
    if (namesCountry(i) && s.territory() != candidate.territory()) continue;
    return s;
  }
  return list.front();
}

QLocale resolveStartLocale(const std::optional<QString>& saved, const QLocale& system) {
  if (saved && !saved->trimmed().isEmpty()) {
    // QLocale("") or an unknown name gives the C locale, which matches nothing.
    return matchSupportedLocale(QLocale(saved->trimmed().replace('-', '_')));
  }
  return matchSupportedLocale(system);
}

QString languageCodeOf(const QLocale& locale) {
  switch (locale.language()) {
    case QLocale::Chinese: return QStringLiteral("zh");
    case QLocale::Japanese: return QStringLiteral("ja");
    default: return QStringLiteral("en");
  }
}

}  // namespace talmora
