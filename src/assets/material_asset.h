#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

class AssetResolver;
struct Material;

/// A material of a bundle: `{"shader": "Lit", "properties": {"paint1": "#D9DEE6", ...}}`. The shaders
/// are the drawing's own (Lit, Unlit, Additive, Skybox); a sky names the pictures of its six faces. The
/// same table tells the content build which properties each shader takes.
namespace MaterialAsset {

struct Property {
  std::string_view name;
  /// As the content's component table names kinds: "color", "float", "bool", "int", "vec2", "asset".
  std::string_view kind;
};

std::vector<std::string_view> Shaders();
/// Every property the shader takes; empty for an unknown shader.
std::vector<Property> Properties(std::string_view shader);

/// Throws std::runtime_error naming `path` for an unknown shader or property, a value of the wrong
/// kind, or a picture that the bundle does not hold.
std::shared_ptr<Material> Decode(std::span<const uint8_t> bytes, const std::string& path,
                                 const std::shared_ptr<AssetResolver>& resolver);

}  // namespace MaterialAsset
}  // namespace nimbrel
