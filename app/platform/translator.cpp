/*
 * Picks the interface language and looks up translated texts. A locale name or QLocale is reduced
 * to a LocaleTag and matched against the supported locales, and the match becomes locale_. load()
 * then reads the English table and the table for that locale's language. translate() tries the
 * current table, then English, then returns the text unchanged. A process-wide slot holds the
 * instance that the free translate() uses.
 */
#include "platform/translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include "catalogue/asset_reader.h"
#include "platform/preferences.h"

namespace talmora {

namespace {

Translator*& slot() {
  static Translator* translator = nullptr;
  return translator;
}

quint64 stamp = 0;

}  // namespace

LocaleTag LocaleTag::parse(const QString& name) {
  LocaleTag tag;
  // Splits on '-' or '_' and drops empty pieces, so "zh-hans-cn" gives [zh, hans, cn] and then
  // {zh, Hans, CN}; a blank name gives an all-empty tag.
  const QStringList parts = name.trimmed().split(QRegularExpression(QStringLiteral("[-_]")), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return tag;
  tag.language = parts[0].toLower();
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& p = parts[i];
    // Any four-letter part is taken as the script; of the other parts only the first becomes the
    // country.
    if (p.size() == 4)
      tag.script = p.left(1).toUpper() + p.mid(1).toLower();
    else if (tag.country.isEmpty())
      tag.country = p.toUpper();
  }
  return tag;
}

LocaleTag LocaleTag::fromQLocale(const QLocale& locale) {
  LocaleTag tag;
  if (locale.language() == QLocale::C) {
    tag.language = QStringLiteral("en");
    return tag;
  }
  tag.language = QLocale::languageToCode(locale.language()).toLower();
  if (locale.territory() != QLocale::AnyTerritory) tag.country = QLocale::territoryToCode(locale.territory());
  if (locale.script() != QLocale::AnyScript) tag.script = QLocale::scriptToCode(locale.script());
  return tag;
}

QString LocaleTag::name() const {
  QString out = language;
  if (!script.isEmpty()) out += QLatin1Char('_') + script;
  if (!country.isEmpty()) out += QLatin1Char('_') + country;
  return out;
}

QStringList Translator::supportedLocales() {
  return {QStringLiteral("en"), QStringLiteral("zh_CN"), QStringLiteral("ja")};
}

std::optional<QString> Translator::matchSupported(const LocaleTag& tag) {
  // The first supported entry that fits wins. For {zh, Hans, CN}, "en" fails on language, and
  // "zh_CN" names no script and matches on CN; {zh, "", TW} fails the country check and gives
  // nothing.
  for (const QString& s : supportedLocales()) {
    const LocaleTag sup = LocaleTag::parse(s);
    if (sup.language != tag.language) continue;
    if (!sup.country.isEmpty() && sup.country != tag.country) continue;
    if (!sup.script.isEmpty() && sup.script != tag.script) continue;
    return s;
  }
  return std::nullopt;
}

QString Translator::resolveStartLocale(const std::optional<QString>& saved, const QLocale& system) {
  const LocaleTag tag =
      saved && !saved->trimmed().isEmpty() ? LocaleTag::parse(*saved) : LocaleTag::fromQLocale(system);
  return matchSupported(tag).value_or(QString::fromLatin1(kFallbackLocale));
}

QString Translator::defaultLangsDir() {
  const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                   : QString::fromStdString(programDir().string());
  return QDir(dir).filePath(QStringLiteral("langs"));
}

Translator::Translator(QString langsDir, QObject* parent) : QObject(parent), dir_(std::move(langsDir)) { load(); }

Translator& Translator::instance() {
  auto& t = slot();
  if (!t) {
    // Created on first need and never deleted; after setInstance(nullptr) the same object is
    // handed back again.
    static Translator* fallback = new Translator();  // lives for the whole run
    t = fallback;
  }
  return *t;
}

void Translator::setInstance(Translator* translator) {
  slot() = translator;
  ++stamp;
}

quint64 Translator::tablesStamp() { return stamp; }

void Translator::init(Preferences& prefs, const QLocale& system) {
  const QString start = resolveStartLocale(prefs.locale(), system);
  // The constructor read the fallback locale's tables already.
  if (start != locale_) {
    locale_ = start;
    load();
  }
  emit localeChanged(locale_);
}

void Translator::setLocale(const QString& locale, Preferences* prefs) {
  // An unsupported name falls back to "en", and it is that fallback, not the requested text, that
  // gets saved.
  locale_ = matchSupported(LocaleTag::parse(locale)).value_or(QString::fromLatin1(kFallbackLocale));
  if (prefs) prefs->setLocale(locale_);
  load();
  emit localeChanged(locale_);
}

void Translator::setLocale(const QString& locale) { setLocale(locale, &Preferences::instance()); }

QString Translator::translate(const QString& text) const {
  if (auto it = current_.constFind(text); it != current_.cend()) return *it;
  if (auto it = english_.constFind(text); it != english_.cend()) return *it;
  return text;
}

void Translator::load() {
  // Bumped on every reload, even to the same locale, so views comparing tablesStamp()
  // re-translate.
  ++stamp;
  language_ = LocaleTag::parse(locale_).language;
  english_ = readTable(QString::fromLatin1(kFallbackLocale));
  const QString lang = language_;
  // Tables are keyed by language alone, so "zh_CN" reads zh.json; for English the current table is
  // a copy of the English one.
  current_ = lang == QLatin1String(kFallbackLocale) ? english_ : readTable(lang);
}

// A missing or malformed table counts as empty, so every text falls back.
QHash<QString, QString> Translator::readTable(const QString& language) const {
  QHash<QString, QString> table;
  QFile file(QDir(dir_).filePath(language + QStringLiteral(".json")));
  if (!file.open(QIODevice::ReadOnly)) return table;
  const QByteArray bytes = file.readAll();
  // Without exceptions, bad JSON yields a discarded value, which fails is_object() below.
  const auto json = nlohmann::ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
  if (!json.is_object()) return table;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) continue;
    table.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
  }
  return table;
}

QString translate(const QString& text) { return Translator::instance().translate(text); }

}  // namespace talmora
