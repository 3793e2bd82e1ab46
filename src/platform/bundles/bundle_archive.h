#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

/// A downloaded bundle, opened in memory or from the device's copy of it: a zip archive of asset files under
/// paths such as "Assets/Prefabs/Spaceships/CameraRig.prefab". Paths are found without regard to letter case,
/// since the server and the content name assets in their own case. Nothing is ever written out of it. Any
/// thread may read it.
class BundleArchive {
 public:
  static constexpr uint64_t kLargestAsset = uint64_t{256} * 1024 * 1024;

  /// Nothing, with the reason in `error`, when the bytes are not a sound zip archive.
  static std::shared_ptr<BundleArchive> Open(std::vector<uint8_t> bytes, std::string* error = nullptr);
  /// The same from a file, which the archive takes and reads from as assets are asked for, so that
  /// a bundle kept on the device is not held in memory as well. The file is closed either way.
  static std::shared_ptr<BundleArchive> OpenFile(std::FILE* file, std::string* error = nullptr);
  ~BundleArchive();
  BundleArchive(const BundleArchive&) = delete;
  BundleArchive& operator=(const BundleArchive&) = delete;

  /// Every asset's path as the archive spells it, in archive order; folders are left out.
  const std::vector<std::string>& AssetPaths() const { return paths; }
  bool Contains(std::string_view path) const;
  /// The asset's bytes, or nothing when the archive has no such asset or its data is damaged.
  std::optional<std::vector<uint8_t>> Read(std::string_view path) const;

  struct Native;

 private:
  BundleArchive() = default;
  /// Empty for an archive read from its file.
  std::vector<uint8_t> bytes;
  std::vector<std::string> paths;
  std::map<std::string, uint64_t, std::less<>> indexByFoldedPath;
  mutable std::mutex lock;
  std::unique_ptr<Native> native;
};

}  // namespace nimbrel
