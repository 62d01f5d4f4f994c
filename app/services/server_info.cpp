/*
 * Reads the server's version and notice answers into a ServerInfo and copies what was found into
 * the shell's values. Parsing stops at the first unusable piece, so later fields stay empty while
 * earlier ones are kept. applyServerInfo then overwrites only the fields that were filled.
 */
#include "services/server_info.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include "calc/variables.h"

namespace talmora {

bool isNewerVersion(const QString& local, const QString& server) {
  bool okLocal = false, okServer = false;
  const double l = local.trimmed().toDouble(&okLocal);
  const double s = server.trimmed().toDouble(&okServer);
  // Example: a local "3.2" against a server "3.10" compares 3.2 with 3.1 and gives false.
  return okLocal && okServer && l < s;
}

QString noticeSuffix(const QString& translatedStar) {
  if (translatedStar == QStringLiteral("星级")) return QStringLiteral("cn");
  if (translatedStar == QStringLiteral("Star")) return QStringLiteral("en");
  if (translatedStar == QStringLiteral("スター")) return QStringLiteral("jp");
  return {};
}

namespace {

std::optional<QJsonObject> attributesOf(const QByteArray& body) {
  QJsonParseError err{};
  const QJsonDocument doc = QJsonDocument::fromJson(body, &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonValue data = doc.object().value("data");
  // A body that is JSON but lacks data or attributes gives an empty object rather than nullopt. It
  // therefore passes the parse checks and fails later, at the missing field.
  if (!data.isObject()) return QJsonObject{};
  const QJsonValue attrs = data.toObject().value("attributes");
  return attrs.isObject() ? attrs.toObject() : QJsonObject{};
}

}  // namespace

ServerInfo readServerAnswers(int versionStatus, const QByteArray& versionBody, const QByteArray& noticeBody,
                             const QString& translatedStar) {
  ServerInfo info;
  const auto version = attributesOf(versionBody);
  if (!version) return info;
  // The notice body must parse before anything is read, even though the notices themselves are
  // used only after the version.
  const auto notices = attributesOf(noticeBody);
  if (!notices) return info;
  if (versionStatus != 200) return info;
  const QJsonValue v = version->value("version");
  if (!v.isString()) return info;
  info.serverVersion = v.toString();
  info.hasNewVersion = isNewerVersion(QString::fromUtf8(kLocalVersion), *info.serverVersion);

  const QString suffix = noticeSuffix(translatedStar);
  if (suffix.isEmpty()) return info;
  const QJsonValue emergency = notices->value("emergency" + suffix);
  if (!emergency.isString()) return info;
  info.emergencyNotice = emergency.toString();
  const QJsonValue history = notices->value("history" + suffix);
  // When the history notice is missing or not a text, the emergency notice already read stays set.
  if (!history.isString()) return info;
  info.historyNotice = history.toString();
  return info;
}

void applyServerInfo(const ServerInfo& info) {
  Values& v = vals();
  if (info.serverVersion) v.serverVersion = info.serverVersion->toStdString();
  if (info.hasNewVersion) v.hasNewVersion = *info.hasNewVersion;
  if (info.emergencyNotice) v.emergencyNotice = info.emergencyNotice->toStdString();
  if (info.historyNotice) v.historyNotice = info.historyNotice->toStdString();
}

}  // namespace talmora
