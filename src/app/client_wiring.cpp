#include "app/client_wiring.h"

#include <chrono>

#include "app/component_table.h"
#include "app/device_reading.h"
#include "app/route_table.h"
#include "assets/asset_hooks.h"
#include "assets/asset_loader.h"
#include "client/host/instance.h"
#include "foundation/scene/registry.h"
#include "hangar/hangar_hooks.h"
#include "hangar/interface002_hangar.h"
#include "hangar/local_notification_manager.h"
#include "platform/components/audio_source_component.h"
#include "platform/components/camera_component.h"
#include "platform/device/analytics.h"
#include "platform/device/local_games_service.h"
#include "platform/engine/engine.h"
#include "platform/net/http_client.h"
#include "platform/render/image_codec.h"
#include "platform/scene/template.h"
#include "platform/storage/built_in_resources.h"
#include "platform/storage/preferences.h"
#include "platform/storage/sealer.h"
#include "platform/storage/secret_store.h"
#include "platform/ui/controls/input_field.h"
#include "ui/i18n/i18n.h"
#include "ui/i18n/i18n_text.h"
#include "ui/ui_utils.h"

namespace nimbrel {
namespace {

// The first scene holds the host alone; it boots the game, and stays across every later load.
constexpr const char* kBootSceneData =
    R"({"name": "Boot", "objects": [{"name": "Instance", "components": [{"type": "Instance"}]}]})";

int64_t MillisecondsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

/// A copy of a built-in object template in the current scene, or null when the game has no such template.
SceneObject* InstantiateBuiltIn(const std::string& path) {
  const std::optional<std::string> text = BuiltInResources::LoadText(path);
  if (!text) return nullptr;
  return &Template::Parse(*text, path).Instantiate(Scene::Current());
}

void SetText(Component& text, const std::string& value, bool translate) {
  auto& label = static_cast<I18nText&>(text);
  if (translate) {
    label.SetText(value);
  } else {
    static_cast<UiText&>(label).SetText(value);
  }
}

Registry::Hooks RegistryHooks() {
  Registry::Hooks hooks;
  hooks.camera.hasEnabledCamera = [](SceneObject& object) {
    const auto* camera = object.GetComponent<CameraComponent>();
    return camera && camera->IsEnabled();
  };
  hooks.camera.addCamera = [](SceneObject& object, float verticalFieldOfView, Color background) {
    auto& camera = object.AddComponent<CameraComponent>();
    camera.fieldOfView = verticalFieldOfView;
    camera.backgroundColor = background;
  };
  hooks.camera.addAudioListener = [](SceneObject& object) { object.AddComponent<AudioListener>(); };
  hooks.camera.addScreenBlur = [](SceneObject& object) -> Component& {
    return object.AddComponent<ScreenBlur>();
  };
  hooks.hangarScreenObjects = [](Component& screen) {
    return static_cast<Interface002Hangar&>(screen).ScreenObjects();
  };

  return hooks;
}

}  // namespace

ClientServices ClientWiring::MakeServices(const DataDirectories& directories) {
  directories.Create();
  const Sealer sealer = Sealer::ForDevice(directories.data / "device.key");
  ClientServices services;
  services.preferences = std::make_shared<Preferences>(directories.data / "preferences.json");
  services.secrets = std::make_shared<SecretStore>(directories.data / "secrets.json", sealer);
  services.games = std::make_shared<LocalGamesService>(directories.data / "games", sealer);
  services.analytics =
      std::make_shared<FileAnalytics>(directories.state / "analytics.jsonl", &MillisecondsNow);
  services.advertisingId = MakeAdvertisingId();
  services.encodeJpeg = [](const Image& picture, int quality) {
    const std::vector<uint8_t> jpg = ImageCodec::EncodeJpeg(picture, quality);
    return ByteArray(jpg.begin(), jpg.end());
  };
  return services;
}

ClientHooks ClientWiring::MakeHooks(const Options& options) {
  ClientHooks hooks;
  hooks.applyDeploymentSettings = [options](GameConfigClass& config) { options.ApplyTo(config); };
  hooks.initTranslations = [] { I18n::InitConfig(); };
  hooks.translate = [](const std::string& text) { return I18n::Instance().__(text, true, false); };
  hooks.instantiateBuiltIn = &InstantiateBuiltIn;
  hooks.updateBundleManifest = [](const std::string& manifest) {
    AssetLoader::UpdateBundleManifest(manifest);
  };
  hooks.showPanel = [](const std::string& panel) { UIUtils::SetUIPositionElement(panel, Vector3(0.0f)); };
  hooks.findText = [](SceneObject& root) {
    return Ref<Component>(root.GetComponentInChildren<I18nText>(true));
  };
  hooks.setText = &SetText;
  hooks.inputText = [](SceneObject& field) -> std::optional<std::string> {
    if (const auto* input = field.GetComponent<InputField>()) return input->Text();
    return std::nullopt;
  };
  hooks.refreshNotifications = [](const UserConfigClass& user, const GameConfigClass& game) {
    LocalNotificationManager::RefreshAllNotifications(user, game);
  };
  hooks.cropToCircle = [](const Image& picture, int height, int width, int radius, int x, int y) {
    return UIUtils::CropCircle(static_cast<float>(height), static_cast<float>(width),
                               static_cast<float>(radius), static_cast<float>(x), static_cast<float>(y),
                               picture);
  };
  return hooks;
}

void ClientWiring::RegisterComponents() {
  ComponentTable::RegisterAll();
}

void ClientWiring::Install(Engine& engine, const Options& options) {
  ClientServices services = MakeServices(engine.Directories());
  // The engine owns the downloads and closes them after the scene; the services only borrow them.
  services.http = std::shared_ptr<HttpClient>(std::shared_ptr<void>(), &engine.Http());
  services.captureScreen = [&engine](std::function<void(const Image&)> done) {
    engine.CapturePicture(std::move(done));
  };
  // The description is made at the first connection, once the window is open and has its size.
  services.readDevice = DeviceReader(options.headless, [&engine] {
    const glm::ivec2 size = engine.GetWindow().PictureSize();
    return ScreenReading{size.x, size.y, 0};
  });
  ClientServices::Set(std::move(services));
  ClientHooks::Set(MakeHooks(options));
  RouteTable::Install();
  Registry::SetHooks(RegistryHooks());

  AssetHooks assets;
  assets.cache = &engine.Bundles();
  assets.audio = &engine.Audio();
  assets.taskHost = []() -> Component* { return Instance::GetInstance(); };
  assets.restartGame = [](const std::string& reason) {
    Logger::Get("Instance").w("Restarting: ", reason);
    Instance::RestartGame();
  };
  AssetHooks::Set(std::move(assets));

  LocalNotificationManager::SetService(&engine.Notifications());
  HangarHooks hangar;
  hangar.quit = [&engine] { engine.RequestQuit(); };
  hangar.moveToBackground = [&engine] { engine.GetWindow().Minimise(); };
  HangarHooks::Set(std::move(hangar));
}

void ClientWiring::UseScenes(Scene& scene) {
  scene.SetSceneSource({kBootScene}, [](const std::string& name) -> std::optional<SceneData> {
    if (name == kBootScene) return SceneData::Parse(kBootSceneData, "the first scene");
    return std::nullopt;
  });
}

}  // namespace nimbrel
