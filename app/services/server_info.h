#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace talmora {

// The program's own version, shown in the app bar badge.
inline constexpr const char* kLocalVersion = "3.2";

// What the version and notice answers give. A field stays empty when the
// answers stop being usable before it is reached.
struct ServerInfo {
  std::optional<QString> serverVersion;
  std::optional<bool> hasNewVersion;
  std::optional<QString> emergencyNotice;
  std::optional<QString> historyNotice;
};

// Whether the local version is below the server's, both read as decimal
// numbers ("3.10" reads as 3.1). A text that is no number gives false.
bool isNewerVersion(const QString& local, const QString& server);

// The notice key ending for the interface language, found from the
// translation of "Star": "cn", "en", "jp", or empty for an unknown result.
QString noticeSuffix(const QString& translatedStar);

// Reads the two answers in order: both bodies must be JSON, the version answer
// must have status 200 and a text version; then the notices of the interface
// language are taken (when the language is known and the fields are texts).
ServerInfo readServerAnswers(int versionStatus, const QByteArray& versionBody, const QByteArray& noticeBody,
                             const QString& translatedStar);

// Stores what `info` holds into the shell's top-level values.
void applyServerInfo(const ServerInfo& info);

}  // namespace talmora
