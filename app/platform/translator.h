#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace talmora {

class Preferences;

// A locale reduced to what matching needs: "zh_CN" -> {zh, CN}.
struct LocaleTag {
  QString language;  // lower case, e.g. "zh"
  QString script;    // e.g. "Hans", "" when not named
  QString country;   // upper case, e.g. "CN", "" when not named

  // Accepts "zh_CN", "zh-CN", "zh-Hans-CN", "ja", ...
  static LocaleTag parse(const QString& name);
  static LocaleTag fromQLocale(const QLocale& locale);
  // "en", "zh_CN", "ja"
  QString name() const;
};

// The interface language and its translation tables, read from <langs>/<language>.json:
// flat JSON objects from the English text (or a key such as "title") to the translation.
// A text is looked up in the current table, then in the English one, else shown as written.
class Translator : public QObject {
  Q_OBJECT
public:
  // The interface languages in matching order: "en", "zh_CN", "ja".
  static QStringList supportedLocales();
  static constexpr const char* kFallbackLocale = "en";

  // The first supported locale whose language is the same and whose country and script,
  // where it names one, are the same too; nothing when none matches.
  static std::optional<QString> matchSupported(const LocaleTag& tag);
  // The start locale: the saved one when there is one, else the system's, each matched
  // against the supported locales; "en" when that finds none.
  static QString resolveStartLocale(const std::optional<QString>& saved, const QLocale& system);

  // The "langs" folder beside the binary.
  static QString defaultLangsDir();

  explicit Translator(QString langsDir = defaultLangsDir(), QObject* parent = nullptr);

  static Translator& instance();
  // The instance is not owned; nullptr restores the default one.
  static void setInstance(Translator* translator);

  // Reads the saved locale from `prefs` and loads the start locale's tables.
  void init(Preferences& prefs, const QLocale& system = QLocale::system());
  // Switches the language, stores it under `locale` in `prefs` when given, reloads the tables.
  void setLocale(const QString& locale, Preferences* prefs);
  void setLocale(const QString& locale);  // stores in Preferences::instance()

  QString locale() const { return locale_; }
  // "en", "zh" or "ja".
  QString languageCode() const { return language_; }
  QString translate(const QString& text) const;
  // Changes whenever the texts translate() gives may have changed: tables loaded, or
  // another instance set. Views compare it to skip re-translating.
  static quint64 tablesStamp();
  QString langsDir() const { return dir_; }

signals:
  void localeChanged(const QString& locale);

private:
  void load();
  QHash<QString, QString> readTable(const QString& language) const;

  QString dir_;
  QString locale_ = QString::fromLatin1(kFallbackLocale);
  QString language_;  // of locale_, set with the tables
  QHash<QString, QString> current_;
  QHash<QString, QString> english_;
};

// Translation of a visible text in the current language.
QString translate(const QString& text);
inline QString translate(const char* text) { return translate(QString::fromUtf8(text)); }

// A text of the core's tables (UTF-8) as a QString, before translate() or as a key.
inline QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace talmora
