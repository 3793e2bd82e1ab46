#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

/// Written at the start of every bundle's address in the manifest. The content server puts its own
/// address (such as http://127.0.0.1:8080/content) in its place as it serves the manifest, so the
/// same build serves from any host and port.
inline constexpr std::string_view kContentBasePlaceholder = "{{ContentBase}}";

/// One bundle as the manifest lists it.
struct ManifestEntry {
  std::string name;  // the bundle's base name, lower-cased
  std::string hash;  // BLAKE2b-128 of the bundle file, 32 hexadecimal digits
  std::string file;  // the bundle file's name: the last segment of its address
};

/// The manifest document the client reads: {"BundlesInfo": [{"Name", "Hash", "Url"}, ...]}, sorted
/// by name, so that a name that begins another comes first ("shots" before "shotssounds"), as the
/// client's prefix lookup needs. Each Url is `urlBase` + "/" + the file's name.
std::string ManifestText(std::vector<ManifestEntry> entries, const std::string& urlBase);

}  // namespace nimbrel
