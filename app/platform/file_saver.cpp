/*
 * Writes a byte buffer as a named file into the user's Downloads folder, else Pictures, and
 * reports the outcome in a SavedFile. folderOf() finds or creates the folder; saveToDownloads()
 * checks the name, picks a folder and writes through QSaveFile, so the target changes only on
 * commit.
 */
#include "platform/file_saver.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace talmora {

namespace {

// The folder of a standard location, created when missing; "" when there is none or it
// cannot be a folder.
QString folderOf(QStandardPaths::StandardLocation location) {
  const QString dir = QStandardPaths::writableLocation(location);
  if (dir.isEmpty()) return {};
  if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir)) return {};
  return QFileInfo(dir).isDir() ? dir : QString();
}

}  // namespace

SavedFile saveToDownloads(const QString& fileName, const QByteArray& bytes) {
  SavedFile out;
  // Rejects names that would leave the folder, such as "a/b", "..\x" or "..".
  if (fileName.isEmpty() || fileName.contains('/') || fileName.contains('\\') || fileName == "." || fileName == "..") {
    out.error = QStringLiteral("Invalid file name");
    return out;
  }
  QString dir = folderOf(QStandardPaths::DownloadLocation);
  if (dir.isEmpty()) dir = folderOf(QStandardPaths::PicturesLocation);
  if (dir.isEmpty()) {
    out.error = QStringLiteral("No Downloads or Pictures folder");
    return out;
  }
  const QString path = QDir(dir).absoluteFilePath(fileName);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    out.error = file.errorString();
    return out;
  }
  // A short write counts as a failure, not only an error.
  if (file.write(bytes) != bytes.size()) {
    out.error = file.errorString();
    file.cancelWriting();
    return out;
  }
  // Until commit, the existing file of that name stays untouched.
  if (!file.commit()) {
    out.error = file.errorString();
    return out;
  }
  out.ok = true;
  out.path = path;
  return out;
}

}  // namespace talmora
