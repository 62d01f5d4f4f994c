#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <span>

namespace talmora {

// Remote addresses and other deployment values. Each value is looked up, first hit wins:
//   1. an override set in code (tests),
//   2. the environment variable TALMORA_<KEY IN CAPITALS>, e.g. TALMORA_CONTENT_SERVER,
//   3. the settings file: $TALMORA_SETTINGS, else "talmora.ini" beside the binary
//      (INI, flat keys such as content_server=http://127.0.0.1:8080),
//   4. the built-in default. The bearer token has none.
class AppSettings {
public:
  struct Entry {
    const char* key;
    const char* fallback;  // nullptr: no default
  };

  // Base addresses without a trailing "/"; request paths start with "/".
  static constexpr const char* kContentServer = "content_server";
  static constexpr const char* kContentToken = "content_token";  // secret, no default
  static constexpr const char* kShowcaseService = "showcase_service";
  static constexpr const char* kShowcaseMirror = "showcase_mirror";  // ends in "/", the UID follows
  static constexpr const char* kVisitCounter = "visit_counter";
  static constexpr const char* kVisitCounterNamespace = "visit_counter_namespace";
  static constexpr const char* kRatingService = "rating_service";  // the service's root address
  static constexpr const char* kImageBase = "image_base";          // ends in "/"
  static constexpr const char* kImageBaseCn = "image_base_cn";     // ends in "/"
  static constexpr const char* kWebsite = "website";               // share links add "/build.html?id="
  static constexpr const char* kBuildSite = "build_site";          // ends in "/", "build.html?id=" follows
  static constexpr const char* kSecondGameTool = "second_game_tool";
  static constexpr const char* kSponsorPage = "sponsor_page";
  static constexpr const char* kStoreId = "store_id";
  static constexpr const char* kAccessCode = "access_code";
  static constexpr const char* kSiteWikiUrl = "site_wiki_url";
  static constexpr const char* kSiteWikiName = "site_wiki_name";
  static constexpr const char* kSiteWikiPicture = "site_wiki_picture";
  static constexpr const char* kSiteWishUrl = "site_wish_url";
  static constexpr const char* kSiteWishName = "site_wish_name";
  static constexpr const char* kSiteWishPicture = "site_wish_picture";
  static constexpr const char* kSiteAbyssUrl = "site_abyss_url";
  static constexpr const char* kSiteAbyssName = "site_abyss_name";
  static constexpr const char* kSiteAbyssPicture = "site_abyss_picture";

  // Every known key with its default.
  static std::span<const Entry> entries();
  // "content_server" -> "TALMORA_CONTENT_SERVER".
  static QString envName(const QString& key);

  // Reads the file named by $TALMORA_SETTINGS or the one beside the binary.
  AppSettings();
  // Reads the given file; an empty path reads none.
  explicit AppSettings(const QString& file);

  static AppSettings& instance();
  static void setInstance(std::unique_ptr<AppSettings> settings);

  // The value of a key, or nothing when no source gives one (unknown key, or the token unset).
  std::optional<QString> find(const QString& key) const;
  // The value, or "" when absent.
  QString value(const QString& key) const;

  void setOverride(const QString& key, const QString& value);
  void clearOverride(const QString& key);
  void clearOverrides();
  QString fileName() const { return file_; }

  QString contentServer() const { return value(kContentServer); }
  std::optional<QString> contentToken() const;
  QString showcaseService() const { return value(kShowcaseService); }
  QString showcaseMirror() const { return value(kShowcaseMirror); }
  QString visitCounter() const { return value(kVisitCounter); }
  QString visitCounterNamespace() const { return value(kVisitCounterNamespace); }
  QString ratingService() const { return value(kRatingService); }
  QString imageBase() const { return value(kImageBase); }
  QString imageBaseCn() const { return value(kImageBaseCn); }
  // The image host of the chosen data source.
  QString imageBaseFor(bool cnMode) const { return cnMode ? imageBaseCn() : imageBase(); }
  QString website() const { return value(kWebsite); }
  QString buildSite() const { return value(kBuildSite); }
  QString secondGameTool() const { return value(kSecondGameTool); }
  QString sponsorPage() const { return value(kSponsorPage); }
  QString storeId() const { return value(kStoreId); }
  QString accessCode() const { return value(kAccessCode); }

private:
  void load(const QString& file);

  QString file_;
  QHash<QString, QString> fromFile_;
  QHash<QString, QString> overrides_;
};

}  // namespace talmora
