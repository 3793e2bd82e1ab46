#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

/// The resources built into the game, as opposed to downloaded bundles: the locale tables, the fonts
/// and the few interface templates the game needs before any bundle arrives. The content build
/// writes them beside the program (bin/../resources); a resource is named by its folder and base
/// name, without the extension its file has ("Locales/Arabic", "Fonts/GOTHIC").
namespace BuiltInResources {

/// Where the resources lie; a test points it at its own folder.
void SetFolder(std::filesystem::path folder);
std::filesystem::path Folder();

/// The bytes of a resource, or nothing when there is none. A name that leaves the folder ("..") or
/// is absolute names no resource.
std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
std::optional<std::string> LoadText(std::string_view name);

}  // namespace BuiltInResources
}  // namespace nimbrel
