#pragma once
// A bundle as the content build wrote it, read straight from its file: its templates and pictures by
// asset name, for tests and previews that need the real screens without a bundle server.

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/scene/registry.h"
#include "hangar/interface002_hangar.h"
#include "platform/bundles/bundle_archive.h"
#include "platform/render/texture.h"
#include "platform/scene/component_types.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/sprite.h"

namespace nimbrel {

namespace standin {
/// The interface's recording button as far as these screens go: a button. The real one also tells the
/// server of each click; it is used whenever the game has it.
class RecordingButton : public Button {
 public:
  NIMBREL_COMPONENT(RecordingButton, Button)
};
}  // namespace standin

/// The registry files the hangar screen's objects as the game has it do.
inline void FileHangarScreens() {
  Registry::Hooks hooks;
  hooks.hangarScreenObjects = [](Component& screen) {
    return static_cast<Interface002Hangar&>(screen).ScreenObjects();
  };
  Registry::SetHooks(hooks);
}

inline void RegisterRecordingButton() {
  if (!ComponentTypes::Find("RecordingButton")) ComponentTypes::Register<standin::RecordingButton>();
}

class BuiltBundle : public AssetResolver {
 public:
  BuiltBundle(const std::string& file, std::string baseName)
      : archive(BundleArchive::Open(ReadFile(file))), base(std::move(baseName)) {
    if (!archive) throw std::runtime_error("not a bundle: " + file);
  }

  std::optional<std::vector<uint8_t>> Bytes(std::string_view name) const {
    return archive->Read("Assets/Prefabs/" + base + "/" + std::string(name));
  }
  /// Pictures go to the graphics card: a window must be open.
  std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) override {
    const auto bytes = Bytes(name);
    if (!bytes) return nullptr;
    auto texture = Texture::Decode(*bytes);
    if (kind == typeid(Texture)) return texture;
    const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    return Sprite::Create(texture, whole, {0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit);
  }
  SceneObject& Create(Scene& scene, const std::string& name, std::shared_ptr<AssetResolver> self) const {
    const auto bytes = Bytes(name);
    if (!bytes) throw std::runtime_error("no " + name);
    Template parsed = Template::Parse(std::string(bytes->begin(), bytes->end()), name);
    parsed.SetAssetResolver(std::move(self));
    return parsed.Instantiate(scene);
  }

 private:
  static std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::shared_ptr<BundleArchive> archive;
  std::string base;
};

}  // namespace nimbrel
