#pragma once

#include <set>
#include <string>
#include <vector>

namespace nimbrel::server {

/// The bundles the server tells a client to fetch, by the names a client requests them under (the
/// default asset's name with its extension). Until the manifest is served beside the sockets, the
/// built-in catalogue names every bundle that the content build makes.
struct AssetCatalogue {
  /// Every bundle, cached behind the loading screen right after sign-in.
  std::vector<std::string> allBundles;
  /// The bundles whose assets the hangar creates, loaded before it opens.
  std::vector<std::string> hangarBundles;

  static AssetCatalogue BuiltIn();
  /// Leaves out every bundle whose base name, in lower case, the manifest does not list.
  void KeepListed(const std::set<std::string>& listed);
};

}  // namespace nimbrel::server
