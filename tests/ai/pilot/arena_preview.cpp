// Draws an arena from its built bundle, headless, to a PNG, to judge its look from where the intro's
// cameras stand, or with a pilot's debug window over it:
//   nimbrel-arena-preview ARENA OUT.png [DISTANCE] [HEIGHT] [--debug-window]
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ai/pilot/ai_debug.h"
#include "ai/pilot/ai_player_view.h"
#include "battle/player.h"
#include "battle/weapon.h"
#include "foundation/config/game_config.h"
#include "platform/bundles/bundle_archive.h"
#include "platform/components/camera_component.h"
#include "platform/components/light_component.h"
#include "platform/core/rotation.h"
#include "platform/engine/engine.h"
#include "platform/render/gltf_loader.h"
#include "platform/render/image_codec.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/text/font.h"
#include "platform/ui/graphics/ui_resources.h"
#include "platform/ui/html_color.h"

namespace nimbrel {
namespace {

/// The arena's own meshes and materials, read straight from its bundle.
class ArenaAssets final : public AssetResolver {
 public:
  // The base must end in a slash, because asset names are joined straight onto it.
  ArenaAssets(std::shared_ptr<BundleArchive> archive, std::string base)
      : archive(std::move(archive)), base(std::move(base)) {}

  // Looks the name up under the arena's folder and turns the bytes into the kind asked for. An
  // entry that is absent, or a kind other than Mesh or Material, gives null, and a material that
  // is not valid JSON throws.
  std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) override {
    const auto bytes = archive->Read(base + std::string(name));
    if (!bytes) return nullptr;
    if (kind == typeid(Mesh)) {
      // A model may hold several parts, but one name stands for one mesh, so they are joined. The
      // identity matrix leaves each part's vertices where they are.
      MeshData merged;
      for (const ModelPart& part : LoadGlb(*bytes).parts) merged.Append(part.mesh, glm::mat4(1));
      return Mesh::Create(merged);
    }
    if (kind == typeid(Material)) {
      const auto json = nlohmann::json::parse(bytes->begin(), bytes->end());
      auto material = Material::Make(Shading::Lit);
      // A material without a properties object, or without one of its keys, keeps plain defaults.
      // An emission string that does not parse as a colour falls back to Color{}.
      const auto properties = json.value("properties", nlohmann::json::object());
      material->faceted = properties.value("faceted", false);
      if (properties.contains("emission"))
        material->emission = ParseHtmlColor(properties["emission"].get<std::string>()).value_or(Color{});
      return material;
    }
    return nullptr;
  }

 private:
  std::shared_ptr<BundleArchive> archive;
  std::string base;
};

// The object is turned to face along direction, so the vector is where the light points and not
// where it stands. The Sun's (-0.4, -0.6, 0.7) therefore points downwards.
void AddLight(Scene& scene, const char* name, glm::vec3 direction, Color color, float intensity) {
  SceneObject& object = scene.CreateObject(name);
  object.SetRotation(LookRotation(direction));
  auto& light = object.AddComponent<LightComponent>();
  light.type = LightType::Directional;
  light.color = color;
  light.intensity = intensity;
}

/// A pilot exploring beyond the arena's centre, watched by the debug window.
void OpenDebugWindow(Scene& scene) {
  UiResources::SetDefaultFont(std::make_shared<Font>(
      std::vector{FontFace::FromFile(std::string(NIMBREL_RESOURCES) + "/Fonts/GOTHIC.ttf")}));
  ConfigProvider::GetGameConfig()->PerfCollector->GuiEnabled = true;
  PlayerTemplate from;
  from.Name = "Falcon";
  from.IsAI = true;
  from.AILevel = 0.5f;
  auto player = Player::Create(from);
  SceneObject& ship = scene.CreateObject("Falcon");
  // The arena tests check that this point is clear of obstacles in both arenas.
  ship.SetPosition({0, 30, -80});
  scene.CreateObject("Spawn1", &ship);
  auto& view = ship.AddComponent<AIPlayerView>();
  view.Init(player, nullptr);
  // The explored point and the current waypoint are the same place, about 147 units from the ship:
  // (40, -20, 140) away from its start.
  view.AIControl()->memory().Explore(Vector3(40, 10, 60));
  view.AIControl()->memory().CurrentWayPoint = Vector3(40, 10, 60);
  AIDebug::AIDebuging(view);
}

}  // namespace
}  // namespace nimbrel

int main(int argc, char** argv) {
  using namespace nimbrel;
  if (argc < 3) {
    std::fprintf(stderr, "usage: nimbrel-arena-preview ARENA OUT.png [DISTANCE] [HEIGHT]\n");
    return 2;
  }
  const std::string arena = argv[1], path = argv[2];
  // The arguments go by position, so the debug switch is seen only after both a distance and a
  // height. Text that is not a number reads as 0.
  const float distance = argc > 3 ? static_cast<float>(std::atof(argv[3])) : 200;
  const float height = argc > 4 ? static_cast<float>(std::atof(argv[4])) : 40;
  const bool debugWindow = argc > 5 && std::string(argv[5]) == "--debug-window";
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  // Only the bundle's file name is lower case. The paths inside it keep the arena's own spelling,
  // as in environmentstation.bundle holding
  // Assets/Prefabs/EnvironmentStation/EnvironmentStation.prefab.
  std::string lower = arena;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::ifstream in(std::string(NIMBREL_CONTENT) + "/" + lower + ".bundle", std::ios::binary);
  const auto archive = BundleArchive::Open({std::istreambuf_iterator<char>(in), {}});
  if (!archive) return 1;
  const std::string base = "Assets/Prefabs/" + arena + "/";
  const auto source = archive->Read(base + arena + ".prefab");
  if (!source) return 1;

  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nimbrel-arena-preview";
  EngineOptions options;
  options.dataDirectory = folder;
  options.window = WindowOptions{"arena", 1280, 720, false, true};
  options.steppedClock = std::make_shared<ManualTimeSource>();
  // The callback holds main's locals by reference, so it must run while they are alive. The engine
  // is destroyed before main returns.
  options.boot = [&](Engine& engine) {
    Scene& scene = engine.GetScene();
    Template arenaTemplate = Template::Parse(std::string(source->begin(), source->end()), arena);
    // The resolver has to be in place before the template is instantiated, since it supplies the
    // meshes and materials the arena names.
    arenaTemplate.SetAssetResolver(std::make_shared<ArenaAssets>(archive, base));
    arenaTemplate.Instantiate(scene);
    SceneObject& eye = scene.CreateObject("MainCamera");
    eye.SetTag("MainCamera");
    // With the defaults of 200 and 40 the camera stands at (70, 40, -200), so its true range from
    // the centre is about 216, a little more than the distance given.
    eye.SetPosition({distance * 0.35f, height, -distance});
    eye.LookAt(glm::vec3(0));
    auto& camera = eye.AddComponent<CameraComponent>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 3000;
    camera.clearMode = ClearMode::SolidColor;
    camera.backgroundColor = {0.02f, 0.025f, 0.06f, 1};
    AddLight(scene, "Sun", {-0.4f, -0.6f, 0.7f}, {1, 0.95f, 0.88f, 1}, 1.2f);
    AddLight(scene, "Rim", {0.6f, 0.3f, -0.7f}, {0.45f, 0.6f, 1, 1}, 0.5f);
  };
  auto engine = std::make_unique<Engine>(std::move(options));
  if (!engine->Start()) return Engine::kCannotStart;
  Image picture;
  if (debugWindow) {
    // The window takes its sizes from the screen, known once a frame has been drawn.
    engine->CapturePicture([&](const Image& taken) { picture = taken; });
    engine->Step();
    OpenDebugWindow(engine->GetScene());
  }
  engine->RunFrames(2);
  // The picture is asked for before the step that draws it, and is encoded right after that step.
  // It replaces the one taken for the debug window's first frame.
  engine->CapturePicture([&](const Image& taken) { picture = taken; });
  engine->Step();
  const std::vector<uint8_t> png = ImageCodec::EncodePng(picture);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // The engine keeps its data in the folder, so it goes first. The error code keeps a failed
  // removal from throwing or changing the exit status.
  engine.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return Engine::kCleanExit;
}
