#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace talmora {

// Raised when an asset cannot be read.
class AssetError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads the text of a shipped asset by its relative path ("assets/characterlist.json").
class AssetReader {
public:
  virtual ~AssetReader() = default;
  // Throws AssetError when the asset does not exist or cannot be read.
  virtual std::string readText(const std::string& path) const = 0;
};

// Assets read from files below a root folder.
class FileAssetReader : public AssetReader {
public:
  explicit FileAssetReader(std::filesystem::path root) : root_(std::move(root)) {}
  std::string readText(const std::string& path) const override;
  const std::filesystem::path& root() const { return root_; }

private:
  std::filesystem::path root_;
};

// Assets held in memory, for tests.
class MemoryAssetReader : public AssetReader {
public:
  MemoryAssetReader() = default;
  explicit MemoryAssetReader(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  void set(const std::string& path, std::string text) { files_[path] = std::move(text); }
  void remove(const std::string& path) { files_.erase(path); }
  std::string readText(const std::string& path) const override;

private:
  std::map<std::string, std::string> files_;
};

// The folder of the running program's binary (the working folder where the system
// does not tell it). The shipped assets and translations live there.
std::filesystem::path programDir();

// The reader used by the catalogue and the buff list. By default it reads the assets
// beside the program's binary (programDir()).
const AssetReader& assetReader();
// Replaces the reader; nullptr restores the default.
void setAssetReader(std::shared_ptr<const AssetReader> reader);

// Text of a shipped asset; throws AssetError when it cannot be read.
std::string loadLibJsonString(const std::string& path);

}  // namespace talmora
