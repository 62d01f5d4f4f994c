#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace talmora {

// A shipped file that cannot be read or used.
struct DamagedFile {
  QString path;  // as the program reads it: "assets/bufflist.json"
  bool missing = false;
};

// The catalogue's reports of shipped files that cannot be read (missing) or whose content
// cannot be used (damaged), as a signal on the user-interface thread.
class AssetFaults : public QObject {
  Q_OBJECT
public:
  // Listens to the catalogue from the first use on.
  static AssetFaults& instance();

signals:
  void reported(const QString& path, bool missing);

private:
  AssetFaults();
};

// "the program's file assets/x.json is missing", or of several files.
QString damagedFilesText(const QList<DamagedFile>& files);

}  // namespace talmora
