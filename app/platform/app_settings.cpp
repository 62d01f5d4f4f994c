/*
 * Resolves deployment values by key from a fixed table of known keys and their built-in defaults.
 * load reads only those keys from an INI file into fromFile_. find then tries, in order, the
 * overrides set in code, the environment variable named by envName, the file's values and the
 * table's default, and gives nothing for any key outside the table. One shared object is made on
 * first use by instance() from the default file, and setInstance replaces it.
 */
#include "platform/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <array>

namespace talmora {

namespace {

// Placeholder hosts on a reserved domain: a deployment points them at its own services.
constexpr std::array kEntries{
    AppSettings::Entry{AppSettings::kContentServer, "https://content.talmora.example"},
    AppSettings::Entry{AppSettings::kContentToken, nullptr},
    AppSettings::Entry{AppSettings::kShowcaseService, "https://showcase.talmora.example"},
    AppSettings::Entry{AppSettings::kShowcaseMirror, "https://mirror.talmora.example/uid/"},
    AppSettings::Entry{AppSettings::kVisitCounter, "https://counter.talmora.example"},
    AppSettings::Entry{AppSettings::kVisitCounterNamespace, "talmora"},
    AppSettings::Entry{AppSettings::kRatingService, "https://rating.talmora.example"},
    AppSettings::Entry{AppSettings::kImageBase, "https://images.talmora.example/"},
    AppSettings::Entry{AppSettings::kImageBaseCn, "https://images-cn.talmora.example/"},
    AppSettings::Entry{AppSettings::kWebsite, "https://talmora.example"},
    AppSettings::Entry{AppSettings::kBuildSite, "https://talmora.example/"},
    AppSettings::Entry{AppSettings::kSecondGameTool, "https://vorhal.talmora.example"},
    AppSettings::Entry{AppSettings::kSponsorPage, "https://talmora.example/secret.html"},
    AppSettings::Entry{AppSettings::kStoreId, "talmora-calculator"},
    AppSettings::Entry{AppSettings::kAccessCode, "vqe"},
    AppSettings::Entry{AppSettings::kSiteWikiUrl, "https://wiki.talmora.example"},
    AppSettings::Entry{AppSettings::kSiteWikiName, "Talmora Archive"},
    AppSettings::Entry{AppSettings::kSiteWikiPicture, "https://wiki.talmora.example/logo.png"},
    AppSettings::Entry{AppSettings::kSiteWishUrl, "https://wish.talmora.example"},
    AppSettings::Entry{AppSettings::kSiteWishName, "Wish Tally"},
    AppSettings::Entry{AppSettings::kSiteWishPicture, "https://wish.talmora.example/logo.png"},
    AppSettings::Entry{AppSettings::kSiteAbyssUrl, "https://abyss.talmora.example"},
    AppSettings::Entry{AppSettings::kSiteAbyssName, "Abyss Stats"},
    AppSettings::Entry{AppSettings::kSiteAbyssPicture, "https://abyss.talmora.example/logo.png"},
};

// A linear scan of the table. It returns null for an unknown key, which makes find give nothing
// even when an override or environment variable exists for that key.
const AppSettings::Entry* entryOf(const QString& key) {
  for (const auto& e : kEntries)
    if (key == QLatin1String(e.key)) return &e;
  return nullptr;
}

// The holder is a function-local static, so it exists on first call; it stays empty until
// instance() or setInstance fills it.
std::unique_ptr<AppSettings>& slot() {
  static std::unique_ptr<AppSettings> settings;
  return settings;
}

// Without a QCoreApplication the binary's directory cannot be asked for, so this returns an empty
// path, which load treats as no file.
QString defaultFile() {
  const QString fromEnv = qEnvironmentVariable("TALMORA_SETTINGS");
  if (!fromEnv.isEmpty()) return fromEnv;
  if (!QCoreApplication::instance()) return {};
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("talmora.ini"));
}

}  // namespace

std::span<const AppSettings::Entry> AppSettings::entries() { return kEntries; }

QString AppSettings::envName(const QString& key) { return QStringLiteral("TALMORA_") + key.toUpper(); }

AppSettings::AppSettings() { load(defaultFile()); }

AppSettings::AppSettings(const QString& file) { load(file); }

// Earlier file values are dropped first, so reloading with a missing file leaves none behind.
void AppSettings::load(const QString& file) {
  file_ = file;
  fromFile_.clear();
  if (file.isEmpty() || !QFileInfo::exists(file)) return;
  QSettings ini(file, QSettings::IniFormat);
  // Keys in the file that are not in the table are ignored, and every value is kept as a string.
  for (const auto& e : kEntries) {
    const QVariant v = ini.value(QLatin1String(e.key));
    if (v.isValid()) fromFile_.insert(QLatin1String(e.key), v.toString());
  }
}

AppSettings& AppSettings::instance() {
  auto& s = slot();
  // After setInstance(nullptr), the next call builds a fresh object from the default file.
  if (!s) s = std::make_unique<AppSettings>();
  return *s;
}

void AppSettings::setInstance(std::unique_ptr<AppSettings> settings) { slot() = std::move(settings); }

std::optional<QString> AppSettings::find(const QString& key) const {
  const Entry* e = entryOf(key);
  if (!e) return std::nullopt;
  if (auto it = overrides_.constFind(key); it != overrides_.cend()) return *it;
  // Read at each call so that a test can point a running program at its own server.
  const QByteArray env = envName(key).toLatin1();
  // A variable that is set but empty still wins: it returns "" and hides the file and the default.
  if (qEnvironmentVariableIsSet(env.constData())) return qEnvironmentVariable(env.constData());
  if (auto it = fromFile_.constFind(key); it != fromFile_.cend()) return *it;
  // A null fallback, as for content_token, means no value at all.
  if (e->fallback) return QString::fromUtf8(e->fallback);
  return std::nullopt;
}

QString AppSettings::value(const QString& key) const { return find(key).value_or(QString()); }

void AppSettings::setOverride(const QString& key, const QString& value) { overrides_.insert(key, value); }

void AppSettings::clearOverride(const QString& key) { overrides_.remove(key); }

void AppSettings::clearOverrides() { overrides_.clear(); }

std::optional<QString> AppSettings::contentToken() const {
  auto token = find(kContentToken);
  // A token of only whitespace, such as "  " from the file or environment, counts as unset.
  if (token && token->trimmed().isEmpty()) return std::nullopt;
  return token;
}

}  // namespace talmora
