#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content_builder/generator.h"

namespace nimbrel {

/// Where a bundle's assets lie inside its archive; the client puts the same prefix before the
/// bundle's base name and the asset's name.
inline constexpr std::string_view kBundleAssetRoot = "Assets/Prefabs/";

/// Writes a bundle: a zip archive whose entries lie at Assets/Prefabs/<BaseName>/<asset>, in the
/// order of their paths, each with the same fixed time and attributes, deflated unless already
/// packed, so that the same assets always give the same bytes and so the same version hash. The file
/// appears whole or not at all.
void WriteBundle(const std::filesystem::path& file, const std::string& baseName, std::vector<Asset> assets);

}  // namespace nimbrel
