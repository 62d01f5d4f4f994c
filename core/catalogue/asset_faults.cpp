/*
 * Keeps one fault listener in a function-local static and passes each reported failure to it,
 * tagged missing when the error is an AssetError.
 */
#include "catalogue/asset_faults.h"

#include "catalogue/asset_reader.h"

namespace talmora {
namespace {

AssetFaultListener& faultListener() {
  static AssetFaultListener listener;
  return listener;
}

}  // namespace

void setAssetFaultListener(AssetFaultListener listener) { faultListener() = std::move(listener); }

void reportAssetFault(const std::string& path, const std::exception& error) {
  // Calling a copy keeps the function alive even if the call replaces the stored listener.
  const AssetFaultListener listener = faultListener();  // it may replace itself
  if (listener) listener(AssetFault{path, dynamic_cast<const AssetError*>(&error) != nullptr, error.what()});
}

}  // namespace talmora
