#include "services/asset_faults.h"

#include "catalogue/asset_faults.h"
#include "catalogue/asset_reader.h"
#include "platform/translator.h"

namespace talmora {

AssetFaults::AssetFaults() {
  setAssetFaultListener(
      [this](const AssetFault& fault) { emit reported(QString::fromStdString(fault.path), fault.missing); });
}

AssetFaults& AssetFaults::instance() {
  static AssetFaults* faults = new AssetFaults();  // lives for the whole run
  return *faults;
}

QString damagedFilesText(const QList<DamagedFile>& files) {
  if (files.size() == 1) {
    const DamagedFile& f = files.first();
    return (f.missing ? translate("the program's file %1 is missing") : translate("the program's file %1 is damaged"))
        .arg(f.path);
  }
  QStringList paths;
  for (const DamagedFile& f : files) paths << f.path;
  return translate("the program's files %1 are missing or damaged").arg(paths.join(QStringLiteral(", ")));
}

}  // namespace talmora
