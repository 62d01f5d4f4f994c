/*
 * Forwards the catalogue's file faults as a Qt signal from one long-lived object, and turns a list
 * of faulty files into a sentence for the user.
 */
#include "services/asset_faults.h"

#include <QStringList>

#include "platform/translator.h"

namespace talmora {

AssetFaults::AssetFaults() {
  // The listener captures this, and the instance is never deleted, so the captured pointer
  // outlives every call.
  setAssetFaultListener([this](const AssetFault& fault) { emit reported(fault); });
}

AssetFaults& AssetFaults::instance() {
  static AssetFaults* faults = new AssetFaults();  // lives for the whole run
  return *faults;
}

QString damagedFilesText(const std::vector<AssetFault>& files) {
  // A single file says whether it is missing or damaged; several are joined with ", " under one
  // text that does not tell which.
  if (files.size() == 1) {
    const AssetFault& f = files.front();
    return (f.missing ? translate("the program's file %1 is missing") : translate("the program's file %1 is damaged"))
        .arg(QString::fromStdString(f.path));
  }
  QStringList paths;
  for (const AssetFault& f : files) paths << QString::fromStdString(f.path);
  return translate("the program's files %1 are missing or damaged").arg(paths.join(QStringLiteral(", ")));
}

}  // namespace talmora
