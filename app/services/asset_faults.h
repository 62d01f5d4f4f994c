#pragma once

#include <QObject>
#include <QString>

#include <vector>

#include "catalogue/asset_faults.h"

namespace talmora {

// The catalogue's reports of shipped files that cannot be read (missing) or whose content
// cannot be used (damaged), as a signal on the user-interface thread.
class AssetFaults : public QObject {
  Q_OBJECT
public:
  // Listens to the catalogue from the first use on.
  static AssetFaults& instance();

signals:
  void reported(const AssetFault& fault);

private:
  AssetFaults();
};

// "the program's file assets/x.json is missing", or of several files.
QString damagedFilesText(const std::vector<AssetFault>& files);

}  // namespace talmora
