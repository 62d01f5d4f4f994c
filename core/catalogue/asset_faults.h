#pragma once

#include <exception>
#include <functional>
#include <string>

namespace talmora {

// A shipped file that cannot be read (missing) or whose content cannot be used (damaged).
struct AssetFault {
  std::string path;  // as read: "assets/bufflist.json"
  bool missing = false;
  std::string what;  // the error's text
};

using AssetFaultListener = std::function<void(const AssetFault&)>;

// Receives every fault reported from now on; an empty function stops the reports.
void setAssetFaultListener(AssetFaultListener listener);
// Tells the listener that reading `path` failed with `error` (an AssetError: missing; any
// other: damaged). The caller still handles the error itself.
void reportAssetFault(const std::string& path, const std::exception& error);

}  // namespace talmora
