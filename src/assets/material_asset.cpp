/*
 * Turns the JSON text of a material into a Material, and tells which properties each shader takes.
 * Decode looks the shader up in kShaders, asks Properties for the keys that shader allows, and
 * reads the values into a new material. Textures and sky faces are fetched through the resolver,
 * and the six pictures of a sky are joined into one cube map once the properties have been read.
 * The checks here report through Fail, which puts the path before the message. Nothing but
 * constant tables is kept between calls.
 */
#include "assets/material_asset.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "assets/asset_kinds.h"
#include "platform/render/image_codec.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"
#include "platform/ui/html_color.h"

namespace nimbrel::MaterialAsset {
namespace {

using Json = nlohmann::json;

// Shaders, Properties and Decode all read this table, and names must match exactly, case included.
// A new entry takes the common properties until Properties gives it more.
constexpr std::array<std::pair<std::string_view, Shading>, 4> kShaders = {{
    {"Lit", Shading::Lit},
    {"Unlit", Shading::Unlit},
    {"Additive", Shading::Additive},
    {"Skybox", Shading::Sky},
}};

// The faces of a sky in the order of a cube map: +x, -x, +y, -y, +z, -z.
constexpr std::array<std::string_view, 6> kSkyFaces = {"right", "left", "up", "down", "front", "back"};

// What every known shader takes, the sky included. The list is built on the first call, and
// Properties hands out copies that it can extend.
const std::vector<Property>& Common() {
  static const std::vector<Property> common = {
      {"color", "color"},      {"texture", "asset"},    {"textureScale", "vec2"}, {"textureOffset", "vec2"},
      {"transparent", "bool"}, {"doubleSided", "bool"}, {"renderOrder", "int"},
  };
  return common;
}

// Being noreturn, it lets the readers below end on a failed check without returning a value.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw std::runtime_error(path + ": " + what);
}

// Takes an HTML colour string or an array of three or four numbers, which are not rescaled here.
// With three, alpha is 1: [0.2, 0.4, 0.6] reads as (0.2, 0.4, 0.6, 1). A string that does not
// parse falls through to Fail.
Color ReadColor(const Json& value, const std::string& path, const std::string& key) {
  if (value.is_string()) {
    if (auto colour = ParseHtmlColor(value.get<std::string>())) return *colour;
  } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    Color colour(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                 value.size() == 4 ? value[3].get<float>() : 1.0f);
    return colour;
  }
  Fail(path, key + " is not a colour");
}

glm::vec2 ReadVec2(const Json& value, const std::string& path, const std::string& key) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    Fail(path, key + " is not two numbers");
  return {value[0].get<float>(), value[1].get<float>()};
}

// Whole numbers pass as well as fractions, but a number in quotes does not.
float ReadFloat(const Json& value, const std::string& path, const std::string& key) {
  if (!value.is_number()) Fail(path, key + " is not a number");
  return value.get<float>();
}

// T chooses both the kind asked of the resolver and the type of the cast. The cast is unchecked,
// so it relies on the resolver answering with an object of the kind it was asked for. A null
// answer stays null through the cast and is caught after it.
template <class T>
std::shared_ptr<T> ReadAsset(const Json& value, const std::string& path, const std::string& key,
                             const std::shared_ptr<AssetResolver>& resolver) {
  if (!value.is_string()) Fail(path, key + " does not name an asset");
  // The resolver is needed only once a property names an asset, so a material of plain values
  // decodes without one.
  if (!resolver) Fail(path, "there is no bundle to find " + value.get<std::string>() + " in");
  auto found = std::static_pointer_cast<T>(resolver->Resolve(typeid(T), value.get<std::string>()));
  if (!found) Fail(path, "the bundle holds no " + value.get<std::string>());
  return found;
}

}  // namespace

// The views point at string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> Shaders() {
  std::vector<std::string_view> names;
  names.reserve(std::size(kShaders));
  for (const auto& [name, shading] : kShaders) names.push_back(name);
  return names;
}

// Unlit and Additive get just the seven common properties, Lit five more, and Skybox its six
// faces, rotation and exposure, fifteen in all.
std::vector<Property> Properties(std::string_view shader) {
  std::vector<Property> properties;
  bool known = false;
  for (const auto& entry : kShaders) known = known || entry.first == shader;
  if (!known) return properties;
  properties = Common();
  if (shader == "Lit") {
    properties.insert(properties.end(), {{"paint1", "color"},
                                         {"paint2", "color"},
                                         {"emission", "color"},
                                         {"smoothness", "float"},
                                         {"faceted", "bool"}});
  } else if (shader == "Skybox") {
    for (std::string_view face : kSkyFaces) properties.push_back({face, "asset"});
    properties.insert(properties.end(), {{"rotation", "float"}, {"exposure", "float"}});
  }
  return properties;
}

std::shared_ptr<Material> Decode(std::span<const uint8_t> bytes, const std::string& path,
                                 const std::shared_ptr<AssetResolver>& resolver) {
  // With exceptions off, broken JSON comes back as a discarded value, so it can be reported with
  // the path like the other errors.
  const Json root = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) Fail(path, "a material is a JSON object");
  const auto shaderName = root.find("shader");
  if (shaderName == root.end() || !shaderName->is_string()) Fail(path, "a material names its shader");
  const std::string shader = shaderName->get<std::string>();
  // A property that is left out keeps the default that Material gives it.
  auto material = std::make_shared<Material>();
  bool known = false;
  for (const auto& [name, shading] : kShaders) {
    if (name == shader) {
      material->shading = shading;
      known = true;
    }
  }
  if (!known) Fail(path, "unknown shader " + shader);
  const std::vector<Property> allowed = Properties(shader);
  std::array<Image, 6> faces;
  int faceCount = 0;
  // Properties may be missing altogether, except for a sky, which then fails on the count of its
  // faces.
  const auto properties = root.find("properties");
  if (properties != root.end()) {
    if (!properties->is_object()) Fail(path, "properties is not an object");
    for (const auto& [key, value] : properties->items()) {
      bool allowedKey = false;
      // A key the shader does not take is an error, so a misspelling shows up at once, as does
      // paint1 on an Unlit material. A property added to the tables also needs a line below, or it
      // is accepted and has no effect.
      for (const Property& property : allowed) allowedKey = allowedKey || property.name == key;
      if (!allowedKey) Fail(path, std::string("unknown property ").append(key).append(" of ").append(shader));
      if (key == "color") material->color = ReadColor(value, path, key);
      if (key == "paint1") material->paintColor1 = ReadColor(value, path, key);
      if (key == "paint2") material->paintColor2 = ReadColor(value, path, key);
      if (key == "emission") material->emission = ReadColor(value, path, key);
      if (key == "smoothness") material->smoothness = ReadFloat(value, path, key);
      if (key == "rotation") material->skyRotation = ReadFloat(value, path, key);
      if (key == "exposure") material->skyExposure = ReadFloat(value, path, key);
      // The cast drops any fraction: 2.7 becomes 2.
      if (key == "renderOrder") material->renderOrder = static_cast<int>(ReadFloat(value, path, key));
      if (key == "textureScale") material->textureScale = ReadVec2(value, path, key);
      if (key == "textureOffset") material->textureOffset = ReadVec2(value, path, key);
      if (key == "transparent" || key == "doubleSided" || key == "faceted") {
        if (!value.is_boolean()) Fail(path, key + " is not true or false");
        (key == "transparent"   ? material->transparent
         : key == "doubleSided" ? material->doubleSided
                                : material->faceted) = value.get<bool>();
      }
      if (key == "texture") material->texture = ReadAsset<Texture>(value, path, key, resolver);
      // The index in kSkyFaces is also the slot in the cube map, so "up" fills slot 2, which is
      // +y.
      for (size_t face = 0; face < kSkyFaces.size(); ++face) {
        if (key != kSkyFaces[face]) continue;
        // A cube map is made from the pictures as they are stored, not as flat textures.
        const auto stored = ReadAsset<TextAsset>(value, path, key, resolver);
        faces[face] = ImageCodec::Decode(stored->bytes);
        // A parsed JSON object holds a key once, so a count of six means six different faces.
        ++faceCount;
      }
    }
  }
  // Other shaders cannot get here with faces, because the check of allowed keys has refused them.
  if (material->shading == Shading::Sky) {
    if (faceCount != static_cast<int>(kSkyFaces.size())) Fail(path, "a sky names all six of its faces");
    material->cubeMap = CubeMap::Create(faces);
  }
  return material;
}

}  // namespace nimbrel::MaterialAsset
