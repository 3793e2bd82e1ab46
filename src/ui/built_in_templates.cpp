/*
 * Builds scene objects from template texts stored among the built-in resources. Instantiate loads
 * and parses the text on every call, while the pictures it names come from one shared resolver
 * that decodes each on first use and keeps it.
 */
#include "ui/built_in_templates.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/storage/built_in_resources.h"
#include "platform/ui/graphics/sprite.h"

namespace nimbrel::BuiltInTemplates {
namespace {

/// The pictures that built-in templates name, read once each and shared by every copy.
class BuiltInAssets final : public AssetResolver {
 public:
  std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) override {
    if (kind != std::type_index(typeid(Sprite)) && kind != std::type_index(typeid(Texture))) return nullptr;
    const std::string key(name);
    // One name may be asked for both as a sprite and as a texture. Separate maps keep the two
    // apart, since a void pointer no longer tells which it holds.
    auto& kept = kind == std::type_index(typeid(Sprite)) ? sprites : textures;
    if (const auto found = kept.find(key); found != kept.end()) return found->second;
    const auto bytes = BuiltInResources::LoadBytes(key);
    // A missing picture is not remembered, so the next request looks for it again.
    if (!bytes) return nullptr;
    std::shared_ptr<Texture> texture = Texture::Decode(*bytes);
    std::shared_ptr<void> made = texture;
    if (kind == std::type_index(typeid(Sprite))) {
      const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
      made = Sprite::Create(texture, whole, glm::vec2(0.5f), Sprite::kDefaultPixelsPerUnit);
    }
    kept.emplace(key, made);
    return made;
  }

 private:
  std::map<std::string, std::shared_ptr<void>> sprites;
  std::map<std::string, std::shared_ptr<void>> textures;
};

}  // namespace

SceneObject* Instantiate(const std::string& path) {
  const std::optional<std::string> text = BuiltInResources::LoadText(path);
  if (!text) return nullptr;
  // The pictures are kept for the run, shared by every copy of every built-in template.
  static auto* assets = new std::shared_ptr<BuiltInAssets>(std::make_shared<BuiltInAssets>());
  Template parsed = Template::Parse(*text, path);
  // Set before instantiating, so the pictures can be found while the objects are made.
  parsed.SetAssetResolver(*assets);
  return &parsed.Instantiate(Scene::Current());
}

}  // namespace nimbrel::BuiltInTemplates
