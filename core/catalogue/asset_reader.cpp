/*
 * Serves shipped assets through one replaceable reader, by default a FileAssetReader rooted at
 * programDir(); loadLibJsonString() reads through whichever reader is current.
 */
#include "catalogue/asset_reader.h"

#include <fstream>
#include <sstream>

namespace talmora {
namespace {

std::shared_ptr<const AssetReader> defaultReader() { return std::make_shared<FileAssetReader>(programDir()); }

std::shared_ptr<const AssetReader>& currentReader() {
  static std::shared_ptr<const AssetReader> reader = defaultReader();
  return reader;
}

// Relative, without "..", and not absolute.
bool isSafeRelative(const std::filesystem::path& p) {
  // An empty path is refused, as are paths that name a root without being absolute; "." parts are
  // allowed.
  if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::string FileAssetReader::readText(const std::string& path) const {
  const std::filesystem::path rel(path);
  if (!isSafeRelative(rel)) throw AssetError("invalid asset path: " + path);
  // Binary mode returns the bytes unchanged; invalid paths, absent files and read errors all throw
  // AssetError, so reportAssetFault() tags each of them as missing.
  std::ifstream in(root_ / rel, std::ios::binary);
  if (!in) throw AssetError("asset not found: " + path);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw AssetError("asset read failed: " + path);
  return text.str();
}

std::string MemoryAssetReader::readText(const std::string& path) const {
  const auto it = files_.find(path);
  if (it == files_.end()) throw AssetError("asset not found: " + path);
  return it->second;
}

std::filesystem::path programDir() {
  std::error_code ec;
  // If /proc/self/exe cannot be read, this falls back to the working folder, and returns an empty
  // path when that fails too.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && self.has_parent_path()) return self.parent_path();
  return std::filesystem::current_path(ec);
}

const AssetReader& assetReader() { return *currentReader(); }

void setAssetReader(std::shared_ptr<const AssetReader> reader) {
  // Each restore builds a fresh default reader, recomputing programDir(); the old reader is freed
  // unless another shared_ptr holds it, so references from assetReader() must not outlive the
  // swap.
  currentReader() = reader ? std::move(reader) : defaultReader();
}

std::string loadLibJsonString(const std::string& path) { return assetReader().readText(path); }

}  // namespace talmora
