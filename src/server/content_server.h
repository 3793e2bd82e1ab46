#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace nimbrel::server {

/// Serves the content build's folder over HTTP on loopback: `manifest.json`, with each bundle's address
/// filled in with the server's own, and the bundle files beside it. Only plain file names of that
/// folder are served; anything else is not found. Its thread is its own and is joined when it stops.
class ContentServer {
 public:
  /// The placeholder that the content build leaves at the start of every bundle's address.
  static constexpr const char* kContentBase = "{{ContentBase}}";

  explicit ContentServer(std::filesystem::path folder);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  /// Listens on a free loopback port. Throws std::runtime_error when it cannot.
  void Start();
  void Stop();
  /// "http://127.0.0.1:PORT"; empty before Start.
  std::string BaseUrl() const;
  std::string ManifestUrl() const { return BaseUrl() + "/manifest.json"; }
  /// The lower-case base names that the manifest lists ("hangar", "skyboxes"); empty when it cannot be
  /// read.
  std::set<std::string> ListedBundles() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace nimbrel::server
