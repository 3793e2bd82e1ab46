#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "app/client_wiring.h"
#include "assets/asset_hooks.h"
#include "assets/asset_kinds.h"
#include "fuzz/fuzz_inputs.h"
#include "fuzz/fuzz_refusal.h"
#include "platform/audio/audio_system.h"
#include "platform/bundles/bundle_archive.h"
#include "platform/components/platform_components.h"
#include "platform/core/clock.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "platform/ui/graphics/sprite.h"
#include "platform/ui/ui_components.h"
#include "platform/window/window.h"

namespace nimbrel::FuzzInputs {
namespace {

// The frames the scene gets to run the built templates' first callbacks and tasks.
constexpr int kFramesToRun = 3;
constexpr double kFrameSeconds = 1.0 / 60;

/// The devices that reading pictures, meshes and sounds needs: a headless window for its graphics
/// context and a sound output mixed on the game's clock. Without a display only the text assets of a
/// bundle can be read, and templates that name the others are refused as if those were missing.
class Devices {
 public:
  static Devices& Get() {
    static Devices devices;
    return devices;
  }
  bool HasGraphics() const { return window != nullptr; }

 private:
  Devices() {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    Refusable([this] {
      window = std::make_unique<Window>(WindowOptions{"fuzz", kSide, kSide, false, true});
    });
    Refusable([this] { audio = AudioSystem::OpenGameClock(); });
    AssetHooks hooks = AssetHooks::Get();
    hooks.audio = audio.get();
    AssetHooks::Set(hooks);
  }
  static constexpr int kSide = 64;
  std::unique_ptr<Window> window;
  std::unique_ptr<AudioSystem> audio;
};

/// Finds the assets that templates name in the bundle being read, as the bundle itself does: under
/// the bundle's folder, read with the reader of the kind asked for. Each is read once. The templates it
/// reads reach it through a weak handle, as a bundle's do, or they and it would keep each other alive.
class ArchiveAssets final : public std::enable_shared_from_this<ArchiveAssets> {
 public:
  ArchiveAssets(std::shared_ptr<BundleArchive> archive, std::string folder)
      : archive(std::move(archive)), folder(std::move(folder)) {}

  std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) {
    const bool needsGraphics =
        kind == typeid(Mesh) || kind == typeid(Texture) || kind == typeid(Sprite) || kind == typeid(Material);
    if (needsGraphics && !Devices::Get().HasGraphics()) return nullptr;
    const AssetKinds::Kind* reader = AssetKinds::Find(kind);
    const std::string path = folder + std::string(name);
    const auto found = read.find(path);
    if (found != read.end()) return found->second;
    read[path] = nullptr;  // a material that names itself finds nothing
    const auto bytes = reader ? archive->Read(path) : std::nullopt;
    if (!bytes) return nullptr;
    std::shared_ptr<void> asset;
    Refusable([&] { asset = reader->decode(*bytes, path, std::make_shared<Handle>(weak_from_this())); });
    read[path] = asset;
    return asset;
  }

 private:
  class Handle final : public AssetResolver {
   public:
    explicit Handle(std::weak_ptr<ArchiveAssets> assets) : assets(std::move(assets)) {}
    std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) override {
      const auto held = assets.lock();
      return held ? held->Resolve(kind, name) : nullptr;
    }

   private:
    std::weak_ptr<ArchiveAssets> assets;
  };

  std::shared_ptr<BundleArchive> archive;
  std::string folder;
  std::map<std::string, std::shared_ptr<void>, std::less<>> read;
};

/// "Assets/Prefabs/Spaceships/" for "Assets/Prefabs/Spaceships/CameraRig.prefab".
std::string FolderOf(const std::string& path) {
  return path.substr(0, path.find_last_of('/') + 1);
}

void RegisterGameComponents() {
  static const bool registered = [] {
    RegisterPlatformComponents();
    RegisterUiComponents();
    ClientWiring::RegisterComponents();
    return true;
  }();
  (void)registered;
}

}  // namespace

void BundleWithTemplates(std::span<const uint8_t> bytes) {
  Quiet();
  RegisterGameComponents();
  Devices::Get();
  std::shared_ptr<BundleArchive> archive = BundleArchive::Open({bytes.begin(), bytes.end()});
  if (!archive) return;
  auto time = std::make_shared<ManualTimeSource>();
  Scene scene(time);
  std::map<std::string, std::shared_ptr<ArchiveAssets>> folders;
  for (const std::string& path : archive->AssetPaths()) {
    const std::type_index kind = AssetKinds::ForFile(path);
    if (kind != typeid(Template) && kind != typeid(Material)) continue;
    auto& assets = folders[FolderOf(path)];
    if (!assets) assets = std::make_shared<ArchiveAssets>(archive, FolderOf(path));
    const std::string name = path.substr(FolderOf(path).size());
    Refusable([&] {
      auto asset = assets->Resolve(kind, name);
      if (kind == typeid(Template) && asset) std::static_pointer_cast<Template>(asset)->Instantiate(scene);
    });
  }
  for (int frame = 0; frame < kFramesToRun; ++frame) {
    time->Advance(kFrameSeconds);
    Refusable([&] { scene.Frame(); });
  }
}

}  // namespace nimbrel::FuzzInputs
