#pragma once

#include <QByteArray>
#include <QString>

namespace talmora {

// Where a saved file went, or why it could not be written.
struct SavedFile {
  bool ok = false;
  QString path;   // the full path of the file written
  QString error;  // the reason, when not ok
};

// Writes `bytes` as `fileName` into the user's Downloads folder, else the Pictures
// folder, replacing a file of that name. The name must not hold a path separator.
// The file appears whole or not at all: a failed write leaves nothing behind.
SavedFile saveToDownloads(const QString& fileName, const QByteArray& bytes);

}  // namespace talmora
